/*
 * Checks a score equal to 20 times the base-10 logarithm of the review count, rounded down and
 * kept within 0 to 100.
 */
#include "Records/Competition.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Competition, difficultyGrowsTwentyPointsPerTenfoldReviews)
{
    EXPECT_EQ(Competition::difficulty(-5), 0);
    EXPECT_EQ(Competition::difficulty(0), 0);
    EXPECT_EQ(Competition::difficulty(1), 0);
    // 20 × log10(2) is about 6.02, which gives 6.
    EXPECT_EQ(Competition::difficulty(2), 6);
    EXPECT_EQ(Competition::difficulty(10), 20);
    EXPECT_EQ(Competition::difficulty(100), 40);
    // Exact powers of ten land on their score, not the one below.
    EXPECT_EQ(Competition::difficulty(1'000), 60);
    // Just under 80 before rounding down, hence 79.
    EXPECT_EQ(Competition::difficulty(9'999), 79);
    EXPECT_EQ(Competition::difficulty(10'000), 80);
    EXPECT_EQ(Competition::difficulty(99'999), 99);
    EXPECT_EQ(Competition::difficulty(100'000), 100);
    EXPECT_EQ(Competition::difficulty(50'000'000), 100);
}

} // namespace
} // namespace tallisk
