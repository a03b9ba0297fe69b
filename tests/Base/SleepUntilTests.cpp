/*
 * Checks that a long wait is cut into slices and measured afresh against the clock after each one,
 * with a fake sleeper that records its sleeps and keeps its own time.
 */
#include "Base/CancellationError.h"
#include "Base/Sleeper.h"

#include "Support/FakeSleeper.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::FakeSleeper;

TEST(SleepUntil, waitsInSlicesOfAtMostThirtySecondsAgainstTheClock)
{
    FakeSleeper clock;
    const auto deadline = clock.now() + 75s;
    sleepUntil(clock, deadline, {});
    // The last slice is cut to what is left, 75 - 30 - 30 = 15, so the wait does not overshoot.
    EXPECT_EQ(clock.sleeps(), (std::vector<FakeSleeper::Seconds>{30s, 30s, 15s}));
    EXPECT_EQ(clock.now(), deadline);

    // A deadline one second in the past adds no sleep, so the count stays at three.
    sleepUntil(clock, deadline - 1s, {});
    EXPECT_EQ(clock.sleeps().size(), 3u);
}

TEST(SleepUntil, endsOnTimeWhenTheMachineSleptThroughTheDeadline)
{
    FakeSleeper clock;
    const auto deadline = clock.now() + 1h;
    // The first slice comes back after a suspend of two hours.
    clock.setOnSleep([&](FakeSleeper::Seconds) {
        if (clock.sleeps().size() == 1) clock.advance(2h);
    });
    sleepUntil(clock, deadline, {});
    EXPECT_EQ(clock.sleeps().size(), 1u);
}

TEST(SleepUntil, aStopRequestEndsTheWait)
{
    FakeSleeper clock;
    std::stop_source stop;
    clock.setOnSleep([&](FakeSleeper::Seconds) { stop.request_stop(); });
    EXPECT_THROW(sleepUntil(clock, clock.now() + 1h, stop.get_token()), CancellationError);
}

} // namespace
} // namespace tallisk
