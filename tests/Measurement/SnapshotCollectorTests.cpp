/*
 * Checks how store listings are fetched, saved, compared with earlier ones and turned into alerts,
 * using a loopback server in place of the stores and a clock that tests control. The first half
 * asks for one listing at a time and looks at the outcome, the requests sent and the state of the
 * circuit breaker. The second half runs whole collections over tracked apps: each listing is read
 * per market, stored for the day and compared with an earlier snapshot, and alerts are raised from
 * what was gathered. Both halves build the same chain of transport, pacer, breaker, fetcher and
 * collector.
 */
#include "Measurement/SnapshotCollector.h"

#include "Base/CancellationError.h"
#include "Measurement/RivalAlerts.h"
#include "Records/Alert.h"
#include "Records/Experiment.h"
#include "Records/IconPrint.h"
#include "Records/ListingHash.h"
#include "Strings/RivalChanges.h"
#include "Strings/TextHelpers.h"

#include "StoreAccess/AppStore/AppStoreListing.h"
#include "StoreAccess/ExpectParseError.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/StoreHosts.h"
#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using Answer = LoopbackServer::Answer;
using Outcome = SnapshotCollector::Outcome;

constexpr Day kSnapshotCollectorToday{2026, 3, 2};
// Listings use keys of their own, the host plus "/listing", so unreadable listing pages stop
// listing reads and leave searches on the same host running.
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
struct SnapshotCollectorRoad {
    // The order of the members matters, as they are built from top to bottom: pacer and breaker
    // take the sleeper, the fetcher takes transport, pacer and breaker, and the collector takes
    // the database and the fetcher. Sharing one sleeper lets waits pass in virtual time.
    FakeSleeper sleeper;
    // Held by pointer so that a test can take the store hosts away by resetting it.
    std::unique_ptr<LoopbackServer> server = std::make_unique<LoopbackServer>();
    LoopbackTransport transport{*server};
    HostPacer pacer{HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper};
    CircuitBreaker breaker{CircuitBreaker::Seconds{1800.0}, 3, sleeper, nullptr, Calendar::utc()};
    // The probe reads this at the time of the call, so a test can change it after the fetcher is
    // built.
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
        // Adds as many unreadable marks as the limit asks for, which stops a fresh circuit without
        // sending a request.
        for (int i = 0; i < CircuitBreaker::unreadableBeforeStop; ++i)
            breaker.recordUnreadable(key);
    }
};

// -- Google Play

const TrackedApp kPlayApp{1, Store::googlePlay, "com.example.app", "Puddle", true, std::nullopt};
const Market kBrazil = Market::googlePlay("br", "pt-br");

// The leading colons are needed: tallisk has a testing namespace of its own, which would hide
// GoogleTest's.
class PlayListing : public ::testing::Test, protected SnapshotCollectorRoad {
protected:
    void serve(Answer answer) { server->on("GET", "*", "/store/apps/details", std::move(answer)); }
    Outcome read() { return collector.fetch(kPlayApp, kBrazil, kSnapshotCollectorToday); }
};

TEST_F(PlayListing, readsTheDetailsPageInTheMarketsLanguage)
{
    const auto page = storeFixture("play-details.html");
    serve(Answer::text(page));
    // The expected value comes from the same parsers, so this covers the way from request to
    // outcome and not the parsing itself.
    EXPECT_EQ(read(), Outcome::snapshot(PlayDetails::parse(page), PlayDetails::face(page)));

    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].host, StoreHosts::kGooglePlayWeb);
    // The market holds br and pt-br; the address needs BR and pt-BR, with the language part left
    // in lower case.
    EXPECT_EQ(requests[0].target, "/store/apps/details?id=com.example.app&hl=pt-BR&gl=BR");
    EXPECT_EQ(requests[0].headers.at("user-agent"), StoreConstants::chromeUA);
}

