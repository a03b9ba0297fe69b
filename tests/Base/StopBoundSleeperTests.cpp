/*
 * Checks that a sleep ends on either of two stops, the one bound at construction or the one passed
 * with the call, and that a following stop source takes requests from the wider source without
 * passing its own back.
 */
#include "Base/StopBoundSleeper.h"

#include "Base/CancellationError.h"
#include "Base/EitherStop.h"
#include "Base/SystemSleeper.h"

#include <gtest/gtest.h>

#include <thread>

namespace tallisk {
namespace {

using Seconds = std::chrono::duration<double>;

TEST(StopBoundSleeper, eitherStopEndsTheWait)
{
    SystemSleeper system;
    std::stop_source bound;
    StopBoundSleeper sleeper(system, bound.get_token());

    std::stop_source caller;
    caller.request_stop();
    EXPECT_THROW(sleeper.sleep(Seconds(60), caller.get_token()), CancellationError);
    // The stopped caller token belonged to the previous call alone, so this sleep runs to its end.
    sleeper.sleep(Seconds(0.001), {});

    std::jthread quitter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        bound.request_stop();
    });
    EXPECT_THROW(sleeper.sleep(Seconds(60), {}), CancellationError);
    // The bound stop stays requested, so each later sleep throws as well.
    EXPECT_THROW(sleeper.sleep(Seconds(60), {}), CancellationError);
}

TEST(FollowingStop, isRequestedByItsOwnSourceOrTheWiderOne)
{
    std::stop_source wider;
    const auto own = followingStop(wider.get_token());
    const auto other = followingStop(wider.get_token());
    own->request_stop();
    EXPECT_FALSE(other->stop_requested());
    EXPECT_FALSE(wider.stop_requested());
    wider.request_stop();
    EXPECT_TRUE(other->stop_requested());
    // Following a source that has already stopped gives one that is stopped from the start.
    EXPECT_TRUE(followingStop(wider.get_token())->stop_requested());
}

} // namespace
} // namespace tallisk
