#include "Consoles/StoreKeys.h"

#include "Consoles/ASCAuth.h"
#include "Consoles/ASCError.h"
#include "Consoles/PlayAuth.h"

#include <chrono>

namespace tallisk::StoreKeys {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

ASCCredentials appStoreConnect(std::string_view issuerID, std::string_view keyID,
                               std::string_view keyFile)
{
    ASCCredentials key{trimmed(issuerID), trimmed(keyID), {}};
    if (key.issuerID.empty() || key.keyID.empty()) throw ASCError::badCredentials();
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
