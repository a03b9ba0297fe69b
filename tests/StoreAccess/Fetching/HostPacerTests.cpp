/*
 * Checks how HostPacer spaces calls to one host, using a fake sleeper that records each sleep
 * asked for instead of really waiting. Frozen, the sleeper's clock stands still, so every caller
 * seems to arrive at the same moment and the recorded sleeps add up slot by slot. Where exact sums
 * matter, the random source is scripted or the jitter is zero.
 */
#include "StoreAccess/Fetching/HostPacer.h"

#include "Base/CancellationError.h"
#include "Support/FakeSleeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using Seconds = std::chrono::duration<double>;

HostPacer::Random scripted(std::vector<double> values)
{
    // The position sits behind a shared pointer so that copies of the lambda go on through one
    // sequence. The modulo starts again at the end, so values must not be empty.
    auto next = std::make_shared<std::size_t>(0);
    return [values = std::move(values), next] { return values[(*next)++ % values.size()]; };
}

std::vector<double> counts(const std::vector<Seconds>& sleeps)
{
    std::vector<double> result;
    for (auto sleep : sleeps)
        result.push_back(sleep.count());
    return result;
}

TEST(HostPacer, callersArrivingTogetherGetSuccessiveSlots)
{
    FakeSleeper sleeper;
    sleeper.setFrozen(true);
    HostPacer pacer(HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper,
                    scripted({0.25, 0.75, 0.5}));
    for (int i = 0; i < 3; ++i)
        pacer.wait("search.itunes.apple.com");
    auto sleeps = counts(sleeper.sleeps());
    ASSERT_EQ(sleeps.size(), 2u); // the first caller goes at once
    // A gap is the interval plus draw times jitter: 1.0 + 0.25 * 0.4 = 1.1, then 1.0 + 0.75 * 0.4
    // = 1.3 on top of it.
    EXPECT_NEAR(sleeps[0], 1.1, 1e-6);
    EXPECT_NEAR(sleeps[1], 1.1 + 1.3, 1e-6);
}

TEST(HostPacer, theSystemJitterStaysWithinItsBounds)
{
    for (int round = 0; round < 20; ++round) {
        FakeSleeper sleeper;
        sleeper.setFrozen(true);
        HostPacer pacer(HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper);
        for (int i = 0; i < 3; ++i)
            pacer.wait("play.google.com");
        auto sleeps = counts(sleeper.sleeps());
        ASSERT_EQ(sleeps.size(), 2u);
        EXPECT_GE(sleeps[0], 1.0);
        EXPECT_LT(sleeps[0], 1.4);
        // Two gaps add up here, each from 1.0 up to but not including 1.4.
        EXPECT_GE(sleeps[1], 2.0);
        EXPECT_LT(sleeps[1], 2.8);
    }
}

TEST(HostPacer, aSlotInThePastStartsAtOnceAndBooksFromNow)
{
    FakeSleeper sleeper;
    HostPacer pacer(Seconds(1.0), Seconds(0.4), sleeper, scripted({0.5}));
    pacer.wait("a.example");
    sleeper.advance(Seconds(30));
    pacer.wait("a.example");
    EXPECT_TRUE(sleeper.sleeps().empty());
    // The second call came after its slot at 1.2 and booked the next from now, at 31.2. Booking
    // from the old slot would give 2.4, already past, and no sleep here.
    sleeper.setFrozen(true);
    pacer.wait("a.example");
    ASSERT_EQ(sleeper.sleeps().size(), 1u);
    EXPECT_NEAR(sleeper.sleeps()[0].count(), 1.2, 1e-6);
}

TEST(HostPacer, hostsNeverDelayEachOther)
{
    FakeSleeper sleeper;
    sleeper.setFrozen(true);
    HostPacer pacer(Seconds(1.0), Seconds(0.4), sleeper);
    pacer.wait("a.example");
    pacer.wait("b.example");
    pacer.wait("");
    EXPECT_TRUE(sleeper.sleeps().empty());
}

TEST(HostPacer, aCancelledWaitKeepsItsSlotBooked)
{
    FakeSleeper sleeper;
    sleeper.setFrozen(true);
    HostPacer pacer(Seconds(1.0), Seconds(0), sleeper);
    std::stop_source stop;
    // The token is stopped before the wait begins, yet the call still takes the slot at 1.0, so
    // the third caller gets 2.0.
    stop.request_stop();
    pacer.wait("a.example");
    EXPECT_THROW(pacer.wait("a.example", stop.get_token()), CancellationError);
    pacer.wait("a.example");
    auto sleeps = counts(sleeper.sleeps());
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_DOUBLE_EQ(sleeps[1], 2.0);
}

TEST(HostPacer, concurrentCallersEachGetTheirOwnSlot)
{
    FakeSleeper sleeper;
    sleeper.setFrozen(true);
    HostPacer pacer(Seconds(1.0), Seconds(0), sleeper);
    {
        // The threads join when this vector goes out of scope, so all sleeps are recorded before
        // they are read.
        std::vector<std::jthread> callers;
        for (int i = 0; i < 8; ++i)
            callers.emplace_back([&] { pacer.wait("a.example"); });
    }
    auto sleeps = counts(sleeper.sleeps());
    // Threads arrive in no fixed order; only the set of slots is certain. Eight callers leave
    // seven sleeps, as the first goes at once.
    std::sort(sleeps.begin(), sleeps.end());
    EXPECT_EQ(sleeps, (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
} // namespace tallisk
