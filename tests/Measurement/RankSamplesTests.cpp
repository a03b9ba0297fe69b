/*
 * Scripts the answer of each store's search, runs the runner and checks what reaches the database:
 * samples, the top results, store apps, alerts and the count of searches. StoreKit tracks one
 * phrase per store, and samples reads the numbered samples back. The stores are searched side by
 * side, so the hooks given to setOnSearch run on several threads at once and share their state
 * through atomics. The SideSources tests track nothing and follow listings failures and stopped
 * hosts through the run instead.
 */
#include "Measurement/MeasurementRunner.h"

#include "Records/Alert.h"
#include "Records/HostDayState.h"
#include "Records/StoreApp.h"
#include "Storage/DatabaseCircuitStore.h"
#include "Storage/Statement.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::pageOf;
using testing::RunKit;

const Day kRankSamplesToday{2026, 3, 2};

// The app "123" tracking "notes" in us on the given store (a package name on Google Play); not
// the user's own, so that no name canary searches beside the samples.
struct StoreKit : RunKit {
    // Keyed by store, since each store has its own app record and its own phrase, even for the
    // same words.
    std::map<Store, TrackedApp> apps;
    std::map<Store, Phrase> phrases;

    explicit StoreKit(std::vector<Store> stores = {Store::appStore})
    {
        for (const auto store : stores) {
            const auto id = store == Store::googlePlay ? "com.example.notes" : "123";
            apps[store] = scenario.app(store, id, "Notes");
            phrases[store] = scenario.phrase("notes", Market::on(store, "us", "en"));
            scenario.track(apps[store], phrases[store], kRankSamplesToday);
        }
    }

    // Leaves out rows with a negative sample number, which are not searches of a single slot.
    std::vector<RankObservation> samples() const
    {
        std::vector<RankObservation> found;
        for (const auto& observation : db.observations(kRankSamplesToday))
            if (observation.sample >= 0) found.push_back(observation);
        return found;
    }
};

TEST(RankSamples, sampleStatusReadsThePlaceAndTheStoresCorrection)
{
    auto corrected = pageOf({"123", "9"});
    corrected.spellCorrection = "notes app";
    EXPECT_EQ(MeasurementRunner::sampleStatus(pageOf({"9", "123"}), "123", 250),
              ObservationStatus::measured(2));
    // A correction outranks the place: the store searched for other words, so the status is
    // corrected even though the app was found. Its place, 1, is kept beside it.
    EXPECT_EQ(MeasurementRunner::sampleStatus(corrected, "123", 250),
              ObservationStatus::corrected("notes app", 1));
    // An absent app under a correction has no place, and the cap of 250 is not recorded.
    EXPECT_EQ(MeasurementRunner::sampleStatus(corrected, "5", 250),
              ObservationStatus::corrected("notes app", std::nullopt));
    // The depth stored is the cap passed in, 15, not the length of the page, which is empty here.
    EXPECT_EQ(MeasurementRunner::sampleStatus(pageOf({}), "123", 15),
              ObservationStatus::notRanked(15));
}

TEST(RankSamples, aFirstSampleWritesTheObservationTheTopTenAndTheStoreApps)
{
    StoreKit kit;
    auto page = pageOf({"9", "123", "8", "../../x"});
    // Only the named entry goes; the id stays in the ranking, so "123" is still second.
    page.top.erase(page.top.begin()); // "9" comes without a name
    page.faces["8"] = AppFace{"https://is1-ssl.mzstatic.com/8.png", 4.5, 10};
    // The second argument comes back as the sample's rawRef, and the third is appended to its
    // source after an "@".
    kit.search.script(Store::appStore, "notes", "us",
                      {SearchResult::page(page, "2026-03-02/1.json.gz", "STDQ")});
    auto runner = kit.runner();
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->searches, 1);

    const auto samples = kit.samples();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].sample, 0);
    EXPECT_EQ(samples[0].status, ObservationStatus::measured(2));
    EXPECT_EQ(samples[0].source, "appstore-native@STDQ");
    EXPECT_EQ(samples[0].rawRef, "2026-03-02/1.json.gz");
    // The total counts all four results, including the malformed id that the stored top list
    // leaves out.
    EXPECT_EQ(samples[0].totalCount, 4);
    EXPECT_EQ(samples[0].measuredAt, kit.clock.now());
    EXPECT_TRUE(samples[0].runID);

    // An id not of the App Store's form is neither a result name nor a store app.
    const auto top = kit.db.serp(kRankSamplesToday, *kit.phrases[Store::appStore].id);
    ASSERT_EQ(top.size(), 3u);
    // A result without a name keeps its place with an empty name, so the order of the list stays
    // true.
    EXPECT_EQ(top[0], (SearchEntry{"9", "", std::nullopt}));
    EXPECT_EQ(top[1].name, "App 123");
    const auto eight = kit.db.storeApp(Store::appStore, "8", "us");
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->face.rating, 4.5);
    EXPECT_FALSE(kit.db.storeApp(Store::appStore, "../../x", "us"));

    // The next sample falls due 1,200 s later and writes no page.
    EXPECT_EQ(runner.nextDue(false), kit.clock.now() + 1200s);
    kit.clock.advance(1200s);
    // This page has one result. If a later sample rewrote the top list, the count below would drop
    // from 3 to 1.
    kit.search.script(Store::appStore, "notes", "us",
                      {SearchResult::page(pageOf({"123"}), {}, {})});
    ASSERT_TRUE(runner.run(RunTrigger::interval));
    EXPECT_EQ(kit.samples().size(), 2u);
    EXPECT_EQ(kit.db.serp(kRankSamplesToday, *kit.phrases[Store::appStore].id).size(), 3u);
}