TEST_F(PlayListing, missingPageIsNotFoundAndNeverStopsTheCircuit)
{
    serve(Answer::withStatus(404));
    // Four reads are one more than the three unreadable marks that stop a circuit, so a 404
    // counted as a mark would show.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read(), Outcome::notFound());
    EXPECT_EQ(breaker.state(kPlayKey), CircuitState::closed());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PlayListing, stoppedOrOpenCircuitFailsWithoutWaiting)
{
    serve(Answer::text(storeFixture("play-details.html")));
    // The block opens the circuit, and the marks further down stop it. Either way the read must
    // come back without a request; sitting out the breaker's 1800 seconds would break the limit of
    // 60 on the virtual clock.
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
    // The first two failures announce nothing; the third stops the circuit and raises the one
    // alert. The fourth read below fails without reaching the server, so the count stays at 3.
    EXPECT_EQ(read(), Outcome::failed());
    EXPECT_EQ(read(), Outcome::failed());
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(read(), Outcome::failed());
    EXPECT_EQ(breaker.state(kPlayKey), CircuitState::stopped(FailureReason::formatChanged));
    EXPECT_EQ(alerts, (std::vector<RaisedAlert>{
                          {kPlayKey, FailureReason::formatChanged, kSnapshotCollectorToday}}));
    // The searches of the same host keep their own circuit.
    EXPECT_EQ(breaker.state(std::string(StoreHosts::kGooglePlayWeb)), CircuitState::closed());
    EXPECT_EQ(read(), Outcome::failed());
    EXPECT_EQ(server->requests().size(), 3u);
}

