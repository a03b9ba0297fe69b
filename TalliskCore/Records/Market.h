#pragma once

#include "Records/Store.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// Where a keyword is searched: one store, one country, one search language and, for the Apple
// stores, the country's App Store storefront id.
struct Market {
    Store store = Store::appStore;
    std::string country;  // two-letter code, lower case when built by the constructors below
    std::string language; // search language code, likewise lower case
    std::optional<std::string> storefrontID;

    Market() = default;
    // Lower-cases country and language; keeps the storefront id as given, unchecked.
    Market(Store store, std::string_view country, std::string_view language,
           std::optional<std::string> storefrontID);

    // The usual way to make a market: Apple stores take the country's storefront id from the
    // table (none for a country it lacks), Google Play has none.
    static Market on(Store store, std::string_view country, std::string_view language);
    static Market appStore(std::string_view country, std::string_view language);
    static Market googlePlay(std::string_view country, std::string_view language);

    // The language as Google Play expects it: a code that splits at its first "-" into two
    // non-empty parts has the second part in capitals (pt-br gives pt-BR); others are unchanged.
    std::string playLanguage() const;

    bool operator==(const Market&) const = default;
};

// JSON: {"store","country","language","storefrontID"}, the last only when present. Decoding keeps
// the texts as they stand (no lower-casing, no look-up).
void to_json(nlohmann::json& json, const Market& market);
void from_json(const nlohmann::json& json, Market& market);

} // namespace tallisk

template <> struct std::hash<tallisk::Market> {
    std::size_t operator()(const tallisk::Market& market) const noexcept;
};
