#include "Measurement/SnapshotCollector.h"

#include "StoreAccess/AppStore/AppStoreListing.h"
#include "StoreAccess/ExpectParseError.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/StoreHosts.h"
#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using Answer = LoopbackServer::Answer;
using Outcome = SnapshotCollector::Outcome;

constexpr Day kToday{2026, 3, 2};
const std::string kPlayKey = std::string(StoreHosts::kGooglePlayWeb) + "/listing";
const std::string kPageKey = std::string(StoreHosts::kAppStoreWeb) + "/listing";
const std::string kLookupKey = std::string(StoreHosts::kITunesLookup) + "/listing";

struct RaisedAlert {
    std::string key;
    FailureReason reason;
    Day day;
    bool operator==(const RaisedAlert&) const = default;
};

// The listing road on a virtual clock: loopback store hosts, pacing, retries and in-memory
// circuits, and a probe that answers what `online` says.
struct Road {
    FakeSleeper sleeper;
    std::unique_ptr<LoopbackServer> server = std::make_unique<LoopbackServer>();
    LoopbackTransport transport{*server};
    HostPacer pacer{HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper};
    CircuitBreaker breaker{CircuitBreaker::Seconds{1800.0}, 3, sleeper, nullptr, Calendar::utc()};
    bool online = true;
    Fetcher fetcher{transport, pacer,   RetryPolicy{},
                    breaker,   sleeper, [this](std::stop_token) { return online; }};
    TalliskDatabase db = TalliskDatabase::inMemory();
    std::vector<RaisedAlert> alerts;
    SnapshotCollector collector{
        db, fetcher, [this] { return sleeper.now(); },
        [this](const std::string& key, FailureReason reason, Day day, auto, TalliskDatabase&) {
            alerts.push_back({key, reason, day});
        }};

    void stopForTheDay(const std::string& key)
    {
        for (int i = 0; i < CircuitBreaker::unreadableBeforeStop; ++i)
            breaker.recordUnreadable(key);
    }
};

// -- Google Play

const TrackedApp kPlayApp{1, Store::googlePlay, "com.example.app", "Puddle", true, std::nullopt};
const Market kBrazil = Market::googlePlay("br", "pt-br");

class PlayListing : public ::testing::Test, protected Road {
protected:
    void serve(Answer answer) { server->on("GET", "*", "/store/apps/details", std::move(answer)); }
    Outcome read() { return collector.fetch(kPlayApp, kBrazil, kToday); }
};

TEST_F(PlayListing, readsTheDetailsPageInTheMarketsLanguage)
{
    const auto page = storeFixture("play-details.html");
    serve(Answer::text(page));
    EXPECT_EQ(read(), Outcome::snapshot(PlayDetails::parse(page), PlayDetails::face(page)));

    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].host, StoreHosts::kGooglePlayWeb);
    EXPECT_EQ(requests[0].target, "/store/apps/details?id=com.example.app&hl=pt-BR&gl=BR");
    EXPECT_EQ(requests[0].headers.at("user-agent"), StoreConstants::chromeUA);
}

TEST_F(PlayListing, missingPageIsNotFoundAndNeverStopsTheCircuit)
{
    serve(Answer::withStatus(404));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read(), Outcome::notFound());
    EXPECT_EQ(breaker.state(kPlayKey), CircuitState::closed());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PlayListing, stoppedOrOpenCircuitFailsWithoutWaiting)
{
    serve(Answer::text(storeFixture("play-details.html")));
    breaker.recordBlock(kPlayKey);
    EXPECT_EQ(read(), Outcome::failed());
    stopForTheDay(kPlayKey);
    EXPECT_EQ(read(), Outcome::failed());
    EXPECT_TRUE(server->requests().empty());
    EXPECT_LT(sleeper.elapsed(), 60.0);
}

TEST_F(PlayListing, thirdUnreadablePageStopsTheListingCircuitAndRaisesTheHostAlert)
{
    serve(Answer::text("<html><body>no data here</body></html>"));
    EXPECT_EQ(read(), Outcome::failed());
    EXPECT_EQ(read(), Outcome::failed());
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(read(), Outcome::failed());
    EXPECT_EQ(breaker.state(kPlayKey), CircuitState::stopped(FailureReason::formatChanged));
    EXPECT_EQ(alerts, (std::vector<RaisedAlert>{{kPlayKey, FailureReason::formatChanged, kToday}}));
    // The searches of the same host keep their own circuit.
    EXPECT_EQ(breaker.state(std::string(StoreHosts::kGooglePlayWeb)), CircuitState::closed());
    EXPECT_EQ(read(), Outcome::failed());
    EXPECT_EQ(server->requests().size(), 3u);
}

