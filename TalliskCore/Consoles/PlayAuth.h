#pragma once

#include "Consoles/PlayServiceAccount.h"
#include "Consoles/SigningKey.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::PlayAuth {

// The scope of the Google Play Android Developer API.
extern const std::string_view scope;
// Google's OAuth 2.0 token endpoint: the only address tokens are asked at.
extern const std::string_view tokenURL;
// Seconds between an assertion's issue and its expiry.
inline constexpr std::int64_t lifetime = 3600;

// The RSA key of a PEM text: PKCS #8 as Google issues it, or PKCS #1 when the text carries an
// "RSA PRIVATE KEY" armour label. Armour lines and white space are dropped and the body decoded as
// strict Base64. Throws PlayError::unreadableKey for anything that does not give an RSA key.
SigningKey privateKey(std::string_view pem);

// The RS256 JSON Web Token assertion of the JWT bearer grant: claims aud (the token endpoint),
// exp (iat + lifetime), iat (whole seconds, cut toward zero), iss (the e-mail) and scope, in that
// order. Throws PlayError::unreadableKey when the key cannot be read or cannot sign.
std::string assertion(const PlayServiceAccount& account, std::chrono::system_clock::time_point now,
                      std::string_view scope);

// The form-encoded POST that exchanges an assertion for an access token.
HTTPRequest tokenRequest(std::string_view assertion);

} // namespace tallisk::PlayAuth