TEST(RankSamples, aSlotDueAfterTheRunBeganOrAlreadyTakenIsNotSearched)
{
    StoreKit kit;
    auto runner = kit.runner();
    ASSERT_TRUE(runner.run(RunTrigger::schedule));
    // Half of the 1,200 s spacing: sample 0 is taken and sample 1 is not due yet.
    kit.clock.advance(600s);
    const auto report = runner.run(RunTrigger::interval);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->searches, 0);
    // One call in all, from the first run.
    EXPECT_EQ(kit.search.calls().size(), 1u);
}

TEST(RankSamples, failuresAreStoredAndBlockedOrChangedSearchesRaiseTheHostsAlertOnce)
{
    StoreKit kit({Store::iPad, Store::mac, Store::googlePlay});
    kit.search.script(Store::iPad, "notes", "us", {SearchResult::failed(FailureReason::blocked)});
    // An empty page is a valid answer, not a failure: the Mac app is stored as not ranked within
    // 15.
    kit.search.script(Store::mac, "notes", "us", {SearchResult::page(pageOf({}), {}, "X")});
    kit.search.script(Store::googlePlay, "notes", "us",
                      {SearchResult::failed(FailureReason::transient)});
    auto runner = kit.runner();
    ASSERT_TRUE(runner.run(RunTrigger::schedule));

    // The lines finish in no fixed order, so the samples are looked up by source. Three keys show
    // that each store wrote its own.
    std::map<std::string, RankObservation> bySource;
    for (const auto& observation : kit.samples())
        bySource[observation.source] = observation;
    ASSERT_EQ(bySource.size(), 3u);
    EXPECT_EQ(bySource["ipad-native"].status, ObservationStatus::failed(FailureReason::blocked));
    // A refused search brought no answer to archive, so there is nothing to refer to.
    EXPECT_EQ(bySource["ipad-native"].rawRef, std::nullopt);
    EXPECT_EQ(bySource["mac-web@X"].status, ObservationStatus::notRanked(15));
    EXPECT_EQ(bySource["play-web"].status, ObservationStatus::failed(FailureReason::transient));

    // The iPad's failed sample is tried again after 1,800 s and refused again: still one alert.
    kit.clock.advance(1800s);
    kit.search.script(Store::iPad, "notes", "us", {SearchResult::failed(FailureReason::blocked)});
    kit.search.script(Store::googlePlay, "notes", "us",
                      {SearchResult::failed(FailureReason::transient)});
    ASSERT_TRUE(runner.run(RunTrigger::interval));
    const auto alerts = kit.db.alerts(kRankSamplesToday);
    // Blocked twice makes one alert, and Google Play's transient failures make none.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, AlertKind::hostBlocked);
    // The alert names the host that refused, not the store.
    EXPECT_EQ(alerts[0].subject, "search.itunes.apple.com");
}

TEST(RankSamples, everyStoreHasItsOwnLineAndTheLinesRunSideBySide)
{
    StoreKit kit({Store::appStore, Store::iPad, Store::mac, Store::googlePlay});
    // Each line waits in its search until all four are searching at once.
    std::atomic<int> arrived = 0;
    // Turns false when a line waits in vain, which would happen if the stores were searched one
    // after another.
    std::atomic<bool> together = true;
    // Called on the thread of each line while it searches. It uses the atomics by reference, so
    // they must live until the run has returned.
    kit.search.setOnSearch([&](const auto&, std::stop_token) {
        ++arrived;
        // Real time, because the kit's clock does not move by itself. The limit of 5 s turns a
        // runner with too few lines into a failed test instead of a hang.
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (arrived < 4)
            if (std::chrono::steady_clock::now() > giveUp) {
                together = false;
                return;
            } else
                std::this_thread::sleep_for(1ms);
    });
    auto runner = kit.runner();
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    EXPECT_TRUE(together);
    EXPECT_EQ(report->searches, 4);
    EXPECT_EQ(kit.samples().size(), 4u);
}