TEST_F(PlayListing, serverErrorPageFailsWithoutAnUnreadableMark)
{
    // The error shows in the page's title. Taking such a page for a changed format would stop the
    // circuit at the third read, although the listing format is the same as before.
    serve(Answer::text("<html><title>Error 503 (Server Error)</title></html>"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read(), Outcome::failed());
    EXPECT_EQ(breaker.state(kPlayKey), CircuitState::closed());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PlayListing, lostNetworkIsOffline)
{
    // Both lines are needed: the missing server makes the request fail, and the probe's answer
    // turns that failure into offline instead of failed.
    server.reset();
    online = false;
    EXPECT_EQ(read(), Outcome::offline());
}

// -- App Store

const TrackedApp kAppleApp{2, Store::appStore, "1234567890", "Puddle", true, std::nullopt};
const Market kSnapshotCollectorUS = Market::appStore("us", "en");

enum class Source { none, page, lookup, both };

struct AppleCase {
    const char* name;
    std::optional<Answer> page; // none: the page circuit is stopped
    // none: the lookup circuit is stopped
    std::optional<Answer> lookup;
    Outcome::Case expected;
    Source source; // what the snapshot is made of
    // Requests that reach the server, with retries counted.
    std::size_t requests;
    int pageMarks = 0; // unreadable marks expected on each listing circuit
    int lookupMarks = 0;
};

// GoogleTest calls this to print a parameter; without it a failing case would appear as raw bytes.
void PrintTo(const AppleCase& c, std::ostream* os)
{
    *os << c.name;
}

const Answer kPage = Answer::fixture("StoreAccess/product-page.html");
const Answer kLookup = Answer::fixture("StoreAccess/lookup.json");
// This answer and the next mean different things: valid JSON with no results says the store
// doesn't have the app, while text that isn't JSON says nothing about the app and earns an
// unreadable mark.
const Answer kEmptyLookup = Answer::text(R"({"resultCount":0,"results":[]})");
const Answer kNotJSON = Answer::text("<html>maintenance</html>");

class AppleListing : public ::testing::TestWithParam<AppleCase>, protected SnapshotCollectorRoad {
protected:
    // Unreadable marks made so far on a circuit: those still missing before it stops tell.
    int marks(const std::string& key)
    {
        // Counts by using up the circuit: it adds marks until the circuit stops and subtracts them
        // from the limit. With a limit of 3 and one mark made, two more stop it, and 3 - 2 = 1.
        // The circuit is stopped afterwards, so this has to come after the read under test. A
        // circuit stopped beforehand would give 3, which is why the test asks about served sources
        // alone.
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

    const auto outcome = collector.fetch(kAppleApp, kSnapshotCollectorUS, kSnapshotCollectorToday);
    ASSERT_EQ(outcome.kind(), c.expected);
    EXPECT_EQ(server->requests().size(), c.requests);
    if (c.expected == Outcome::Case::snapshot) {
        std::optional<ProductPageReading> page;
        std::optional<LookupReading> lookup;
        if (c.source == Source::page || c.source == Source::both)
            page = AppStoreProductPage::parse(storeFixture("product-page.html"));
        if (c.source == Source::lookup || c.source == Source::both)
            lookup = ITunesLookup::parse(storeFixture("lookup.json")).at("1234567890");
        // The face comes from the lookup, so a snapshot made of the page alone has none.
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

// An app counts as missing when both sources say so. A 404 page with an unreadable lookup is a
// failure, since the lookup might still have held the app. One readable source is enough for a
// snapshot, and a lookup without the app doesn't undo a page that was read. With a 500 on both,
// each source is asked twice, which gives the 4 requests. Marks left out are 0.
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
    SnapshotCollectorRoad road;
    road.server.reset();
    road.online = false;
    EXPECT_EQ(road.collector.fetch(kAppleApp, kSnapshotCollectorUS, kSnapshotCollectorToday),
              Outcome::offline());
    // Without this check the loop would pass on an empty list. The page may be tried more than
    // once, so the hosts are compared and not the number of requests.
    ASSERT_FALSE(road.transport.sent().empty());
    for (const auto& request : road.transport.sent())
        EXPECT_EQ(request.host(), StoreHosts::kAppStoreWeb);
}

// -- Collections on the run kit: a real database file, the listing road on the run's clock.

using Listings = ListingCollector::Listings;
using testing::RunKit;

const std::string kRival = "1234567890"; // the app of the App Store fixtures
const Market kFrance = Market::appStore("fr", "fr");

// The snapshot the App Store fixtures make of the rival, as the collector stores it.
ListingSnapshot rivalListing()
{
    const auto lookup = ITunesLookup::parse(storeFixture("lookup.json")).at(kRival);
    auto listing = *AppStoreListing::snapshot(
        AppStoreProductPage::parse(storeFixture("product-page.html")), lookup);
    // The stored listing takes its icon from the lookup's face, so the expected one must as well.
    listing.fields[ListingField::icon] = *lookup.face().icon;
    return listing;
}

// The run kit's clock drives the pacing, the circuits and the times written to the database, so
// they can't drift apart.
struct Collection : RunKit {
    LoopbackServer server;
    LoopbackTransport transport{server};
    HostPacer pacer{HostPacer::defaultInterval, HostPacer::defaultJitter, clock};
    CircuitBreaker breaker{CircuitBreaker::Seconds{1800.0}, 3, clock, nullptr, Calendar::utc()};
    bool online = true;
    Fetcher fetcher{transport, pacer, RetryPolicy{},
                    breaker,   clock, [this](std::stop_token) { return online; }};
    SnapshotCollector collector{db, fetcher, [this] { return clock.now(); }, nullptr};

    // An own Google Play app tracked in Brazil on two phrases, and a followed App Store rival
    // tracked in France and the United States.
    TrackedApp own = scenario.ownApp(Store::googlePlay, "com.example.app", "Puddle");
    TrackedApp rival = scenario.app(Store::appStore, kRival, "Inkwell: Daily Journal");

    Collection()
    {
        scenario.track(own, scenario.phrase("journal", kBrazil), kSnapshotCollectorToday);
        scenario.track(own, scenario.phrase("diary", kBrazil), kSnapshotCollectorToday.adding(-3));
        scenario.track(rival, scenario.phrase("journal", kSnapshotCollectorUS),
                       kSnapshotCollectorToday);
        scenario.track(rival, scenario.phrase("journal", kFrance),
                       kSnapshotCollectorToday.adding(-1));
        server.on("GET", "*", "/store/apps/details",
                  Answer::fixture("StoreAccess/play-details.html"));
        server.on("GET", "*", "/lookup", kLookup);
        // These are the defaults; a test that calls on() again for a path replaces the answer.
        for (const auto* country : {"us", "fr", "de"})
            server.on("GET", "*", "/" + std::string(country) + "/app/id" + kRival, kPage);
    }

    CollectReport collect(Listings of, Day day = kSnapshotCollectorToday)
    {
        return collector.collect(day, of, std::nullopt, {});
    }
    std::vector<std::string> paths() const
    {
        std::vector<std::string> paths;
        // The path leaves out the query, so the lookups for both countries read "/lookup".
        for (const auto& request : server.requests())
            paths.push_back(request.path);
        return paths;
    }
    std::vector<Alert> alerts(AlertKind kind, Day day = kSnapshotCollectorToday) const
    {
        std::vector<Alert> found;
        for (const auto& alert : db.alerts(day))
            if (alert.kind == kind) found.push_back(alert);
        return found;
    }
};

TEST(SnapshotCollection, readsOwnAppsThenOthersOncePerMarketAndNotAgainTheSameDay)
{
    Collection kit;
    // Neither this app nor the next may be read: "draft-1" isn't a numeric App Store id, and the
    // other is tracked from tomorrow. They must not count as failed either, as the reports are
    // compared whole.
    const auto planned = kit.scenario.ownApp(Store::appStore, "draft-1", "Planned");
    kit.scenario.track(planned, kit.scenario.phrase("journal", kSnapshotCollectorUS),
                       kSnapshotCollectorToday);
    const auto later = kit.scenario.app(Store::googlePlay, "com.later.app", "Later");
    kit.scenario.track(later, kit.scenario.phrase("journal", kBrazil),
                       kSnapshotCollectorToday.adding(1));

    CollectReport yours;
    yours.saved = 1;
    yours.savedBy = {{Store::googlePlay, 1}};
    yours.answeredBy = {{Store::googlePlay, 1}};
    EXPECT_EQ(kit.collect(Listings::yours), yours);
    EXPECT_EQ(kit.paths(), std::vector<std::string>{"/store/apps/details"});
    EXPECT_NE(kit.server.requests()[0].target.find("gl=BR"), std::string::npos);

    CollectReport others;
    others.saved = 2;
    others.savedBy = {{Store::appStore, 2}};
    others.answeredBy = {{Store::appStore, 2}};
    EXPECT_EQ(kit.collect(Listings::others), others);
    EXPECT_EQ(kit.paths(), (std::vector<std::string>{"/store/apps/details", "/fr/app/id" + kRival,
                                                     "/lookup", "/us/app/id" + kRival, "/lookup"}));
    EXPECT_EQ(kit.db.snapshot(*kit.rival.id, "fr", kSnapshotCollectorToday), rivalListing());
    EXPECT_TRUE(kit.db.snapshot(*kit.own.id, "br", kSnapshotCollectorToday).has_value());
    // Every listing read went through the listing circuits, never the hosts' search circuits.
    EXPECT_EQ(kit.breaker.state(kPageKey).kind(), CircuitState::Case::closed);
    EXPECT_EQ(kit.db.hostDayState(StoreHosts::kAppStoreWeb, kSnapshotCollectorToday), std::nullopt);

    // Today's snapshots already exist, so the report is empty and the count stays at 1 + 4 = 5
    // requests.
    EXPECT_EQ(kit.collect(Listings::all), CollectReport{});
    EXPECT_EQ(kit.server.requests().size(), 5u);
}

TEST(SnapshotCollection, rivalSubtitleChangedInTwoCountriesGivesOneChangeEachAndOneAlert)
{
    Collection kit;
    auto before = rivalListing();
    before.fields[ListingField::subtitle] = "Write every day";
    for (const auto* country : {"us", "fr"})
        kit.db.saveSnapshot(kSnapshotCollectorToday.adding(-1), *kit.rival.id, country, before,
                            kit.clock.now());

    const auto report = kit.collect(Listings::others);
    EXPECT_EQ(report.saved, 2);
    EXPECT_EQ(report.changes, 2);
    const auto changes = kit.db.changes(*kit.rival.id, std::nullopt);
    ASSERT_EQ(changes.size(), 2u);
    for (const auto& change : changes) {
        EXPECT_EQ(change.field, ListingField::subtitle);
        EXPECT_EQ(change.before, "Write every day");
        EXPECT_EQ(change.after, "One line a day");
    }
    EXPECT_NE(changes[0].country, changes[1].country);

    const auto alerts = kit.alerts(AlertKind::competitorChanged);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].subject, "ios:" + kRival);
    // One alert covers both countries and lists them in display order, although France was read
    // first.
    const RivalChange grouped{kit.rival,        ListingField::subtitle,  "Write every day",
                              "One line a day", kSnapshotCollectorToday, {"us", "fr"}};
    EXPECT_EQ(alerts[0].message,
              Strings::RivalChanges::alert("Inkwell", Store::appStore, {grouped}));
    EXPECT_TRUE(kit.alerts(AlertKind::appNotFound).empty());

    // Seen again: nothing read, nothing new, and the alert keeps its notified mark.
    kit.db.markNotified({*alerts[0].id});
    EXPECT_EQ(kit.collect(Listings::others), CollectReport{});
    EXPECT_EQ(kit.db.changes(*kit.rival.id, std::nullopt), changes);
    // The second collection read nothing, so the alert is raised again by hand. Its text is the
    // same, and that keeps the mark.
    RivalAlerts::raise({kit.rival}, kSnapshotCollectorToday, kit.db, kit.clock.now());
    ASSERT_EQ(kit.alerts(AlertKind::competitorChanged).size(), 1u);
    EXPECT_TRUE(kit.alerts(AlertKind::competitorChanged)[0].notified);
}

TEST(SnapshotCollection, onlyAlertFieldsOfOthersRaiseTheCompetitorAlert)
{
    Collection kit;
    auto before = rivalListing();
    before.fields[ListingField::version] = "0.9";
    kit.db.saveSnapshot(kSnapshotCollectorToday.adding(-1), *kit.rival.id, "us", before,
                        kit.clock.now());
    auto ownBefore = PlayDetails::parse(storeFixture("play-details.html"));
    ownBefore.fields[ListingField::name] = "Old name";
    kit.db.saveSnapshot(kSnapshotCollectorToday.adding(-1), *kit.own.id, "br", ownBefore,
                        kit.clock.now());

    // The two changes are the rival's version in the United States and the own app's name in
    // Brazil. France has no earlier snapshot, so its first reading counts as no change.
    EXPECT_EQ(kit.collect(Listings::all).changes, 2);
    EXPECT_TRUE(kit.alerts(AlertKind::competitorChanged).empty());
    // The own app's name change opened an experiment; the rival's version change did not.
    const auto experiments = kit.db.experiments(std::nullopt);
    ASSERT_EQ(experiments.size(), 1u);
    EXPECT_EQ(experiments[0].appID, *kit.own.id);
}

TEST(SnapshotCollection, anIconChangeIsRecordedOnlyForANewPicture)
{
    const auto newIcon = rivalListing().fields.at(ListingField::icon);
    const std::string sameImage =
        "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/icon.png/512x512bb.jpg";
    const std::string oldImage =
        "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/aa/old.png/128x128bb.png";
    ASSERT_EQ(ListingHash::identity(sameImage), ListingHash::identity(newIcon));

    // Another size of the same image stores the new address without a change. A different image
    // that can't be downloaded for comparison keeps the old address, so a later reading can still
    // find the difference. A different image with both prints known stores the new address and
    // records one change.
    struct Case {
        const char* name;
        std::string before;
        bool knownPrints; // both prints stored, far apart: no download needed
        std::string stored;
        bool change;
    };
    for (const auto& c : {Case{"sameImageOtherSize", sameImage, false, newIcon, false},
                          Case{"unfetchable", oldImage, false, oldImage, false},
                          Case{"newPicture", oldImage, true, newIcon, true}}) {
        SCOPED_TRACE(c.name);
        // A fresh kit per case, since a second collection on the same day would read nothing.
        Collection kit;
        // An icon host that cannot answer now.
        kit.server.on("GET", "*", "/image/thumb/Purple/v4/cc/icon.png/128x128bb.png",
                      Answer::withStatus(503));
        if (c.knownPrints) {
            kit.db.saveIconPrint(*IconPrint::fromText(std::string(384, '0')), Store::appStore,
                                 ListingHash::identity(oldImage), kit.clock.now());
            kit.db.saveIconPrint(*IconPrint::fromText(std::string(384, 'f')), Store::appStore,
                                 ListingHash::identity(newIcon), kit.clock.now());
        }
        auto before = rivalListing();
        before.fields[ListingField::icon] = c.before;
        kit.db.saveSnapshot(kSnapshotCollectorToday.adding(-1), *kit.rival.id, "us", before,
                            kit.clock.now());

        EXPECT_EQ(kit.collect(Listings::others).changes, c.change ? 1 : 0);
        EXPECT_EQ(kit.db.snapshot(*kit.rival.id, "us", kSnapshotCollectorToday)
                      ->fields.at(ListingField::icon),
                  c.stored);
        // The icon is no alert field.
        EXPECT_TRUE(kit.alerts(AlertKind::competitorChanged).empty());
    }
}

TEST(SnapshotCollection, missingAppIsAnnouncedOnceWithAllItsCountriesUnlessUnreleased)
{
    Collection kit;
    kit.scenario.track(kit.rival, kit.scenario.phrase("journal", Market::appStore("de", "de")),
                       kSnapshotCollectorToday);
    const auto waiting = kit.scenario.ownApp(Store::googlePlay, "com.soon.app", "Soon");
    kit.scenario.track(waiting, kit.scenario.phrase("soon", kBrazil), kSnapshotCollectorToday);
    kit.db.setUnreleased(*waiting.id, true);
    // This answer is bound to the full address, query included, so the other Google Play app still
    // gets its page from the same path.
    kit.server.on("GET", "*", "/store/apps/details?id=com.soon.app&hl=pt-BR&gl=BR",
                  Answer::withStatus(404));
    for (const auto* country : {"us", "fr", "de"})
        kit.server.on("GET", "*", "/" + std::string(country) + "/app/id" + kRival,
                      Answer::withStatus(404));
    kit.server.on("GET", "*", "/lookup", kEmptyLookup);

    // The one save is the own Google Play app. The 4 failures are the unreleased app and the rival
    // in three countries. All 5 count as answered, because a 404 is an answer from the store: 2
    // for Google Play, 3 for the App Store.
    const auto report = kit.collect(Listings::all);
    EXPECT_EQ(report.saved, 1);
    EXPECT_EQ(report.failed, 4);
    EXPECT_EQ(report.answeredBy,
              (std::map<Store, std::int64_t>{{Store::googlePlay, 2}, {Store::appStore, 3}}));
    auto missing = kit.alerts(AlertKind::appNotFound);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].subject, "ios:" + kRival);
    // The countries stand in code order here, unlike in the competitor alert.
    EXPECT_EQ(missing[0].message,
              Strings::appNotFound(kit.rival.name, Store::appStore, {"de", "fr", "us"}));
    EXPECT_FALSE(missing[0].notified);
    EXPECT_TRUE(kit.db.unreleasedApps().contains(*waiting.id));

    // Still missing a day later: the new day gets its own alert, already marked as notified, so
    // the user hears of it once.
    kit.collect(Listings::all, kSnapshotCollectorToday.adding(1));
    missing = kit.alerts(AlertKind::appNotFound, kSnapshotCollectorToday.adding(1));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(missing[0].notified);

    kit.server.on("GET", "*", "/store/apps/details?id=com.soon.app&hl=pt-BR&gl=BR",
                  Answer::fixture("StoreAccess/play-details.html"));
    // Once the listing can be read the unreleased mark goes by itself; the 2 saves are the two own
    // Google Play apps.
    EXPECT_EQ(kit.collect(Listings::yours, kSnapshotCollectorToday.adding(2)).saved, 2);
    EXPECT_FALSE(kit.db.unreleasedApps().contains(*waiting.id));
}

