/*
 * Checks that a watchdog runs its action after the limit and that a cancelled one stays silent, by
 * polling flags set by the actions.
 */
#include "Base/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// Returns as soon as the flag is set, so a hit is quick while proving silence costs the whole of
// `within`.
bool becomes(const std::atomic<bool>& flag, std::chrono::milliseconds within)
{
    const auto end = std::chrono::steady_clock::now() + within;
    while (!flag && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    return flag;
}

TEST(Watchdog, firesOncePastItsLimitAndNeverOnceCancelled)
{
    auto fired = std::make_shared<std::atomic<bool>>(false);
    Watchdog now(0s, [fired] { *fired = true; });
    EXPECT_TRUE(becomes(*fired, 5000ms));
    now.cancel();

    auto late = std::make_shared<std::atomic<bool>>(false);
    {
        Watchdog cancelled(50ms, [late] { *late = true; });
        cancelled.cancel();
        cancelled.cancel();
    }
    // 200 ms is four times the limit of 50 ms.
    EXPECT_FALSE(becomes(*late, 200ms));
}

} // namespace
} // namespace tallisk
