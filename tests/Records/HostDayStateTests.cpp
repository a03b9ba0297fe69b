/*
 * Pins the JSON form of a HostDayState in both directions: values are written as compact text, and
 * texts are read through parseJSON and compared as whole values. Both counters are written even at
 * zero, while a time or reason that is not set leaves its key out.
 */
#include "Records/HostDayState.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Support/FakeSleeper.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using namespace std::chrono_literals;

// 2026-03-02 10:00:00 UTC, in seconds since 2001-01-01 00:00:00 UTC.
constexpr std::int64_t kStartSeconds = 794'138'400;

TEST(HostDayState, codesAsTheDatabaseKeepsIt)
{
    const auto start = FakeSleeper::defaultStart();
    EXPECT_EQ(compactJSON(nlohmann::json(HostDayState{})), R"({"openings":0,"unreadable":0})");
    EXPECT_EQ(compactJSON(nlohmann::json(HostDayState{2, start, FailureReason::formatChanged, 1})),
              R"({"openUntil":794138400,"openings":2,"stopped":"formatChanged","unreadable":1})");

    const auto read = [](std::string_view text) { return parseJSON(text).get<HostDayState>(); };
    EXPECT_EQ(read("{}"), HostDayState{});
    // Null counts as absent, so the default of each such member stays.
    EXPECT_EQ(read(R"({"openings":null,"openUntil":null,"stopped":null})"), HostDayState{});
    EXPECT_EQ(read(R"({"openings":2,"openUntil":794138400.5,"stopped":"blocked","unreadable":1})"),
              (HostDayState{2, start + 500ms, FailureReason::blocked, 1}));
    // Measured from the clock's own 1970 epoch, independent of the sleeper's start: 794138400 +
    // 978307200 gives 1772445600 seconds.
    EXPECT_EQ(read(R"({"openUntil":794138400})").openUntil,
              std::chrono::system_clock::time_point{} +
                  std::chrono::seconds(kStartSeconds + 978'307'200));
    EXPECT_THROW(read(R"({"stopped":"gone"})"), DecodingError);
    EXPECT_THROW(read(R"({"openings":"2"})"), DecodingError);
    EXPECT_THROW(read("[]"), DecodingError);
}

} // namespace
} // namespace tallisk