TEST(SnapshotCollection, stopsAtTheDeadlineOrALostNetworkAndStillRaisesWhatItGathered)
{
    Collection kit;
    // A deadline already past ends the collection with an empty report, while the requested stop
    // below throws. Neither sends a request.
    EXPECT_EQ(kit.collector.collect(kSnapshotCollectorToday, Listings::all,
                                    kit.clock.now() - std::chrono::seconds(1), {}),
              CollectReport{});
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_THROW(kit.collector.collect(kSnapshotCollectorToday, Listings::all, std::nullopt,
                                       stopped.get_token()),
                 CancellationError);
    EXPECT_TRUE(kit.server.requests().empty());

    auto before = rivalListing();
    before.fields[ListingField::name] = "Inkwell";
    kit.db.saveSnapshot(kSnapshotCollectorToday.adding(-1), *kit.rival.id, "fr", before,
                        kit.clock.now());
    // France is read; the connection of the United States' page breaks with the network gone.
    auto broken = Answer::text("<html>");
    broken.pauseAfter = 0;
    broken.closeAtPause = true;
    kit.server.on("GET", "*", "/us/app/id" + kRival, broken);
    // Off from the start, yet France is still read: the probe's answer matters once a request has
    // failed.
    kit.online = false;
    const auto report = kit.collect(Listings::others);
    EXPECT_TRUE(report.stoppedOffline);
    EXPECT_EQ(report.saved, 1);
    // The fetcher may retry the broken page; nothing is asked after it.
    const auto paths = kit.paths();
    // The one lookup is France's. The United States' page failed for lack of a network, so no
    // lookup follows it.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/lookup"), 1);
    EXPECT_EQ(paths.back(), "/us/app/id" + kRival);
    EXPECT_EQ(kit.alerts(AlertKind::competitorChanged).size(), 1u);
}

} // namespace
} // namespace tallisk
