/*
 * Checks the real sleeper against the steady clock: waits of no length, a full wait, and waits
 * ended by a stop.
 */
#include "Base/SystemSleeper.h"

#include "Base/CancellationError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace tallisk {
namespace {

using Seconds = std::chrono::duration<double>;

TEST(SystemSleeper, waitsThatAreNotPositiveReturnAtOnceEvenWhenStopped)
{
    SystemSleeper sleeper;
    std::stop_source stop;
    stop.request_stop();
    // The length has to be looked at before the stop, or the stopped token would throw here. NaN
    // compares false with every number, so a test such as seconds <= 0 would not catch it.
    for (double seconds : {0.0, -5.0, std::nan("")})
        EXPECT_NO_THROW(sleeper.sleep(Seconds(seconds), stop.get_token()));
}

TEST(SystemSleeper, waitsTheTimeAskedFor)
{
    SystemSleeper sleeper;
    auto before = std::chrono::steady_clock::now();
    sleeper.sleep(Seconds(0.02), {});
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
}

TEST(SystemSleeper, aStopBeforeOrDuringTheWaitThrowsTheCancellation)
{
    SystemSleeper sleeper;
    std::stop_source early;
    early.request_stop();
    EXPECT_THROW(sleeper.sleep(Seconds(60), early.get_token()), CancellationError);

    std::stop_source late;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        late.request_stop();
    });
    // The stop arrives from another thread after about 20 ms, so the hour is not waited out.
    EXPECT_THROW(sleeper.sleep(Seconds(3600), late.get_token()), CancellationError);
}

} // namespace
} // namespace tallisk
