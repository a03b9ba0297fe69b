/*
 * Drives a CircuitBreaker through refusals, unreadable answers, explicit stops and store failures,
 * checking the state it returns, the HostDayState left in the store and the calls made to the stop
 * callback. The fixture owns the virtual clock, the memory store and the list of recorded stops,
 * and breakers from make() share all three, so a test can write the store behind a breaker's back
 * or let two breakers meet in it. Tests move time themselves by advancing the sleeper. The final
 * test needs no breaker: it checks the JSON form of HostDayState in both directions.
 */
#include "StoreAccess/CircuitBreaker.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "StoreAccess/HostDayState.h"
#include "StoreAccess/MemoryCircuitStore.h"
#include "Strings/Language.h"
#include "Support/FakeSleeper.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using namespace std::chrono_literals;

constexpr auto kHost = "search.itunes.apple.com";
// The tests spell this period out again as 1800s, so the two have to change together.
constexpr CircuitBreaker::Seconds kOpenFor{1800.0};

// One call of the stop callback. The defaulted equality lets a test compare the whole list, which
// checks order and count as well as content.
struct StopCall {
    std::string host;
    FailureReason reason;
    bool operator==(const StopCall&) const = default;
};

// The live settings on a virtual clock, with a memory store the test can look into.
class CircuitBreakerTest : public ::testing::Test {
protected:
    // The 3 is the number of openings that stops a host for the day. The callback writes into the
    // fixture, so a breaker made here must not outlive the test.
    CircuitBreaker make(Calendar calendar = Calendar::utc())
    {
        return CircuitBreaker(kOpenFor, 3, sleeper, store, calendar,
                              [this](const std::string& host, FailureReason reason) {
                                  stops.push_back({host, reason});
                              });
    }
    // Asks for the record of the current UTC day, whatever calendar the breaker uses. A missing
    // record reads as a default HostDayState, so compare a field that is not at its default to
    // prove that something was saved.
    HostDayState stored(const std::string& host = kHost)
    {
        return store->load(host, Day::of(sleeper.now(), Calendar::utc())).value_or(HostDayState{});
    }

    FakeSleeper sleeper;
    std::shared_ptr<MemoryCircuitStore> store = std::make_shared<MemoryCircuitStore>();
    std::vector<StopCall> stops;
};

TEST_F(CircuitBreakerTest, firstRefusalOpensTheCircuitForHalfAnHour)
{
    auto breaker = make();
    const auto until = sleeper.now() + 1800s;
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::open(until));
    EXPECT_EQ(stored(), (HostDayState{1, until, std::nullopt, 0}));
    EXPECT_EQ(breaker.state("play.google.com"), CircuitState::closed());

    // The end of an opening is exclusive: after 1799 s the circuit is still open, and at exactly
    // 1800 s it is closed.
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
    // Lets the opening run out before the next refusal. The clock starts at 10:00 UTC, so the
    // three refusals fall on one day and their counts add up.
    sleeper.advance(1800s);
    breaker.recordBlock(kHost);
    sleeper.advance(1800s);
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::stopped(FailureReason::blocked));
    // The third refusal is counted too, but it leaves a stop in place of an end time, hence the
    // empty openUntil.
    EXPECT_EQ(stored(), (HostDayState{3, std::nullopt, FailureReason::blocked, 0}));
    EXPECT_EQ(stops, (std::vector<StopCall>{{kHost, FailureReason::blocked}}));

    // Refusals on a stopped host still raise the count, here to 4, without a second callback.
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::stopped(FailureReason::blocked));
    EXPECT_EQ(stored().openings, 4);
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(CircuitBreakerTest, unreadableAnswersStopTheHostOnlyWhenThreeComeInARow)
{
    auto breaker = make();
    breaker.recordUnreadable(kHost);
    breaker.recordUnreadable(kHost);
    // A readable answer sets the row back to zero. The count goes 1, 2, 0, 1, 2, so four
    // unreadable answers in all do not stop the host; the next one makes 3.
    breaker.recordReadable(kHost);
    breaker.recordUnreadable(kHost);
    EXPECT_EQ(breaker.recordUnreadable(kHost), CircuitState::closed());
    EXPECT_TRUE(stops.empty());

    EXPECT_EQ(breaker.recordUnreadable(kHost), CircuitState::stopped(FailureReason::formatChanged));
    EXPECT_EQ(stops, (std::vector<StopCall>{{kHost, FailureReason::formatChanged}}));

    // A stopped host stays stopped, its count kept as it was.
    breaker.recordReadable(kHost);
    EXPECT_EQ(stored().unreadable, 3);
    // A refusal keeps the reason of an earlier stop, whereas an explicit stop() overwrites it.
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::stopped(FailureReason::formatChanged));
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(CircuitBreakerTest, anExplicitStopReplacesTheReasonButTellsOnlyTheFirstTime)
{
    auto breaker = make();
    breaker.stop(kHost, FailureReason::formatChanged);
    breaker.stop(kHost, FailureReason::blocked);
    EXPECT_EQ(breaker.state(kHost), CircuitState::stopped(FailureReason::blocked));
    EXPECT_EQ(stops, (std::vector<StopCall>{{kHost, FailureReason::formatChanged}}));
}

