/*
 * Builds markets, converts them to and from JSON and hashes them. `on` and the two store-named
 * makers all end in the four-argument constructor, which lower-cases both codes; decoding fills
 * the members directly instead. Equality and hash compare the texts exactly, so a market decoded
 * with "US" differs from one built with "US", which holds "us".
 */
#include "Records/Market.h"

#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"
#include "Records/StorefrontTable.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

namespace tallisk {

Market::Market(Store store, std::string_view country, std::string_view language,
               std::optional<std::string> storefrontID)
    : store(store), country(lowercased(country)), language(lowercased(language)),
      storefrontID(std::move(storefrontID))
{
}

Market Market::on(Store store, std::string_view country, std::string_view language)
{
    // The look-up receives the country as the caller wrote it, because lower-casing happens only
    // later, in the constructor.
    auto storefront = isApple(store) ? StorefrontTable::id(country) : std::nullopt;
    return Market{store, country, language, std::move(storefront)};
}

Market Market::appStore(std::string_view country, std::string_view language)
{
    return on(Store::appStore, country, language);
}

Market Market::googlePlay(std::string_view country, std::string_view language)
{
    return Market{Store::googlePlay, country, language, std::nullopt};
}

std::string Market::playLanguage() const
{
    const auto dash = language.find('-');
    // No dash, a leading dash or a trailing dash means there are no two parts, so the code is
    // returned as it is.
    if (dash == std::string::npos || dash == 0 || dash + 1 == language.size()) return language;
    std::string result = language;
    // Raises only a to z, whatever the locale, in everything after the first dash: "pt-br" changes
    // from index 3 on, and "zh-hant-tw" would become "zh-HANT-TW".
    for (auto at = dash + 1; at < result.size(); ++at)
        if (result[at] >= 'a' && result[at] <= 'z') result[at] = char(result[at] - 'a' + 'A');
    return result;
}

void to_json(nlohmann::json& json, const Market& market)
{
    json = nlohmann::json{
        {"store", market.store}, {"country", market.country}, {"language", market.language}};
    if (market.storefrontID) json["storefrontID"] = *market.storefrontID;
}

void from_json(const nlohmann::json& json, Market& market)
{
    objectValue(json, "market");
    Market decoded;
    decoded.store = requiredMember(json, "store").get<Store>();
    decoded.country = requiredString(json, "country");
    decoded.language = requiredString(json, "language");
    decoded.storefrontID = optionalString(json, "storefrontID");
    market = std::move(decoded);
}

} // namespace tallisk

std::size_t std::hash<tallisk::Market>::operator()(const tallisk::Market& market) const noexcept
{
    // Mixes in the same four members that equality compares, so equal markets hash alike. A member
    // added to `Market` can be left out here without breaking that, but one that equality ignores
    // must not be added.
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, tallisk::rawValue(market.store));
    tallisk::detail::hashCombine(seed, market.country);
    tallisk::detail::hashCombine(seed, market.language);
    tallisk::detail::hashCombine(seed, market.storefrontID);
    return seed;
}
