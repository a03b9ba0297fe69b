#pragma once

#include "Records/AppFace.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tallisk {

// How crowded a keyword's search page is, read from the apps at its top: the more reviews they
// have, the more established they are.
struct Competition {
    // Ordered from the easiest to the hardest; the raw values 0 to 3 follow that order.
    enum class Level : int { low = 0, medium = 1, high = 2, veryHigh = 3 };

    std::int64_t medianReviews = 0; // median review count of the page's apps
    std::int64_t known = 0;         // how many of them had a review count
    Level level = Level::low;

    // Of the store faces of a page's apps, in page order (none where no face is stored): nothing
    // unless at least 5 review counts are known. The median of an even count is the mean of the
    // two middle counts, truncated.
    static std::optional<Competition> of(const std::vector<std::optional<AppFace>>& faces);
    // Below 100 low, below 1,000 medium, below 10,000 high, from 10,000 very high. (Named apart
    // from the `level` member, which C++ cannot overload.)
    static Level levelOf(std::int64_t reviews);
    // 0 to 100: 0 below 2 reviews, else floor(20 × log10(reviews)), so 100 reviews make 40 and
    // 100,000 make 100.
    static int difficulty(std::int64_t reviews);
    int difficulty() const { return difficulty(medianReviews); }

    bool operator==(const Competition&) const = default;
};

int rawValue(Competition::Level level);
std::optional<Competition::Level> competitionLevelFromRaw(int raw);

} // namespace tallisk