TEST(RankSamples, anOfflineAnswerStopsEveryLineAndTheirPendingAnswersAreDropped)
{
    StoreKit kit({Store::appStore, Store::googlePlay});
    kit.search.script(Store::googlePlay, "notes", "us", {SearchResult::offline()});
    // Google Play answers offline while the App Store line's search is under way; that search
    // comes back only once the lines were told to stop.
    std::atomic<bool> searching = false;
    std::atomic<bool> stopped = false;
    kit.search.setOnSearch([&](const auto& call, std::stop_token stop) {
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        // Google Play holds its offline answer until the other line is searching. Answering sooner
        // could stop the App Store line before it began, and there would be no pending answer to
        // drop.
        if (call.store != Store::appStore) {
            while (!searching && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(1ms);
            return;
        }
        // Set before the wait below, since Google Play is waiting for it.
        searching = true;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        // Tells an ordered stop from a wait that merely ran out of time.
        stopped = stop.stop_requested();
    });
    auto runner = kit.runner();
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(report->stoppedOffline);
    EXPECT_EQ(report->searches, 1); // the offline answer; the dropped one does not count
    // The offline answer counts as a search but is not stored as a failed sample, so neither store
    // has used up its slot.
    EXPECT_TRUE(kit.samples().empty());
    EXPECT_TRUE(kit.db.runs(kRankSamplesToday)[0].report->stoppedOffline);
}

TEST(RankSamples, aFailedAlertWriteEndsTheRunYetCountsTheSearchesWritten)
{
    StoreKit kit;
    // A changed format raises an alert, which makes the run reach the write refused below.
    kit.search.script(Store::appStore, "notes", "us",
                      {SearchResult::failed(FailureReason::formatChanged)});
    // The trigger refuses inserts into the alert table alone; samples and run rows can still be
    // written.
    kit.db.write([](Connection& c) {
        Statement(c,
                  "CREATE TRIGGER refuse BEFORE INSERT ON alert BEGIN SELECT RAISE(ABORT, 'no'); "
                  "END")
            .run();
    });
    auto runner = kit.runner();
    EXPECT_THROW(runner.run(RunTrigger::schedule), TalliskError);
    const auto stored = kit.db.runs(kRankSamplesToday);
    ASSERT_TRUE(stored[0].report);
    EXPECT_TRUE(stored[0].report->error);
    // The sample is stored before its alert is tried, so the search counts even though the run
    // then ends with an error.
    EXPECT_EQ(stored[0].report->searches, 1);
    EXPECT_EQ(kit.samples().size(), 1u);
}

TEST(SideSources, aRunFollowsItsListingsAndRaisesTheStreakAlertFromTheThirdDay)
{
    RunKit kit;
    // Read by the collector through a reference, so the change after the loop takes effect in the
    // fifth run.
    bool iPhoneAnswers = false;
    kit.collector.answer = [&](ListingCollector::Listings of) {
        CollectReport report;
        // The phase for the other listings reports nothing, so the streak rests on the user's own
        // listings.
        if (of != ListingCollector::Listings::yours) return report;
        if (iPhoneAnswers) report.answeredBy[Store::appStore] = 1;
        // The iPad fails in every run. It shares the source "listings:ios" with the iPhone, whose
        // answer can therefore end the streak.
        report.failedBy[Store::iPad] = 1;
        return report;
    };
    auto runner = kit.runner(true);
    for (int day = 0; day < 4; ++day) {
        ASSERT_TRUE(runner.run(RunTrigger::schedule));
        const auto alerts = kit.db.alerts(kRankSamplesToday.adding(day));
        // Days 0 and 1 are failures one and two and stay silent. Day 2 says "3 days" and day 3
        // says "4 days", each with an alert of its own.
        if (day < 2) {
            EXPECT_TRUE(alerts.empty());
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].kind, AlertKind::sourceFailing);
            EXPECT_EQ(alerts[0].subject, "listings:ios");
            // The space in front keeps "3 days" from matching inside a longer number such as "13
            // days".
            EXPECT_NE(alerts[0].message.find(" " + std::to_string(day + 1) + " days"),
                      std::string::npos);
        }
        kit.clock.advance(24h);
    }

    // The iPhone's store answering clears the streak; the iPad's failing starts it again at 1.
    iPhoneAnswers = true;
    ASSERT_TRUE(runner.run(RunTrigger::schedule));
    // Both dates are the fifth day, 2 March plus 4, so nothing of the four earlier days is left in
    // the streak.
    EXPECT_EQ(kit.db.setting("source.listings:ios"), "2026-03-06 2026-03-06");
    EXPECT_TRUE(kit.db.alerts(kRankSamplesToday.adding(4)).empty());
}

TEST(SideSources, aRunCopiesTheHostsStoppedTodayIntoItsReport)
{
    RunKit kit;
    // Saved before the run under the same day. This kit tracks no phrase, so the host in the
    // report comes from this stored state and not from a refused sample.
    DatabaseCircuitStore(kit.db).save("play.google.com", kRankSamplesToday,
                                      HostDayState{1, std::nullopt, FailureReason::blocked, 0});
    const auto report = kit.runner().run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->hostsStopped, (std::vector<std::string>{"play.google.com"}));
}

} // namespace
} // namespace tallisk
