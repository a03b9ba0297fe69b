/*
 * Checks how FirstMeasurement::read sums up the first measuring day from the database: the
 * listings, market checks and searches due, how many of each are done, and the newest results. The
 * fixture seeds one tracked app and an untracked competitor, and its helpers write the rows a run
 * would leave behind. Each test writes some rows, reads the progress again and compares the counts
 * and the phase, which goes from reading through checking and searching to firstPassDone.
 */
#include "FirstRun/FirstMeasurement.h"

#include "Records/CanaryRecord.h"
#include "Records/ListingSnapshot.h"
#include "Records/RankObservation.h"
#include "Storage/TalliskDatabase.h"

#include "Support/FakeSleeper.h"
#include "Support/RunKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Phase = FirstMeasurement::Phase;

const Day kMeasureDay{2026, 3, 2};

// One app of the user's tracking five keywords on the App Store in the US and France, measured on
// a virtual clock.
class FirstMeasuringDay : public ::testing::Test {
protected:
    FirstMeasuringDay()
    {
        for (const auto* keyword : {"habit", "sleep", "focus", "water", "mood"}) {
            for (const auto& market :
                 {Market::appStore("us", "en"), Market::appStore("fr", "fr")}) {
                // Keywords are the outer loop and markets the inner one, so an even index is a US
                // phrase and an odd one French: 0 is habit in the US, 1 habit in France, 8 mood in
                // the US and 9 mood in France. The tests rely on these indexes.
                phrases.push_back(scenario.phrase(keyword, market));
                scenario.track(app, phrases.back(), kMeasureDay.adding(-1));
            }
        }
    }

    FirstMeasurement progress(int latest = 4) const
    {
        return FirstMeasurement::read(db, {app, competitor}, kMeasureDay, latest);
    }

    void listing(std::string_view country)
    {
        // The snapshot is empty because only its presence for the day, app and country is counted.
        db.saveSnapshot(kMeasureDay, *app.id, country, ListingSnapshot{}, clock.now());
    }

    void check(std::string_view market)
    {
        db.recordCanary(
            CanaryRecord{kMeasureDay, std::string(market), "name:Habits", true, "", clock.now()});
    }

    // A sample of the phrase, a minute after the last one.
    void measure(std::size_t phrase, std::int64_t sample, std::int64_t rank,
                 const TrackedApp* by = nullptr)
    {
        // Moving the clock first gives each observation its own time, so newest first has one
        // possible order.
        clock.advance(std::chrono::minutes(1));
        RankObservation observation;
        observation.day = kMeasureDay;
        observation.appID = *(by ? by : &app)->id;
        observation.phraseID = *phrases[phrase].id;
        observation.sample = sample;
        observation.status = ObservationStatus::measured(rank);
        observation.measuredAt = clock.now();
        observation.source = "test";
        db.record(observation);
    }

    // The order of these members matters: scenario refers to db, and the two apps are made through
    // scenario.
    testing::FakeSleeper clock;
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    TrackedApp app = scenario.ownApp(Store::appStore, "1234567890", "Habits");
    TrackedApp competitor = scenario.app(Store::appStore, "555555", "Rival");
    std::vector<Phrase> phrases;
};

TEST_F(FirstMeasuringDay, countsListingsMarketsAndPhrasesBeforeAnythingIsMeasured)
{
    const auto before = progress();
    // One app in two storefronts gives 2 listings, and five keywords in two markets give 10
    // searches. The competitor is asked about too, but tracks nothing and so adds nothing.
    EXPECT_EQ(before.listings, 2);
    EXPECT_EQ(before.listingsRead, 0);
    EXPECT_EQ(before.markets, 2);
    EXPECT_EQ(before.searches, 10);
    EXPECT_EQ(before.phase(), Phase::reading);

    listing("us");
    listing("fr");
    check("ios:us");
    check("android:fr"); // another market's check counts for nothing here
    const auto checking = progress();
    EXPECT_EQ(checking.listingsRead, 2);
    EXPECT_EQ(checking.checked, 1);
    EXPECT_EQ(checking.searched, 0);
    EXPECT_EQ(checking.phase(), Phase::checking);
}

// The ranks 1 to 9 are first samples of phrases 0 to 8. The later 40 and 50 are not first samples
// and stay out, although they are newer. The competitor's 77 for phrase 8 takes the place of rank
// 9, so the newest four are 77, 8, 7 and 6, and the count of searched phrases stays at 9.
TEST_F(FirstMeasuringDay, firstSamplesGiveTheNewestResultsOnePerPhrase)
{
    for (std::size_t phrase = 0; phrase < 9; ++phrase)
        measure(phrase, 0, static_cast<std::int64_t>(phrase) + 1);
    measure(0, 1, 40);                      // a later sample of the day
    measure(1, RankObservation::final, 50); // the day's final value
    scenario.track(competitor, phrases[8], kMeasureDay);
    measure(8, 0, 77, &competitor); // the same phrase measured for a second app, later

    const auto searching = progress();
    EXPECT_EQ(searching.searched, 9);
    EXPECT_EQ(searching.phase(), Phase::searching);
    std::vector<std::int64_t> ranks;
    for (const auto& result : searching.latest) {
        ranks.push_back(result.status.as<ObservationStatus::Measured>()->rank);
        EXPECT_EQ(result.market.store, Store::appStore);
    }
    EXPECT_THAT(ranks, ::testing::ElementsAre(77, 8, 7, 6));
    EXPECT_EQ(searching.latest[0].phrase, phrases[8].text);
    EXPECT_EQ(searching.latest[0].at, clock.now());

    // The tenth and last phrase gets its first sample, which alone ends the first pass.
    measure(9, 0, 10);
    const auto done = progress();
    EXPECT_EQ(done.phase(), Phase::firstPassDone) << "even with checks and listings missing";
    EXPECT_EQ(done.checked, 0);
}

TEST_F(FirstMeasuringDay, leavesOutTrackingsThatStartLaterAndAppsNotAsked)
{
    const auto later = scenario.phrase("tomorrow", Market::appStore("de", "de"));
    // Starts the day after the one being read, so neither its search nor the German market is
    // counted.
    scenario.track(app, later, kMeasureDay.adding(1));
    EXPECT_EQ(progress().searches, 10);
    EXPECT_EQ(progress().markets, 2);

    const auto none = FirstMeasurement::read(db, {competitor}, kMeasureDay, 4);
    EXPECT_EQ(none, FirstMeasurement{});
    EXPECT_EQ(none.phase(), Phase::reading);
}

} // namespace
} // namespace tallisk
