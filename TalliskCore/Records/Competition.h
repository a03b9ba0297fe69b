#pragma once

#include <cstdint>

namespace tallisk {

// How crowded a keyword's top ten is, from the review counts of its apps.
struct Competition {
    enum class Level { low, medium, high, veryHigh };

    std::int64_t medianReviews = 0;   // median review count of the top ten
    std::int64_t known = 0;           // top-ten apps whose review count is known
    Level level = Level::low;

    // The difficulty score from 0 to 100 of a median review count: 0 below 2 reviews, else
    // 20 × log10(count) rounded down, 100 at most (100 reviews make 40, 100,000 make 100).
    static int difficulty(std::int64_t medianReviews);

    bool operator==(const Competition&) const = default;
};

} // namespace tallisk
