/*
 * Checks the rule that turns a store's average and its number of ratings into a rating or into
 * none. Each row of the table passes through one parameterised test.
 */
#include "StoreAccess/Detail/StoreRating.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

struct RatingCase {
    const char* name;
    std::optional<double> average;
    // An unknown count is not a count of 0: 4.0 with no count stays 4.0, while 4.5 beside a count
    // of 0 gives no rating.
    std::optional<std::int64_t> count;
    std::optional<double> rating;
};
void PrintTo(const RatingCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoreRatingRule : public ::testing::TestWithParam<RatingCase> {};

TEST_P(StoreRatingRule, takesOnlyAnAverageThatRatesSomething)
{
    // Exact equality of doubles works here because an accepted average comes back unchanged, 4.5
    // as 4.5.
    EXPECT_EQ(StoreRating::average(GetParam().average, GetParam().count), GetParam().rating);
}

// Stars go from 1 to 5, so no one's ratings average 0: a 0 is the store's "no rating" whatever
// the count beside it.
INSTANTIATE_TEST_SUITE_P(Cases, StoreRatingRule,
                         ::testing::Values(RatingCase{"rated", 4.5, 120, 4.5},
                                           RatingCase{"ratedWithoutCount", 4.0, std::nullopt, 4.0},
                                           RatingCase{"nobodyRated", 0.0, 0, std::nullopt},
                                           RatingCase{"zeroWithCount", 0.0, 12, std::nullopt},
                                           RatingCase{"zeroWithoutCount", 0.0, std::nullopt,
                                                      std::nullopt},
                                           RatingCase{"averageOverNoRatings", 4.5, 0, std::nullopt},
                                           RatingCase{"noAverage", std::nullopt, 5, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
