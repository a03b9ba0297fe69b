/*
 * Turns stored console credentials into the callbacks the catalogue reader calls. Building a
 * callback reads nothing: the closures hold references and go to the secret store each time they
 * are called. The Apple side gives one deferred listing per key and lets its exceptions reach the
 * reader; the Play side trades a signed assertion for an access token and turns exceptions into
 * none.
 */
#include "DeveloperCatalogue/ConsoleAccounts.h"

#include "Base/Sleeper.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/PlayAuth.h"
#include "Consoles/PlayServiceAccount.h"
#include "Records/JSONCoding.h"
#include "StoreAccess/Transport/HTTPTransport.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace tallisk::ConsoleAccounts {

CatalogueReader::AppleAccounts apple(SecretStore& secrets, HTTPTransport& transport,
                                     Sleeper& sleeper)
{
    return [&secrets, &transport, &sleeper] {
        std::vector<CatalogueReader::AppleAccount> accounts;
        for (auto& key : ASCAccounts(secrets).all())
            accounts.push_back([key = std::move(key), &transport, &sleeper] {
                // The client is created only when the reader calls this account, so a refused key
                // throws there, where the reader can skip it and go on with the others.
                return AppStoreConnectClient(key, transport, sleeper).allApps();
            });
        return accounts;
    };
}

CatalogueReader::PlayToken play(SecretStore& secrets, HTTPTransport& transport, Sleeper& sleeper)
{
    return [&secrets, &transport, &sleeper](std::string_view scope) -> std::optional<std::string> {
        try {
            const auto account = PlayServiceAccount::load(secrets, PlayServiceAccount::account);
            if (!account) return std::nullopt;
            const auto answer = transport.send(
                PlayAuth::tokenRequest(PlayAuth::assertion(*account, sleeper.now(), scope)));
            if (answer.status != 200) return std::nullopt;
            // A body that can't be parsed becomes a discarded value, which is no object, so it
            // ends in the same none as an answer without a token.
            const auto json =
                parseShallowJSON(answer.body).value_or(nlohmann::json::value_t::discarded);
            const auto token = json.is_object() ? json.find("access_token") : json.end();
            if (token == json.end() || !token->is_string()) return std::nullopt;
            return token->get<std::string>();
        } catch (const std::exception&) {
            // No account that can be used: the reader falls back on the public pages.
            return std::nullopt;
        }
    };
}

} // namespace tallisk::ConsoleAccounts
