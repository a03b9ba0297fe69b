/*
 * Tests store credentials by making a token with them and dropping the result: an exception from
 * the token maker means that the key cannot be used. Empty fields are sorted out before that
 * trial, so they get an error of their own. One function reports by throwing, the other by the
 * variant it returns.
 */
#include "Consoles/StoreKeys.h"

#include "Consoles/ASCAuth.h"
#include "Consoles/ASCError.h"
#include "Consoles/PlayAuth.h"
#include "Text/UnicodeText.h"

#include <chrono>

namespace tallisk::StoreKeys {

ASCCredentials appStoreConnect(std::string_view issuerID, std::string_view keyID,
                               std::string_view keyFile)
{
    ASCCredentials key{
        std::string(trimmedWhitespace(issuerID)), std::string(trimmedWhitespace(keyID)), {}};
    if (key.issuerID.empty() || key.keyID.empty()) throw ASCError::badCredentials();
    // This runs outside the try block, so an exception from it would reach the caller unchanged.
    key.privateKeyPEM = ASCCredentials::normalizedPEM(keyFile);
    try {
        ASCAuth::token(key, std::chrono::system_clock::now());
    } catch (const std::exception&) {
        throw ASCError::unreadableKey();
    }
    return key;
}

std::variant<PlayServiceAccount, PlayKeyProblem> playServiceAccount(std::string_view json)
{
    PlayServiceAccount account;
    try {
        account = PlayServiceAccount::fromJSON(json);
    } catch (const std::exception&) {
        return PlayKeyProblem::notAServiceAccount;
    }
    if (account.clientEmail.empty() || account.privateKeyPEM.empty())
        return PlayKeyProblem::notAServiceAccount;
    try {
        PlayAuth::assertion(account, std::chrono::system_clock::now(), PlayAuth::scope);
    } catch (const std::exception&) {
        return PlayKeyProblem::unreadableKey;
    }
    return account;
}

} // namespace tallisk::StoreKeys
