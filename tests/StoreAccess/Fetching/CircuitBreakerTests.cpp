/*
 * Checks how a CircuitBreaker moves between closed, open and stopped as refusals, unreadable
 * answers and explicit stops are recorded for a key. Each test compares the returned state and,
 * where it matters, the record in the memory store and the list filled by the stop callback. That
 * store, the list and the virtual clock belong to the fixture and are shared by the breakers it
 * makes. Two tests build a breaker without the memory store, once on a store that throws and once
 * on none, to show that counting goes on in memory.
 */
#include "StoreAccess/Fetching/CircuitBreaker.h"

#include "Storage/StorageError.h"
#include "StoreAccess/Fetching/MemoryCircuitStore.h"
#include "Strings/Language.h"
#include "Support/FakeSleeper.h"
#include "Support/JSONValue.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::LogCapture;
using namespace std::chrono_literals;

constexpr auto kHost = "search.itunes.apple.com";
// Half an hour in seconds. The expected end times below use the literal 1800s and depend on this
// value.
constexpr CircuitBreaker::Seconds kOpenFor{1800.0};

// Records what the stop callback was given, comparable as a whole so that a list of calls can be
// checked in one expectation.
struct CircuitBreakerStopCall {
    std::string host;
    FailureReason reason;
    bool operator==(const CircuitBreakerStopCall&) const = default;
};

// The live settings on a virtual clock, with a memory store the test can look into.
class CircuitBreakerTest : public ::testing::Test {
protected:
    // Each call gives a new breaker on the same store, clock and list, so two of them in one test
    // behave like two users of one database. The callback holds a pointer to the fixture.
    CircuitBreaker make(Calendar calendar = Calendar::utc())
    {
        return CircuitBreaker(kOpenFor, 3, sleeper, store, calendar,
                              [this](const std::string& host, FailureReason reason) {
                                  stops.push_back({host, reason});
                              });
    }
    // Looks up the day in UTC, so it suits only tests whose breaker also uses the UTC calendar. No
    // record gives the default state with zero counts.
    HostDayState stored(const std::string& host = kHost)
    {
        return store->load(host, Day::of(sleeper.now(), Calendar::utc())).value_or(HostDayState{});
    }

    FakeSleeper sleeper;
    std::shared_ptr<MemoryCircuitStore> store = std::make_shared<MemoryCircuitStore>();
    std::vector<CircuitBreakerStopCall> stops;
};

TEST_F(CircuitBreakerTest, firstRefusalOpensTheCircuitForHalfAnHour)
{
    auto breaker = make();
    // Nothing moves the virtual clock between this line and the refusal, so the end can be
    // compared for exact equality.
    const auto until = sleeper.now() + 1800s;
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::open(until));
    EXPECT_EQ(stored(), (HostDayState{1, until, std::nullopt, 0}));
    EXPECT_EQ(breaker.state("play.google.com"), CircuitState::closed());

    sleeper.advance(1799s);
    EXPECT_EQ(breaker.state(kHost), CircuitState::open(until));
    sleeper.advance(1s);
    EXPECT_EQ(breaker.state(kHost), CircuitState::closed());
    EXPECT_EQ(stored().openUntil, until); // an ended opening stays on record
}

