/*
 * Runs Fetcher calls against a loopback server or a scripted transport and checks the outcome, the
 * requests sent and the waits taken. FetcherRoad wires a transport, a pacer, a circuit breaker and
 * a fetcher to one virtual clock, so backoffs of a minute and openings of half an hour pass
 * without real waiting. The loopback tests stamp each request with that clock, which lets them
 * compare arrival times with the waits. The scripted tests feed transport errors and count sends
 * and probe calls, to show when a failure is blamed on the network and when on the host.
 */
#include "StoreAccess/Fetching/Fetcher.h"

#include "StoreAccess/Transport/URLError.h"
#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <variant>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using Answer = LoopbackServer::Answer;
using Patience = Fetcher::Patience;
using namespace std::chrono_literals;

// Has to match the host in kSearch: a fetch without a key of its own is counted on the host of its
// address.
constexpr auto kSearchHost = "search.itunes.apple.com";
const HTTPRequest kSearch{
    "https://search.itunes.apple.com/WebObjects/MZStore.woa/wa/search?term=a"};

struct FetcherStopCall {
    std::string host;
    FailureReason reason;
    bool operator==(const FetcherStopCall&) const = default;
};

// Strips the duration type so that waits can be compared with plain lists such as {2, 5, 15, 60}.
// The comparison is exact, which suits waits of whole seconds.
std::vector<double> seconds(const std::vector<FakeSleeper::Seconds>& waits)
{
    std::vector<double> result;
    for (const auto wait : waits)
        result.push_back(wait.count());
    return result;
}

// The live settings (1 s pacing with 0.4 s of jitter, 30-minute openings, three a day) on a
// virtual clock.
struct FetcherRoad {
    // The breaker gets no store, so each road starts with closed circuits and keeps its states to
    // itself. Its callback captures this object, so a road must stay where it was built and not be
    // copied or moved.
    explicit FetcherRoad(HTTPTransport& transport, FakeSleeper& sleeper, Fetcher::Probe probe = {},
                         std::int64_t maxOpenings = 3)
        : pacer(HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper),
          breaker(CircuitBreaker::Seconds{1800.0}, maxOpenings, sleeper, nullptr, Calendar::utc(),
                  [this](const std::string& host, FailureReason reason) {
                      stops.push_back({host, reason});
                  }),
          fetcher(transport, pacer, RetryPolicy{}, breaker, sleeper, std::move(probe))
    {
    }

    // The order of the members matters. The list comes first because the breaker's callback writes
    // to it, and the fetcher last because it is built from the pacer and the breaker and works
    // with these same objects.
    std::vector<FetcherStopCall> stops;
    HostPacer pacer;
    CircuitBreaker breaker;
    Fetcher fetcher;
};

class FetcherLoopback : public ::testing::Test {
protected:
    FetcherLoopback()
    {
        // Requests are stamped with virtual time, so arrival times can be checked exactly,
        // whatever the real speed of the loopback exchange.
        server.setClock([this] { return sleeper.now(); });
    }

    // Arrival times in seconds after the clock's start, in the order the server lists its
    // requests. A first request sent without waiting gives 0.
    std::vector<double> arrivals()
    {
        std::vector<double> result;
        for (const auto& request : server.requests())
            result.push_back(
                std::chrono::duration<double>(request.clockTime - FakeSleeper::defaultStart())
                    .count());
        return result;
    }

    FakeSleeper sleeper; // first: the server's clock reads it until the server stops
    LoopbackServer server;
    LoopbackTransport transport{server};
    // Built last because it uses both the transport and the clock, and so it is also destroyed
    // before them.
    FetcherRoad road{transport, sleeper};
};

TEST_F(FetcherLoopback, requestsToOneHostArriveSpacedAndOtherHostsAreNotDelayed)
{
    server.on("GET", "*", "/WebObjects/MZStore.woa/wa/search", Answer::text("results"));
    server.on("GET", "play.google.com", "/store/search", Answer::text("play"));

    for (int i = 0; i < 3; ++i) {
        const auto outcome = road.fetcher.fetch(kSearch, std::nullopt, Patience::measure);
        ASSERT_EQ(outcome.kind(), FetchOutcome::Case::ok) << outcome;
        EXPECT_EQ(outcome.response()->body, "results");
    }
    // Taken after the three searches, so that a wait added by the request to the other host would
    // show.
    const auto waitsBefore = sleeper.sleeps().size();
    EXPECT_EQ(road.fetcher
                  .fetch(HTTPRequest("https://play.google.com/store/search?q=a"), std::nullopt,
                         Patience::background)
                  .kind(),
              FetchOutcome::Case::ok);
    EXPECT_EQ(sleeper.sleeps().size(), waitsBefore);

    const auto at = arrivals();
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at[0], 0.0);
    for (int i = 1; i < 3; ++i) {
        // The gap is the 1 s interval plus a jitter from 0 up to, but not including, 0.4 s.
        EXPECT_GE(at[i] - at[i - 1], 1.0);
        EXPECT_LT(at[i] - at[i - 1], 1.4);
    }
    // Pacing is kept for each host apart: the first request to the other host arrives at the same
    // virtual instant as the third search.
    EXPECT_EQ(at[3], at[2]);
}