TEST_F(CircuitBreakerTest, anOpeningLongerThanOnePeriodIsCutBackAndStored)
{
    auto breaker = make();
    const auto today = Day::of(sleeper.now(), Calendar::utc());
    // Two hours is more than this breaker could have set itself. Reading the state cuts the end
    // back to now plus 1800 s and also saves it, so state() can write to the store.
    store->save(kHost, today, HostDayState{1, sleeper.now() + 2h, std::nullopt, 0});
    const auto until = sleeper.now() + 1800s;
    EXPECT_EQ(breaker.state(kHost), CircuitState::open(until));
    EXPECT_EQ(stored().openUntil, until);
}

TEST_F(CircuitBreakerTest, aHostStoppedYesterdayIsClosedFromMidnightOfTheCalendar)
{
    // 10:00 UTC is 11:00 in Paris, whose day ends at 23:00 UTC.
    auto breaker = make(*Calendar::named("Europe/Paris"));
    breaker.stop(kHost, FailureReason::blocked);
    // This reaches 22:59 UTC, or 23:59 in Paris. One minute later the Paris day is over while the
    // UTC day still has an hour to run, so a breaker counting UTC days would fail here.
    sleeper.advance(12h + 59min);
    EXPECT_EQ(breaker.state(kHost), CircuitState::stopped(FailureReason::blocked));
    sleeper.advance(1min);
    EXPECT_EQ(breaker.state(kHost), CircuitState::closed());
}

TEST_F(CircuitBreakerTest, circuitKeysOfOneHostFailApart)
{
    auto breaker = make();
    // The breaker takes the key as a whole, so a key with a path has a circuit of its own beside
    // that of the bare host.
    breaker.stop("play.google.com/suggest", FailureReason::blocked);
    EXPECT_EQ(breaker.state("play.google.com"), CircuitState::closed());
    EXPECT_EQ(breaker.state("play.google.com/suggest"),
              CircuitState::stopped(FailureReason::blocked));
}

TEST_F(CircuitBreakerTest, onStopMayCallBackIntoTheBreaker)
{
    std::optional<CircuitState> seen;
    // The callback needs the breaker's address before the breaker exists, so it captures this
    // pointer, which must be set before the first recording.
    CircuitBreaker* self = nullptr;
    CircuitBreaker breaker(
        kOpenFor, 3, sleeper, store, Calendar::utc(),
        [&](const std::string& host, FailureReason) { seen = self->state(host); });
    self = &breaker;
    breaker.recordUnreadable(kHost);
    breaker.recordUnreadable(kHost);
    breaker.recordUnreadable(kHost);
    EXPECT_EQ(seen, CircuitState::stopped(FailureReason::formatChanged));
}

TEST_F(CircuitBreakerTest, twoBreakersSharingAStoreCountTheirRefusalsTogether)
{
    auto window = make();
    auto agent = make();
    window.recordBlock(kHost);
    agent.recordBlock(kHost);
    // The store gives each breaker the other's refusals: this one has seen only two itself, yet
    // the shared count reaches 3.
    EXPECT_EQ(window.recordBlock(kHost), CircuitState::stopped(FailureReason::blocked));
    EXPECT_EQ(agent.state(kHost), CircuitState::stopped(FailureReason::blocked));
}