TEST_F(CircuitBreakerTest, thirdRefusalStopsTheHostForTheDayAndTellsOnce)
{
    auto breaker = make();
    breaker.recordBlock(kHost);
    sleeper.advance(1800s);
    breaker.recordBlock(kHost);
    sleeper.advance(1800s);
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::stopped(FailureReason::blocked));
    // A stop by refusals drops the end time. A stop by unreadable answers keeps it, as the merging
    // test shows.
    EXPECT_EQ(stored(), (HostDayState{3, std::nullopt, FailureReason::blocked, 0}));
    EXPECT_EQ(stops, (std::vector<CircuitBreakerStopCall>{{kHost, FailureReason::blocked}}));

    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::stopped(FailureReason::blocked));
    // Counting continues after the stop, but the callback has already been made for this host and
    // day.
    EXPECT_EQ(stored().openings, 4);
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(CircuitBreakerTest, unreadableAnswersStopTheHostOnlyWhenThreeComeInARow)
{
    auto breaker = make();
    breaker.recordUnreadable(kHost);
    breaker.recordUnreadable(kHost);
    breaker.recordReadable(kHost);
    breaker.recordUnreadable(kHost);
    // This is the fourth unreadable answer but only the second since the readable one, and the row
    // has to reach 3.
    EXPECT_EQ(breaker.recordUnreadable(kHost), CircuitState::closed());
    EXPECT_TRUE(stops.empty());

    EXPECT_EQ(breaker.recordUnreadable(kHost), CircuitState::stopped(FailureReason::formatChanged));
    EXPECT_EQ(stops, (std::vector<CircuitBreakerStopCall>{{kHost, FailureReason::formatChanged}}));

    // A stopped host stays stopped, its count kept as it was.
    breaker.recordReadable(kHost);
    EXPECT_EQ(stored().unreadable, 3);
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::stopped(FailureReason::formatChanged));
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(CircuitBreakerTest, anExplicitStopReplacesTheReasonButTellsOnlyTheFirstTime)
{
    auto breaker = make();
    breaker.stop(kHost, FailureReason::formatChanged);
    breaker.stop(kHost, FailureReason::blocked);
    EXPECT_EQ(breaker.state(kHost), CircuitState::stopped(FailureReason::blocked));
    // The list keeps the first reason although the state now shows the second: replacing a reason
    // is not a new stop.
    EXPECT_EQ(stops, (std::vector<CircuitBreakerStopCall>{{kHost, FailureReason::formatChanged}}));
}

TEST_F(CircuitBreakerTest, anOpeningLongerThanOnePeriodIsCutBackAndStored)
{
    auto breaker = make();
    const auto today = Day::of(sleeper.now(), Calendar::utc());
    // Written straight into the store, as an opening this breaker could not have made: it ends
    // after 2 h where 30 min is the longest allowed.
    store->save(kHost, today, HostDayState{1, sleeper.now() + 2h, std::nullopt, 0});
    const auto until = sleeper.now() + 1800s;
    EXPECT_EQ(breaker.state(kHost), CircuitState::open(until));
    // The shortened end is saved by the query itself, so other users of the store see it too.
    EXPECT_EQ(stored().openUntil, until);
}

TEST_F(CircuitBreakerTest, aHostStoppedYesterdayIsClosedFromMidnightOfTheCalendar)
{
    // 10:00 UTC is 11:00 in Paris, whose day ends at 23:00 UTC.
    auto breaker = make(*Calendar::named("Europe/Paris"));
    breaker.stop(kHost, FailureReason::blocked);
    sleeper.advance(12h + 59min);
    EXPECT_EQ(breaker.state(kHost), CircuitState::stopped(FailureReason::blocked));
    // Brings the clock to 23:00 UTC, midnight in Paris. The stop belongs to the day before, so the
    // host starts afresh.
    sleeper.advance(1min);
    EXPECT_EQ(breaker.state(kHost), CircuitState::closed());
}

TEST_F(CircuitBreakerTest, circuitKeysOfOneHostFailApart)
{
    auto breaker = make();
    breaker.stop("play.google.com/suggest", FailureReason::blocked);
    // The stop on the longer key must not reach the bare host, which serves other requests.
    EXPECT_EQ(breaker.state("play.google.com"), CircuitState::closed());
    EXPECT_EQ(breaker.state("play.google.com/suggest"),
              CircuitState::stopped(FailureReason::blocked));
}

