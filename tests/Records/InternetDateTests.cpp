/*
 * Checks the conversions from date text, calendar days and a count of seconds into a system_clock
 * time. Whatever the clock cannot hold comes back as std::nullopt, never as a wrapped time.
 */
#include "Records/InternetDate.h"

#include <gtest/gtest.h>

#include <limits>

namespace tallisk {
namespace {

using namespace std::chrono;

TEST(InternetDate, readsTimesWithinTheClocksReachAndNoneBeyond)
{
    // One hour east of UTC, so the instant is 08:07:12.5 UTC.
    EXPECT_EQ(instantFromInternetDate("2025-03-14T09:07:12.5+01:00"),
              system_clock::time_point(seconds(1741939632) + milliseconds(500)));
    for (const auto* text : {"2300-01-01T00:00:00Z", "1600-01-01T00:00:00Z",
                             "9999-12-31T23:59:59.999999-23:59", "0000-01-01T00:00:00Z"})
        EXPECT_EQ(instantFromInternetDate(text), std::nullopt) << text;

    // The clock ends on 2262-04-11 and begins on 1677-09-21; a day short of either end is held.
    EXPECT_EQ(clockInstant(sys_days(days(106'750))), system_clock::time_point(days(106'750)));
    EXPECT_EQ(clockInstant(sys_days(days(-106'750))), system_clock::time_point(days(-106'750)));
    // Counted from 1970-01-01, day 106'751 is 2262-04-11 itself, and its midnight is already
    // refused.
    EXPECT_EQ(clockInstant(sys_days(days(106'751))), std::nullopt);
    EXPECT_EQ(clockInstant(sys_days(days(-106'751))), std::nullopt);

    EXPECT_EQ(clockInstantFromSeconds(1765000000.5),
              system_clock::time_point(seconds(1765000000) + milliseconds(500)));
    EXPECT_EQ(clockInstantFromSeconds(-1.0), system_clock::time_point(seconds(-1)));
    // NaN fails every ordered comparison, so a plain range check written as two rejections would
    // let it through.
    for (const double seconds :
         {1e12, -1e12, 1e30, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::max()})
        EXPECT_EQ(clockInstantFromSeconds(seconds), std::nullopt) << seconds;
}

} // namespace
} // namespace tallisk