// One row of the backoff table. The waits also fix the number of requests: one for the first try
// and one after each wait.
struct BackoffCase {
    const char* name;
    Patience patience;
    bool interactive;
    std::vector<double> waits;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const BackoffCase& c, std::ostream* os)
{
    *os << c.name;
}

class FetcherBackoff : public FetcherLoopback, public ::testing::WithParamInterface<BackoffCase> {};

TEST_P(FetcherBackoff, serverErrorsAreRetriedByTheBackoffTable)
{
    const auto& c = GetParam();
    // Each try gets a 503, so the call ends only when its patience has no waits left.
    server.on("GET", "*", "/WebObjects/MZStore.woa/wa/search", Answer::withStatus(503));
    const auto outcome =
        road.fetcher.fetch(kSearch, std::nullopt, c.patience, {std::stop_token{}, c.interactive});
    EXPECT_EQ(outcome, FetchOutcome::failed(FailureReason::transient));
    EXPECT_EQ(seconds(sleeper.sleeps()), c.waits);

    // Each retry arrives at the sum of the waits before it: 2, 5, 15 and 60 give arrivals at 0, 2,
    // 7, 22 and 82. The exact match also shows that pacing adds nothing here, as the shortest
    // backoff of 2 s is longer than the widest pacing gap, which stays under 1.4 s.
    std::vector<double> expectedArrivals{0.0};
    for (const auto wait : c.waits)
        expectedArrivals.push_back(expectedArrivals.back() + wait);
    EXPECT_EQ(arrivals(), expectedArrivals);
}