TEST_F(CircuitBreakerTest, mergingKeepsTheMostSevereViewOfStoreAndCopy)
{
    auto breaker = make();
    breaker.recordBlock(kHost);
    sleeper.advance(60s);
    // A refusal during an opening counts as another one and moves the end, here 60 s later than
    // before.
    breaker.recordBlock(kHost);
    const auto until = sleeper.now() + 1800s;
    // Another process wrote an older view, with two unreadable answers of its own.
    const auto today = Day::of(sleeper.now(), Calendar::utc());
    store->save(kHost, today, HostDayState{1, sleeper.now() - 10s, std::nullopt, 2});

    // The merge takes the higher openings (2 over 1), the later end and the higher unreadable
    // count (2 over 0). This answer then makes 3 and stops the host.
    EXPECT_EQ(breaker.recordUnreadable(kHost), CircuitState::stopped(FailureReason::formatChanged));
    EXPECT_EQ(stored(), (HostDayState{2, until, FailureReason::formatChanged, 3}));
}

// A database that refuses everything.
class BrokenStore final : public CircuitStore {
public:
    std::optional<HostDayState> load(const std::string&, Day) override
    {
        throw std::runtime_error("locked");
    }
    void save(const std::string&, Day, const HostDayState&) override
    {
        throw std::runtime_error("locked");
    }
};

TEST_F(CircuitBreakerTest, aFailingStoreIsReportedOnceAndTheBreakerWorksFromMemory)
{
    // The message is compared word for word, so its language has to be fixed.
    Strings::ScopedLanguage english(UILanguage::en);
    CircuitBreaker breaker(kOpenFor, 3, sleeper, std::make_shared<BrokenStore>(), Calendar::utc(),
                           [this](const std::string& host, FailureReason reason) {
                               stops.push_back({host, reason});
                           });
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::open(sleeper.now() + 1800s));
    breaker.recordBlock(kHost);
    // The third stop proves that the count goes on in memory although each load and save throws.
    EXPECT_EQ(breaker.recordBlock(kHost), CircuitState::stopped(FailureReason::blocked));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Circuit: the hosts' states couldn't be kept in the database (an unexpected "
              "error): kept in memory for this run\n");
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(CircuitBreakerTest, withoutAStoreStatesLiveInMemory)
{
    CircuitBreaker breaker(kOpenFor, 3, sleeper, nullptr, Calendar::utc());
    breaker.recordBlock(kHost);
    EXPECT_EQ(breaker.state(kHost), CircuitState::open(sleeper.now() + 1800s));
}

// 2026-03-02 10:00:00 UTC, in seconds since 2001-01-01 00:00:00 UTC.
constexpr std::int64_t kStartSeconds = 794'138'400;

TEST(HostDayState, codesAsTheDatabaseKeepsIt)
{
    const auto start = FakeSleeper::defaultStart();
    // Empty optionals are left out of the object, while the two counts are written even when zero.
    EXPECT_EQ(compactJSON(nlohmann::json(HostDayState{})), R"({"openings":0,"unreadable":0})");
    EXPECT_EQ(compactJSON(nlohmann::json(HostDayState{2, start, FailureReason::formatChanged, 1})),
              R"({"openUntil":794138400,"openings":2,"stopped":"formatChanged","unreadable":1})");

    const auto read = [](std::string_view text) { return parseJSON(text).get<HostDayState>(); };
    EXPECT_EQ(read("{}"), HostDayState{});
    EXPECT_EQ(read(R"({"openings":null,"openUntil":null,"stopped":null})"), HostDayState{});
    EXPECT_EQ(read(R"({"openings":2,"openUntil":794138400.5,"stopped":"blocked","unreadable":1})"),
              (HostDayState{2, start + 500ms, FailureReason::blocked, 1}));
    // The database counts seconds from 2001 and system_clock from 1970; 978,307,200 s lie between
    // them.
    EXPECT_EQ(read(R"({"openUntil":794138400})").openUntil,
              std::chrono::system_clock::time_point{} +
                  std::chrono::seconds(kStartSeconds + 978'307'200));
    // Missing or null fields fall back to defaults, but an unknown reason, a count given as text
    // or a value that is not an object is refused.
    EXPECT_THROW(read(R"({"stopped":"gone"})"), DecodingError);
    EXPECT_THROW(read(R"({"openings":"2"})"), DecodingError);
    EXPECT_THROW(read("[]"), DecodingError);
}

} // namespace
} // namespace tallisk
