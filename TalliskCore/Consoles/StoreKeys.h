#pragma once

#include "Consoles/ASCCredentials.h"
#include "Consoles/PlayServiceAccount.h"

#include <string_view>
#include <variant>

// The checks a console key passes before it is kept: each signs a token on this computer and
// throws it away. Nothing is sent and nothing is stored.
namespace tallisk::StoreKeys {

enum class PlayKeyProblem {
    // Not JSON of the service-account form, or an empty e-mail or private key.
    notAServiceAccount,
    // A service-account key whose private key cannot be read or cannot sign.
    unreadableKey,
};

// The credentials to keep: the identifiers trimmed of white space and line ends, the key as
// ASCCredentials::normalizedPEM makes it. Throws ASCError::badCredentials when an identifier is
// empty (the key is not looked at), ASCError::unreadableKey when the key cannot sign a token.
ASCCredentials appStoreConnect(std::string_view issuerID, std::string_view keyID,
                               std::string_view keyFile);

// The account exactly as the file holds it, or the problem. Never throws.
std::variant<PlayServiceAccount, PlayKeyProblem> playServiceAccount(std::string_view json);

} // namespace tallisk::StoreKeys
