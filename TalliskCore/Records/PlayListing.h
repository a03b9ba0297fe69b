#pragma once

#include "Records/Day.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// One day's Google Play listing traffic from one traffic source and search term.
struct PlayListingRow {
    Day day;
    std::string trafficSource; // possibly empty
    // None for the grouped term: no term, an empty one, or the report's "Other".
    std::optional<std::string> searchTerm;
    std::int64_t visitors = 0;
    std::int64_t acquisitions = 0;

    bool operator==(const PlayListingRow&) const = default;
};

// One day of an app's listing traffic, summed over all sources and terms.
struct PlayListingTotal {
    Day day;
    std::int64_t visitors = 0;
    std::int64_t acquisitions = 0;

    bool operator==(const PlayListingTotal&) const = default;
};

// One named search term of an app, summed over every stored day.
struct PlaySearchTerm {
    std::string term; // never empty
    std::int64_t visitors = 0;
    std::int64_t acquisitions = 0;

    bool operator==(const PlaySearchTerm&) const = default;
};

} // namespace tallisk
