#pragma once

#include "Records/Market.h"
#include "Records/Store.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// The search universe list: plain text, one search per line, four comma-separated fields
// (store, country, language, keyword), no header, quoting or escaping; the keyword takes the rest
// of the line, commas included. Blank lines and lines beginning with "#" are comments.
namespace Universe {

// The stores a list may name. The Mac App Store is not collected.
inline constexpr std::array stores{Store::appStore, Store::iPad, Store::googlePlay};

// The entries in line order. Never fails: a line that does not fit, and a repeat of an earlier
// entry's key, is skipped without a word.
std::vector<UniverseEntry> parse(std::string_view text);
// One line per entry, each ended by a line feed; an empty list gives one line feed.
std::string csv(const std::vector<UniverseEntry>& entries);

} // namespace Universe

} // namespace tallisk

template <> struct std::hash<tallisk::UniverseEntry> {
    std::size_t operator()(const tallisk::UniverseEntry& entry) const noexcept
    {
        return std::hash<std::string>{}(entry.key());
    }
};
