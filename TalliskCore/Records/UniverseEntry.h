#pragma once

#include "Records/Market.h"
#include "Records/Store.h"

#include <functional>
#include <string>
#include <string_view>

namespace tallisk {

// One store search of the search universe: a keyword in a store, country and search language.
struct UniverseEntry {
    Store store = Store::appStore;
    std::string country;  // lower case
    std::string language; // as written in the list
    std::string keyword;  // as written in the list

    UniverseEntry() = default;
    // Lower-cases the country; keeps the rest as given.
    UniverseEntry(Store store, std::string_view country, std::string language, std::string keyword);

    // "store|country|language|keyword", the store by its stored name: what identifies the entry
    // in the list, in a day's progress and in the universe file.
    std::string key() const;
    // The store-front id is filled in from the country for the Apple stores.
    Market market() const;

    bool operator==(const UniverseEntry&) const = default;
};

} // namespace tallisk

template <> struct std::hash<tallisk::UniverseEntry> {
    std::size_t operator()(const tallisk::UniverseEntry& entry) const noexcept
    {
        return std::hash<std::string>{}(entry.key());
    }
};
