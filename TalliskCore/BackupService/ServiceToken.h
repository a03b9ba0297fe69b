#pragma once

#include "Records/Day.h"

#include <exception>
#include <string>
#include <string_view>

namespace tallisk {

class HTTPTransport;

// The token that identifies the user to the maker's services (backup, alert mail, the AI agent).
// The maker hands it to the user, who pastes it in the settings; it is proved with one harmless
// read of the backup service before it is kept in the keyring (Keychain::serviceTokenAccount).
namespace ServiceToken {

// Asks the backup service at `address` for the results of `today` of no search, with `token`.
// Returns when the service takes it; throws BackupFailure `refused` with the status when it does
// not, `noToken` when nothing can be asked (no address the client takes, an empty token, a
// machine identifier that is none), and the transport's URLError when no answer came.
void check(std::string_view token, std::string machine, HTTPTransport& transport,
           std::string address, Day today);

// Whether a failure of check says the token itself was refused (401 or 403).
bool refusesToken(const std::exception_ptr& failure);

} // namespace ServiceToken

} // namespace tallisk