TEST_F(PlayListing, serverErrorPageFailsWithoutAnUnreadableMark)
{
    serve(Answer::text("<html><title>Error 503 (Server Error)</title></html>"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read(), Outcome::failed());
    EXPECT_EQ(breaker.state(kPlayKey), CircuitState::closed());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PlayListing, lostNetworkIsOffline)
{
    server.reset();
    online = false;
    EXPECT_EQ(read(), Outcome::offline());
}

// -- App Store

const TrackedApp kAppleApp{2, Store::appStore, "1234567890", "Puddle", true, std::nullopt};
const Market kUS = Market::appStore("us", "en");

enum class Source { none, page, lookup, both };

struct AppleCase {
    const char* name;
    std::optional<Answer> page; // none: the page circuit is stopped
    std::optional<Answer> lookup;
    Outcome::Case expected;
    Source source; // what the snapshot is made of
    std::size_t requests;
    int pageMarks = 0; // unreadable marks expected on each listing circuit
    int lookupMarks = 0;
};

void PrintTo(const AppleCase& c, std::ostream* os)
{
    *os << c.name;
}

const Answer kPage = Answer::fixture("StoreAccess/product-page.html");
const Answer kLookup = Answer::fixture("StoreAccess/lookup.json");
const Answer kEmptyLookup = Answer::text(R"({"resultCount":0,"results":[]})");
const Answer kNotJSON = Answer::text("<html>maintenance</html>");

class AppleListing : public ::testing::TestWithParam<AppleCase>, protected Road {
protected:
    // Unreadable marks made so far on a circuit: those still missing before it stops tell.
    int marks(const std::string& key)
    {
        int missing = 0;
        while (breaker.state(key).kind() != CircuitState::Case::stopped) {
            breaker.recordUnreadable(key);
            ++missing;
        }
        return CircuitBreaker::unreadableBeforeStop - missing;
    }
};

TEST_P(AppleListing, mergesPageAndLookupAndTellsAMissingAppFromAFailure)
{
    const auto& c = GetParam();
    if (c.page)
        server->on("GET", "*", "/us/app/id1234567890", *c.page);
    else
        stopForTheDay(kPageKey);
    if (c.lookup)
        server->on("GET", "*", "/lookup", *c.lookup);
    else
        stopForTheDay(kLookupKey);

    const auto outcome = collector.fetch(kAppleApp, kUS, kToday);
    ASSERT_EQ(outcome.kind(), c.expected);
    EXPECT_EQ(server->requests().size(), c.requests);
    if (c.expected == Outcome::Case::snapshot) {
        std::optional<ProductPageReading> page;
        std::optional<LookupReading> lookup;
        if (c.source == Source::page || c.source == Source::both)
            page = AppStoreProductPage::parse(storeFixture("product-page.html"));
        if (c.source == Source::lookup || c.source == Source::both)
            lookup = ITunesLookup::parse(storeFixture("lookup.json")).at("1234567890");
        EXPECT_EQ(outcome,
                  Outcome::snapshot(*AppStoreListing::snapshot(page, lookup),
                                    lookup ? std::optional{lookup->face()} : std::nullopt));
    }
    if (c.page) {
        EXPECT_EQ(marks(kPageKey), c.pageMarks);
    }
    if (c.lookup) {
        EXPECT_EQ(marks(kLookupKey), c.lookupMarks);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppleListing,
    ::testing::Values(
        AppleCase{"bothRead", kPage, kLookup, Outcome::Case::snapshot, Source::both, 2},
        AppleCase{"missingEverywhere", Answer::withStatus(404), kEmptyLookup,
                  Outcome::Case::notFound, Source::none, 2},
        AppleCase{"pageMissingLookupHolds", Answer::withStatus(404), kLookup,
                  Outcome::Case::snapshot, Source::lookup, 2},
        AppleCase{"lookupStopped", kPage, std::nullopt, Outcome::Case::snapshot, Source::page, 1},
        AppleCase{"pageStopped", std::nullopt, kLookup, Outcome::Case::snapshot, Source::lookup, 1},
        AppleCase{"lookupUnreadable", kPage, kNotJSON, Outcome::Case::snapshot, Source::page, 2, 0,
                  1},
        AppleCase{"pageUnreadable", Answer::text("<html></html>"), kLookup, Outcome::Case::snapshot,
                  Source::lookup, 2, 1, 0},
        AppleCase{"pageMissingLookupUnreadable", Answer::withStatus(404), kNotJSON,
                  Outcome::Case::failed, Source::none, 2, 0, 1},
        AppleCase{"pageReadLookupWithoutTheApp", kPage, kEmptyLookup, Outcome::Case::snapshot,
                  Source::page, 2},
        AppleCase{"serverErrorsOnBoth", Answer::withStatus(500), Answer::withStatus(500),
                  Outcome::Case::failed, Source::none, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppleListingNetwork, lostNetworkOnThePageSendsNoLookup)
{
    Road road;
    road.server.reset();
    road.online = false;
    EXPECT_EQ(road.collector.fetch(kAppleApp, kUS, kToday), Outcome::offline());
    ASSERT_FALSE(road.transport.sent().empty());
    for (const auto& request : road.transport.sent())
        EXPECT_EQ(request.host(), StoreHosts::kAppStoreWeb);
}

} // namespace
} // namespace tallisk
