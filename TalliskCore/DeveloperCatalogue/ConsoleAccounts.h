#pragma once

#include "DeveloperCatalogue/CatalogueReader.h"

namespace tallisk {

class HTTPTransport;
class SecretStore;
class Sleeper;

// The console accounts the user connected, as the catalogue reader asks for them. Each is read
// from the secret store when the reader asks, so a key connected a moment ago counts. The store,
// the transport (console requests go straight through it) and the sleeper must outlive what
// these give.
namespace ConsoleAccounts {

// One account per readable App Store Connect key, each listing every app the key sees; none when
// no key can be read.
CatalogueReader::AppleAccounts apple(SecretStore& secrets, HTTPTransport& transport,
                                     Sleeper& sleeper);

// A bearer token of the saved Google Play service account for a scope; none when no account is
// saved, it cannot be read or sign, or Google's token endpoint does not give one.
CatalogueReader::PlayToken play(SecretStore& secrets, HTTPTransport& transport, Sleeper& sleeper);

} // namespace ConsoleAccounts

} // namespace tallisk
