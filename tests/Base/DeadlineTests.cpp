/*
 * Runs operations under a time limit and checks both ways out: the operation's value, or nullopt
 * once the limit has passed. An operation that outlasts its limit may still be running when the
 * caller has its answer, so the promises it touches are shared pointers captured by value.
 */
#include "Base/Deadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

TEST(Deadline, anOperationInTimeGivesItsValue)
{
    const auto answer = Deadline::value<int>(10s, [](std::stop_token) { return 42; });
    EXPECT_EQ(answer, 42);
}

// The operation's own "nothing" is a value, unlike the limit passing.
TEST(Deadline, anAbsentResultInTimeIsNotATimeOut)
{
    const auto answer = Deadline::value<std::optional<int>>(
        10s, [](std::stop_token) { return std::optional<int>{}; });
    // The answer is an optional within an optional: the outer one is empty on a time-out, the
    // inner one is what the operation returned.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::nullopt);
}

TEST(Deadline, anOperationOutlastingTheLimitIsAskedToStop)
{
    auto stopped = std::make_shared<std::promise<void>>();
    auto seen = stopped->get_future();
    const auto started = std::chrono::steady_clock::now();
    const auto answer = Deadline::value<int>(50ms, [stopped](std::stop_token stop) {
        while (!stop.stop_requested())
            std::this_thread::sleep_for(1ms);
        stopped->set_value();
        return 1;
    });
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 50ms);
    // The answer comes without the operation's return value, so its end is awaited separately; the
    // promise is set after the loop has seen the stop request.
    EXPECT_EQ(seen.wait_for(10s), std::future_status::ready);
}

// An operation that ignores the stop request cannot hold the caller: its late value is dropped.
TEST(Deadline, aStuckOperationDoesNotHoldTheCaller)
{
    auto release = std::make_shared<std::promise<void>>();
    auto finished = std::make_shared<std::promise<void>>();
    auto done = finished->get_future();
    // A limit of -1 s is already over, and the gate opens after the call has returned, so the
    // value 7 cannot arrive in time.
    const auto answer = Deadline::value<int>(
        -1s, [release, finished, gate = release->get_future().share()](std::stop_token) {
            gate.wait();
            finished->set_value();
            return 7;
        });
    EXPECT_EQ(answer, std::nullopt);
    release->set_value();
    EXPECT_EQ(done.wait_for(10s), std::future_status::ready);
}

} // namespace
} // namespace tallisk
