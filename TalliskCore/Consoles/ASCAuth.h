#pragma once

#include "Consoles/ASCCredentials.h"

#include <chrono>
#include <string>

namespace tallisk::ASCAuth {

// Seconds a token stays valid.
inline constexpr std::int64_t lifetime = 900;

// The bearer token of App Store Connect: a JSON Web Token signed with ES256 by the key, issued at
// `now` (whole seconds since 1970, cut toward zero) and expiring `lifetime` seconds later. Header
// and claims are compact JSON with sorted members; the parts are Base64url without padding; the
// signature is the raw r‖s form. Nothing is cached. Throws ASCError::unreadableKey when the key
// is not a P-256 private key in one of the forms ASCCredentials::normalizedPEM accepts.
std::string token(const ASCCredentials& key, std::chrono::system_clock::time_point now);

} // namespace tallisk::ASCAuth
