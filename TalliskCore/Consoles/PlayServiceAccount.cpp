/*
 * Turns the service account into compact JSON text and back, and keeps that text as one named item
 * in a secret store. What save() writes comes from json(), and load() passes the stored text to
 * fromJSON(), which checks it again.
 */
#include "Consoles/PlayServiceAccount.h"

#include "Platform/SecretStore.h"
#include "Records/JSONCoding.h"

namespace tallisk {

std::string PlayServiceAccount::json() const
{
    return compactJSON(
        nlohmann::json{{"client_email", clientEmail}, {"private_key", privateKeyPEM}});
}

PlayServiceAccount PlayServiceAccount::fromJSON(std::string_view text)
{
    const nlohmann::json value = parseJSON(text);
    // May refer into `value`, so `value` has to outlive it.
    const nlohmann::json& object = objectValue(value, "service account");
    return PlayServiceAccount{requiredString(object, "client_email"),
                              requiredString(object, "private_key")};
}

void PlayServiceAccount::save(SecretStore& store, std::string_view name) const
{
    store.set(json(), name);
}

std::optional<PlayServiceAccount> PlayServiceAccount::load(const SecretStore& store,
                                                           std::string_view name)
{
    const auto bytes = store.get(name);
    if (!bytes) return std::nullopt;
    return fromJSON(*bytes);
}

} // namespace tallisk
