#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallisk {

// A competitor's best place among the user's keywords, and where it was seen.
struct BestPlace {
    std::int64_t rank = 0;
    std::string keyword;
    std::string country; // two-letter code

    bool operator==(const BestPlace&) const = default;
};

// An app met in the top 10 results of the user's keywords.
struct FoundCompetitor {
    std::vector<std::string> keywords; // the user's keywords on which it was met
    std::vector<std::string> ahead;    // those on which it ranks before the user's app
    BestPlace best;

    bool operator==(const FoundCompetitor&) const = default;
};

} // namespace tallisk