// Measuring takes four retries, background work one and a single try none. A measuring call made
// for the user is cut to one retry, like background work. The names become part of the test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FetcherBackoff,
    ::testing::Values(BackoffCase{"rankSearch", Patience::measure, false, {2, 5, 15, 60}},
                      BackoffCase{"background", Patience::background, false, {2}},
                      BackoffCase{"once", Patience::once, false, {}},
                      BackoffCase{"rankSearchOfTheUser", Patience::measure, true, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FetcherLoopback, aServerErrorFollowedByAnAnswerIsOk)
{
    // The answers are served in order, so the single retry of a background call is just enough to
    // reach the second.
    server.on("GET", "*", "/WebObjects/MZStore.woa/wa/search",
              {Answer::withStatus(502), Answer::text("late")});
    const auto outcome = road.fetcher.fetch(kSearch, std::nullopt, Patience::background);
    ASSERT_EQ(outcome.kind(), FetchOutcome::Case::ok);
    EXPECT_EQ(outcome.response()->body, "late");
}

// A caller that reads refusals itself gets the 4xx answer; refusals that open the circuit and
// server errors keep their usual road.
TEST_F(FetcherLoopback, aCallerReadingRefusalsGetsClientErrorsAsAnswers)
{
    // Each of the three fetches below must use up exactly one answer. A retry of the 400 or the
    // 401 would shift the list and give a later call the wrong status.
    server.on(
        "GET", "*", "/WebObjects/MZStore.woa/wa/search",
        {Answer::text("no such country", 400), Answer::withStatus(401), Answer::withStatus(429)});
    // The flag is set on a copy, so kSearch stays the plain request for the call in the middle.
    auto reading = kSearch;
    reading.clientErrorsAsAnswers = true;
    const auto refused = road.fetcher.fetch(reading, std::nullopt, Patience::background);
    ASSERT_EQ(refused.kind(), FetchOutcome::Case::ok);
    EXPECT_EQ(refused.response()->status, 400);
    EXPECT_EQ(refused.response()->body, "no such country");
    // Without the flag a 401 is a failure, but no refusal that opens the circuit: the next call is
    // still sent and meets the 429.
    EXPECT_EQ(road.fetcher.fetch(kSearch, std::nullopt, Patience::background),
              FetchOutcome::failed(FailureReason::invalidResponse));
    EXPECT_EQ(road.fetcher.fetch(reading, std::nullopt, Patience::background),
              FetchOutcome::failed(FailureReason::blocked));
}

TEST_F(FetcherLoopback, aPatientCallWaitsOutAnOpenCircuitAndSendsAgain)
{
    server.on("GET", "*", "/WebObjects/MZStore.woa/wa/search",
              {Answer::withStatus(429), Answer::text("ok")});
    EXPECT_EQ(road.fetcher.fetch(kSearch, std::nullopt, Patience::measure).kind(),
              FetchOutcome::Case::ok);
    // The only wait is for the opening to end. By then the pacing interval is long over, so
    // nothing is added to the 1800 s.
    EXPECT_EQ(seconds(sleeper.sleeps()), std::vector<double>{1800});
    EXPECT_EQ(arrivals(), (std::vector<double>{0, 1800}));
}

TEST_F(FetcherLoopback, refusalsOpenTheCircuitAndTheThirdStopsTheHostForTheDay)
{
    server.on("GET", "*", "/WebObjects/MZStore.woa/wa/search", Answer::withStatus(429));
    EXPECT_EQ(road.fetcher.fetch(kSearch, std::nullopt, Patience::measure),
              FetchOutcome::failed(FailureReason::blocked));
    // The call waits out the first two openings. The third refusal stops the host, so there is no
    // third wait and the call returns at 3600 s.
    EXPECT_EQ(arrivals(), (std::vector<double>{0, 1800, 3600}));
    EXPECT_EQ(road.stops, (std::vector<FetcherStopCall>{{kSearchHost, FailureReason::blocked}}));

    // Stopped for the rest of the day: nothing is sent, nothing waited for.
    const auto waits = sleeper.sleeps().size();
    EXPECT_EQ(road.fetcher.fetch(kSearch, std::nullopt, Patience::measure),
              FetchOutcome::failed(FailureReason::blocked));
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(sleeper.sleeps().size(), waits);

    // A stop holds for the calendar day. The clock stands at 11:00 UTC, and a day later the
    // breaker counts afresh.
    sleeper.advance(24h);
    EXPECT_EQ(road.breaker.state(kSearchHost), CircuitState::closed());
}

TEST_F(FetcherLoopback, anImpatientCallGivesUpOnTheFirstRefusal)
{
    server.on("GET", "*", "/WebObjects/MZStore.woa/wa/search", Answer::withStatus(403));
    // A 403 opens the circuit just as a 429 does. Background patience does not wait for an opening
    // to end, so the call fails after one request.
    EXPECT_EQ(road.fetcher.fetch(kSearch, std::nullopt, Patience::background),
              FetchOutcome::failed(FailureReason::blocked));
    EXPECT_EQ(road.breaker.state(kSearchHost), CircuitState::open(sleeper.now() + 1800s));
    // Even with measuring patience, a call made for a user action does not sit out half an hour.
    // It finds the circuit open and fails without sending, so the request count below stays at 1.
    EXPECT_EQ(
        road.fetcher.fetch(kSearch, std::nullopt, Patience::measure, FetchScope::userAction()),
        FetchOutcome::failed(FailureReason::blocked));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(road.stops.empty());
}

TEST_F(FetcherLoopback, aCallEndsAtItsThirdRefusalEvenWhenTheHostMayGoOn)
{
    // Ten openings a day keep the breaker from stopping the host, so the end after three requests
    // must come from the fetcher's own limit on refusals per call.
    FetcherRoad lenient(transport, sleeper, {}, 10);
    server.on("GET", "*", "/WebObjects/MZStore.woa/wa/search", Answer::withStatus(429));
    EXPECT_EQ(lenient.fetcher.fetch(kSearch, std::nullopt, Patience::measure),
              FetchOutcome::failed(FailureReason::blocked));
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(lenient.breaker.state(kSearchHost).kind(), CircuitState::Case::open);
}

TEST_F(FetcherLoopback, threeUnreadableAnswersStopTheCircuitTheyWereCountedOn)
{
    server.on("GET", "play.google.com", "/complete/search", Answer::text("[]"));
    server.on("GET", "play.google.com", "/store/search", Answer::text("page"));
    const HTTPRequest suggest("https://play.google.com/complete/search?q=a");
    const std::string key = "play.google.com/suggest";

    // Two unreadable answers are put on the record first, one short of a stop.
    for (int i = 0; i < 2; ++i)
        road.fetcher.breaker().recordUnreadable(key);
    // A 200 does not clear the count. The fetcher does not judge the body, and whoever parses it
    // reports it as readable or not. The next unreadable answer therefore makes the third in the
    // row.
    EXPECT_EQ(road.fetcher.fetch(suggest, key, Patience::background).kind(),
              FetchOutcome::Case::ok);
    EXPECT_EQ(road.fetcher.breaker().recordUnreadable(key),
              CircuitState::stopped(FailureReason::formatChanged));
    EXPECT_EQ(road.stops, (std::vector<FetcherStopCall>{{key, FailureReason::formatChanged}}));

    EXPECT_EQ(road.fetcher.fetch(suggest, key, Patience::background),
              FetchOutcome::failed(FailureReason::formatChanged));
    // This request has no key, so it runs on the circuit of the bare host, which the stop on the
    // suggest key leaves closed.
    EXPECT_EQ(road.fetcher
                  .fetch(HTTPRequest("https://play.google.com/store/search?q=a"), std::nullopt,
                         Patience::measure)
                  .kind(),
              FetchOutcome::Case::ok);
    // One suggestion and one store page. The suggestion asked for after the stop never reached the
    // server.
    EXPECT_EQ(server.requests().size(), 2u);
}

// Answers with scripted statuses or transport errors, in order; the last one repeats.
class ScriptedTransport final : public HTTPTransport {
public:
    using Step = std::variant<int, URLError::Case>;
    // The script needs at least one step, because send() takes the last index from its size minus
    // one.
    explicit ScriptedTransport(std::vector<Step> script) : m_script(std::move(script)) {}

    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        std::lock_guard lock(m_mutex);
        // The index stops at the last step: with the script {502, 200} the sends give 502, 200,
        // 200 and so on.
        const auto step = m_script[std::min(m_sends, m_script.size() - 1)];
        // Counted before the throw, so a send that ends in a transport error is included in
        // sends().
        m_sends += 1;
        if (const auto* error = std::get_if<URLError::Case>(&step)) throw URLError(*error);
        return HTTPResponse(std::get<int>(step), {}, "body");
    }

    std::size_t sends() const
    {
        std::lock_guard lock(m_mutex);
        return m_sends;
    }

private:
    // Mutable so that the const sends() can take the lock as well.
    mutable std::mutex m_mutex;
    std::vector<Step> m_script;
    std::size_t m_sends = 0;
};

