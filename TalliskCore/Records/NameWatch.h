#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk::NameWatch {

// One country where another app newly shows up in the first results when the user's app name is
// searched.
struct Place {
    std::string market;
    std::string country;                  // two-letter code
    std::string term;                     // the name searched
    std::int64_t rank = 0;                // the newcomer's rank
    std::optional<std::int64_t> yourRank; // the user's app in the same results, when among them

    bool operator==(const Place&) const = default;
};

// Another app that newly shows up in the first results when the user's app name is searched.
struct Intruder {
    std::string storeID;
    std::optional<std::string> name; // from the first result that gave one
    std::vector<Place> places;       // at most one per market, in market order

    bool operator==(const Intruder&) const = default;
};

} // namespace tallisk::NameWatch
