/*
 * Turns the four credential strings into one JSON secret and back. Form input is trimmed once on
 * entry; from there save writes json() to the store, and load takes the bytes from Keychain::get
 * and hands them to fromJSON. The member names in json() and fromJSON must stay the same, or
 * secrets already stored stop loading.
 */
#include "Consoles/AppleAdsCredentials.h"

#include "Platform/SecretStore.h"
#include "Records/JSONCoding.h"
#include "Text/UnicodeText.h"

namespace tallisk {

AppleAdsCredentials AppleAdsCredentials::fromForm(std::string_view clientID,
                                                  std::string_view teamID, std::string_view keyID,
                                                  std::string_view privateKeyPEM)
{
    return AppleAdsCredentials{
        std::string(trimmedWhitespace(clientID)), std::string(trimmedWhitespace(teamID)),
        std::string(trimmedWhitespace(keyID)), std::string(trimmedWhitespace(privateKeyPEM))};
}

std::string AppleAdsCredentials::json() const
{
    // Written in the fields' order, as the settings screen has always stored them.
    nlohmann::ordered_json object;
    // ordered_json keeps insertion order; plain nlohmann::json would sort the members and put
    // keyID before teamID.
    object["clientID"] = clientID;
    object["teamID"] = teamID;
    object["keyID"] = keyID;
    object["privateKeyPEM"] = privateKeyPEM;
    return object.dump();
}

AppleAdsCredentials AppleAdsCredentials::fromJSON(std::string_view text)
{
    const nlohmann::json value = parseJSON(text);
    const nlohmann::json& object = objectValue(value, "Apple Ads credentials");
    return AppleAdsCredentials{requiredString(object, "clientID"), requiredString(object, "teamID"),
                               requiredString(object, "keyID"),
                               requiredString(object, "privateKeyPEM")};
}

void AppleAdsCredentials::save(SecretStore& store, std::string_view name) const
{
    store.set(json(), name);
}

std::optional<AppleAdsCredentials>
AppleAdsCredentials::load(const SecretStore& store, std::string_view name, Keychain::Reads* reads)
{
    // A caller that passes no record gets this local one, dropped on return.
    Keychain::Reads unrecorded;
    const auto bytes = Keychain::get(store, name, reads ? *reads : unrecorded);
    if (!bytes) return std::nullopt;
    return fromJSON(*bytes);
}

} // namespace tallisk