TEST_F(CircuitBreakerTest, onStopMayCallBackIntoTheBreaker)
{
    std::optional<CircuitState> seen;
    CircuitBreaker* self = nullptr;
    CircuitBreaker breaker(
        kOpenFor, 3, sleeper, store, Calendar::utc(),
        [&](const std::string& host, FailureReason) { seen = self->state(host); });
    self = &breaker;
    breaker.recordUnreadable(kHost);
    breaker.recordUnreadable(kHost);
    breaker.recordUnreadable(kHost);
    // The callback already sees the stop, so the breaker records it before calling. A lock held
    // over the callback and also taken by state() would hang the test.
    EXPECT_EQ(seen, CircuitState::stopped(FailureReason::formatChanged));
}

TEST_F(CircuitBreakerTest, twoBreakersSharingAStoreCountTheirRefusalsTogether)
{
    auto window = make();
    auto agent = make();
    window.recordBlock(kHost);
    agent.recordBlock(kHost);
    EXPECT_EQ(window.recordBlock(kHost), CircuitState::stopped(FailureReason::blocked));
    // This breaker did not record the third refusal; it learns of the stop from the store when
    // asked.
    EXPECT_EQ(agent.state(kHost), CircuitState::stopped(FailureReason::blocked));
}

TEST_F(CircuitBreakerTest, mergingKeepsTheMostSevereViewOfStoreAndCopy)
{
    auto breaker = make();
    breaker.recordBlock(kHost);
    sleeper.advance(60s);
    breaker.recordBlock(kHost);
    const auto until = sleeper.now() + 1800s;
    // Another process wrote an older view, with two unreadable answers of its own.
    const auto today = Day::of(sleeper.now(), Calendar::utc());
    // Replaces the whole record, so the second opening now survives only in the breaker's own
    // copy.
    store->save(kHost, today, HostDayState{1, sleeper.now() - 10s, std::nullopt, 2});

    EXPECT_EQ(breaker.recordUnreadable(kHost), CircuitState::stopped(FailureReason::formatChanged));
    // Openings and end come from the copy; the unreadable count is the stored 2 plus this answer.
    EXPECT_EQ(stored(), (HostDayState{2, until, FailureReason::formatChanged, 3}));
}

// A database that another process keeps locked.
class BrokenStore final : public CircuitStore {
public:
    std::optional<HostDayState> load(const std::string&, Day) override
    {
        // A busy error has its own wording in the log line, which uses that and not the text
        // passed here.
        throw StorageError::sqlite(SQLITE_BUSY, "database is locked");
    }
    void save(const std::string&, Day, const HostDayState&) override
    {
        throw StorageError::sqlite(SQLITE_BUSY, "database is locked");
    }
};

TEST_F(CircuitBreakerTest, aFailingStoreIsReportedOnceAndTheBreakerWorksFromMemory)
{
    Strings::ScopedLanguage english(UILanguage::en);
    CircuitBreaker breaker(kOpenFor, 3, sleeper, std::make_shared<BrokenStore>(), Calendar::utc(),
                           [this](const std::string& host, FailureReason reason) {
                               stops.push_back({host, reason});
                           });
    LogCapture log;
    // The refusal opens the circuit as usual: a store error does not reach the caller.
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::open(sleeper.now() + 1800s));
    breaker.recordBlock(kHost);
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::stopped(FailureReason::blocked));
    // Three recordings met the failing store, yet the log holds one line, so only the first
    // failure is reported.
    EXPECT_EQ(log.lines(), "Circuit: the hosts' states couldn't be kept in the database (the "
                           "database was busy: try again in a moment): kept in memory for this "
                           "run\n");
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(CircuitBreakerTest, withoutAStoreStatesLiveInMemory)
{
    // Both the store and the stop callback may be left out.
    CircuitBreaker breaker(kOpenFor, 3, sleeper, nullptr, Calendar::utc());
    breaker.recordBlock(kHost);
    EXPECT_EQ(breaker.state(kHost), CircuitState::open(sleeper.now() + 1800s));
}

} // namespace
} // namespace tallisk
