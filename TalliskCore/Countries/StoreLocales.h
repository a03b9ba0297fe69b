#pragma once

#include "Records/Market.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

// The languages one App Store storefront shows a listing in.
struct StorefrontLanguages {
    std::string country;                 // lower case
    std::string defaultLocale;           // "en-GB", "zh-Hans", "it"
    std::vector<std::string> additional; // in table order; may be empty

    bool operator==(const StorefrontLanguages&) const = default;
};

// The store-language knowledge of the App Store storefronts: for every storefront of
// StorefrontTable, its default locale and the further locales it shows. Built once on first use
// (thread-safe) and read-only afterwards.
namespace StoreLocales {

using Table = std::map<std::string, std::pair<std::string, std::vector<std::string>>, std::less<>>;

// By lower-case country code: (default locale, additional locales). 175 entries.
const Table& appStoreTable();
// The storefront of a country code in any case; none for a code that is no storefront.
std::optional<StorefrontLanguages> appStore(std::string_view country);
// The Google Play language code of a market: a language with a region keeps it, the region upper
// cased ("pt-br" gives "pt-BR", "zh-Hant-TW" gives "zh-HANT-TW"); a bare language takes the
// market's country ("fr" in "ca" gives "fr-CA").
std::string playLanguage(const Market& market);
// The storefront whose default locale this is (exact case), in the shared country order: "en-GB"
// gives "gb", "fr-FR" gives "fr" rather than "ci"; none for a locale no storefront defaults to.
std::optional<std::string> homeCountry(std::string_view appStoreLocale);
// The locale's display name in the interface language.
std::string name(std::string_view locale);

} // namespace StoreLocales

} // namespace tallisk