// What the connectivity probe answers. With absent, the fetcher is given no probe at all, which is
// a different case from one that says offline.
enum class ProbeSays { absent, online, offline };

// One script with everything the call should leave behind. The sends, probe calls and waits are
// exact, so an extra retry or a second question to the probe fails the case.
struct FetcherErrorCase {
    const char* name;
    std::vector<ScriptedTransport::Step> script;
    Patience patience;
    ProbeSays probe;
    FetchOutcome expected;
    std::size_t sends;
    int probes;
    std::vector<double> waits;
};

void PrintTo(const FetcherErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class FetcherErrors : public ::testing::TestWithParam<FetcherErrorCase> {};

TEST_P(FetcherErrors, tellTheNetworkFromTheHost)
{
    const auto& c = GetParam();
    FakeSleeper sleeper;
    ScriptedTransport transport(c.script);
    int probes = 0;
    Fetcher::Probe probe;
    // For an absent probe the function stays empty, and that is how the fetcher is told that there
    // is nobody to ask.
    if (c.probe != ProbeSays::absent)
        probe = [&](std::stop_token) {
            // Counts the calls as well as answering them, since the fetcher should ask at most
            // once in a call.
            probes += 1;
            return c.probe == ProbeSays::online;
        };
    FetcherRoad road(transport, sleeper, probe);
    EXPECT_EQ(road.fetcher.fetch(kSearch, std::nullopt, c.patience), c.expected);
    EXPECT_EQ(transport.sends(), c.sends);
    EXPECT_EQ(probes, c.probes);
    EXPECT_EQ(seconds(sleeper.sleeps()), c.waits);
}

using E = URLError::Case;
// The outcome both of a call that has used up its retries and of a call that was cancelled.
const auto kTransient = FetchOutcome::failed(FailureReason::transient);

// When the retries of an impatient call run out, or a patient one fails to reach the host twice,
// the probe is asked. No probe or a "no" means offline. A "yes" blames the host: the patient call
// goes on through the table without asking again, waiting 2, 5 and 15 s before its fourth send
// succeeds, while the impatient one ends as transient. A missing connection means offline at once,
// without the probe. A 404 and a cancelled exchange are not retried. Other transport errors use
// all four waits, which makes five sends.
INSTANTIATE_TEST_SUITE_P(
    Cases, FetcherErrors,
    ::testing::Values(FetcherErrorCase{"unreachableTwiceWithoutProbe",
                                       {E::timedOut, E::cannotFindHost},
                                       Patience::measure,
                                       ProbeSays::absent,
                                       FetchOutcome::offline(),
                                       2,
                                       0,
                                       {2}},
                      FetcherErrorCase{"unreachableTwiceAndProbeOffline",
                                       {E::timedOut, E::cannotFindHost},
                                       Patience::measure,
                                       ProbeSays::offline,
                                       FetchOutcome::offline(),
                                       2,
                                       1,
                                       {2}},
                      FetcherErrorCase{
                          "probeOnlineIsAskedOncePerCall",
                          {E::timedOut, E::cannotFindHost, E::cannotConnectToHost, 200},
                          Patience::measure,
                          ProbeSays::online,
                          FetchOutcome::ok(HTTPResponse(200, {}, "body")),
                          4,
                          1,
                          {2, 5, 15}},
                      FetcherErrorCase{"notConnectedIsOfflineAtOnce",
                                       {E::notConnectedToInternet},
                                       Patience::measure,
                                       ProbeSays::online,
                                       FetchOutcome::offline(),
                                       1,
                                       0,
                                       {}},
                      FetcherErrorCase{"notFoundIsNotRetried",
                                       {404},
                                       Patience::measure,
                                       ProbeSays::online,
                                       FetchOutcome::failed(FailureReason::invalidResponse),
                                       1,
                                       0,
                                       {}},
                      FetcherErrorCase{"cancelledExchange",
                                       {E::cancelled},
                                       Patience::measure,
                                       ProbeSays::online,
                                       kTransient,
                                       1,
                                       0,
                                       {}},
                      FetcherErrorCase{"impatientUnreachableHost",
                                       {E::timedOut},
                                       Patience::background,
                                       ProbeSays::online,
                                       kTransient,
                                       2,
                                       1,
                                       {2}},
                      FetcherErrorCase{"otherErrorsUseTheWholeTable",
                                       {E::badServerResponse},
                                       Patience::measure,
                                       ProbeSays::absent,
                                       kTransient,
                                       5,
                                       0,
                                       {2, 5, 15, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FetcherCancellation, aStoppedChainSendsNothingMore)
{
    FakeSleeper sleeper;
    ScriptedTransport transport({503});
    FetcherRoad road(transport, sleeper);

    std::stop_source stopped;
    // The stop is requested before the call starts, so not even a first request may go out.
    stopped.request_stop();
    EXPECT_EQ(road.fetcher.fetch(kSearch, std::nullopt, Patience::measure, {stopped.get_token()}),
              kTransient);
    EXPECT_EQ(transport.sends(), 0u);

    std::stop_source duringBackoff;
    // The hook runs when the fetcher sleeps, so the stop arrives in the first backoff, after the
    // 503. The call must notice it there and not send again.
    sleeper.setOnSleep([&](FakeSleeper::Seconds) { duringBackoff.request_stop(); });
    EXPECT_EQ(
        road.fetcher.fetch(kSearch, std::nullopt, Patience::measure, {duringBackoff.get_token()}),
        kTransient);
    // The total over both calls: none from the first and one from the second.
    EXPECT_EQ(transport.sends(), 1u);
}

TEST(FetcherCancellation, aStopDuringAnOpenWaitEndsTheCall)
{
    FakeSleeper sleeper;
    ScriptedTransport transport({429});
    FetcherRoad road(transport, sleeper);
    std::stop_source source;
    // After a 429 a patient call sleeps until the opening ends, so the stop falls into that wait
    // and not into a backoff.
    sleeper.setOnSleep([&](FakeSleeper::Seconds) { source.request_stop(); });
    // The call ends as transient and not as blocked: it was broken off by its caller, although a
    // refusal came before.
    EXPECT_EQ(road.fetcher.fetch(kSearch, std::nullopt, Patience::measure, {source.get_token()}),
              kTransient);
    EXPECT_EQ(transport.sends(), 1u);
}

TEST(FetcherKeys, anAddressWithoutHostUsesTheEmptyKey)
{
    FakeSleeper sleeper;
    ScriptedTransport transport({429});
    FetcherRoad road(transport, sleeper);
    // A file address has no host part. With no key passed either, the refusal is still recorded,
    // and the breaker keeps a circuit for it as for any other key.
    const HTTPRequest hostless("file:///search");
    ASSERT_EQ(hostless.host(), "");
    EXPECT_EQ(road.fetcher.fetch(hostless, std::nullopt, Patience::background),
              FetchOutcome::failed(FailureReason::blocked));
    EXPECT_EQ(road.breaker.state("").kind(), CircuitState::Case::open);
}

} // namespace
} // namespace tallisk
