/*
 * Checks how downloaded result lists become rank observations in an in-memory database. A list is
 * matched to the tracking rows of its search, and the place of an app's id in the list becomes its
 * rank. Missed days are stored as samples under one run per day, while days before the tracking
 * began get a final per app and no run. In both paths stored observations win over imported ones.
 * The tests use a UTC calendar, so that a time falls on a fixed day.
 */
#include "BackupService/BackupImport.h"

#include "Records/RunReport.h"
#include "Records/RunTrigger.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

const Day kMissedDay{2026, 3, 9};
// 08:00 UTC leaves room to add several hours without leaving the day, while 24 hours either way
// lands on a neighbouring one.
const TimePoint kMissedMorning = std::chrono::sys_days{std::chrono::year{2026} / 3 / 9} + 8h;

// Two apps tracked on one App Store phrase: the user's at the third place, a rival's first.
struct BackupImportWorld {
    // Members are initialised in the order they are declared: the scenario needs the database, and
    // the apps and the phrase need the scenario. Reordering them would use objects before they
    // exist.
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    TrackedApp own = scenario.ownApp(Store::appStore, "333", "Own");
    TrackedApp rival = scenario.app(Store::appStore, "111", "Rival");
    Phrase phrase = scenario.phrase("photo editor", Market::appStore("us", "en"));

    // The write tests keep the default, so the missed day is already tracked. The history tests
    // pass 10 March, which puts 9 March before the tracking.
    explicit BackupImportWorld(Day since = kMissedDay)
    {
        scenario.track(own, phrase, since);
        scenario.track(rival, phrase, since);
    }

    std::vector<TrackingRow> rows() const { return db.trackings(); }

    // Rank 7 differs from the 3 an imported list gives the same app, so an overwritten sample
    // would be noticed.
    RankObservation ownSample(std::int64_t sample) const
    {
        RankObservation observation;
        observation.day = kMissedDay;
        observation.appID = *own.id;
        observation.phraseID = *phrase.id;
        observation.sample = sample;
        observation.status = ObservationStatus::measured(7);
        observation.measuredAt = kMissedMorning + std::chrono::hours(sample);
        observation.source = "appstore-native";
        return observation;
    }
};

BackupResult backupImportResult(std::int64_t sample, TimePoint at,
                                std::optional<std::string> origin = std::nullopt)
{
    BackupResult result;
    result.store = "appStore";
    result.term = "photo editor";
    result.country = "us";
    result.language = "en";
    result.measuredAt = at;
    result.sample = sample;
    // The rival's 111 is first and the user's 333 is third; 222 is tracked by no row and just
    // takes up the second place.
    result.ids = {"111", "222", "333"};
    result.total = 40;
    result.origin = std::move(origin);
    return result;
}

std::vector<RankObservation> importedSamplesOf(const TalliskDatabase& db, Day day,
                                               std::int64_t sample)
{
    auto all = db.observations(day);
    std::erase_if(all, [&](const RankObservation& o) { return o.sample != sample; });
    // Sorting by app makes the index checks in the tests independent of the order the database
    // returns.
    std::ranges::sort(all, {}, &RankObservation::appID);
    return all;
}

TEST(BackupImport, oneListRanksEveryAppTrackedOnItsSearch)
{
    BackupImportWorld world;
    // The last argument is the run's id, which must come back on each observation made.
    const auto made = BackupImport::samples({backupImportResult(1, kMissedMorning)}, kMissedDay,
                                            world.rows(), Calendar::utc(), 5);
    ASSERT_EQ(made.size(), 2u);
    for (const auto& observation : made) {
        const bool isOwn = observation.appID == *world.own.id;
        EXPECT_EQ(observation.status, ObservationStatus::measured(isOwn ? 3 : 1));
        EXPECT_EQ(observation.source, "appstore-native-backup");
        EXPECT_EQ(observation.sample, 1);
        EXPECT_EQ(observation.totalCount, 40);
        EXPECT_EQ(observation.runID, 5);
    }
}

TEST(BackupImport, absentAppsAreCorrectedOrNotRankedWithinTheCap)
{
    BackupImportWorld world;
    auto result = backupImportResult(0, kMissedMorning);
    // Neither tracked app is in this list, so both results built from it test the absent case.
    result.ids = {"9"};
    auto corrected = result;
    corrected.corrected = "photo editr";
    auto wrongDay = backupImportResult(0, kMissedMorning - 24h);
    auto malformed = backupImportResult(3, kMissedMorning);
    const auto made = BackupImport::samples({result, corrected, wrongDay, malformed}, kMissedDay,
                                            world.rows(), Calendar::utc(), std::nullopt);
    // The first two lists give 2 x 2 apps = 4 observations; the one dated 8 March and the one with
    // sample 3 give none. Output follows the order of the lists, so index 2 is the first
    // observation of the corrected one.
    ASSERT_EQ(made.size(), 4u);
    // The bound is 250 although the list has one id and the total is 40, so it is taken from
    // neither of them.
    EXPECT_EQ(made[0].status, ObservationStatus::notRanked(250));
    EXPECT_EQ(made[2].status, ObservationStatus::corrected("photo editr", std::nullopt));
}

TEST(BackupImport, aMissedDayTakesOnlyTheSamplesNotStoredUnderAServerRun)
{
    for (const auto& origin :
         {std::optional<std::string>{}, std::optional<std::string>("network")}) {
        BackupImportWorld world;
        // Three of the six possible samples are stored up front, unevenly between the apps. This
        // shows that the gap is worked out per app and sample, not per day.
        world.db.record({world.ownSample(0), world.ownSample(1)});
        auto rivalFirst = world.ownSample(0);
        rivalFirst.appID = *world.rival.id;
        world.db.record(rivalFirst);

        const auto count =
            BackupImport::write({backupImportResult(0, kMissedMorning + 1min, origin),
                                 backupImportResult(1, kMissedMorning + 2h, origin),
                                 backupImportResult(2, kMissedMorning + 5h, origin)},
                                {kMissedDay}, world.rows(), world.db, Calendar::utc());

        // The own app had samples 0 and 1: only its sample 2 comes; the rival gets 1 and 2.
        EXPECT_EQ(count, 3);
        const auto runs = world.db.runs(kMissedDay);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].trigger, std::string(kServerTrigger));
        // Both apps already had sample 0, so its list adds nothing, yet its time of 08:01 still
        // opens the run. The start and end span all the lists of the day.
        EXPECT_EQ(runs[0].startedAt, kMissedMorning + 1min);
        EXPECT_EQ(runs[0].endedAt, kMissedMorning + 5h);
        EXPECT_EQ(runs[0].report, RunReport(kMissedDay));

        const auto seconds = importedSamplesOf(world.db, kMissedDay, 2);
        ASSERT_EQ(seconds.size(), 2u);
        EXPECT_EQ(seconds[0].status, ObservationStatus::measured(3));
        EXPECT_EQ(seconds[0].source, origin ? "appstore-native-network" : "appstore-native-backup");
        EXPECT_EQ(seconds[0].runID, runs[0].id);
        const auto own = importedSamplesOf(world.db, kMissedDay, 1);
        EXPECT_EQ(own[0].source, "appstore-native"); // never replaced
        // Importing samples does not work out the day's final.
        EXPECT_TRUE(importedSamplesOf(world.db, kMissedDay, RankObservation::final).empty());
    }
}

TEST(BackupImport, aDayWithEverySampleStoredGetsNoRun)
{
    BackupImportWorld world;
    // Fills samples 0 to 2 for both apps, so the list offered below has nothing left to add.
    for (std::int64_t sample = 0; sample < 3; ++sample) {
        world.db.record(world.ownSample(sample));
        auto rival = world.ownSample(sample);
        rival.appID = *world.rival.id;
        world.db.record(rival);
    }
    EXPECT_EQ(BackupImport::write({backupImportResult(2, kMissedMorning)}, {kMissedDay},
                                  world.rows(), world.db, Calendar::utc()),
              0);
    // A run must not be created before it is known that something will be stored, or an empty one
    // would stay behind.
    EXPECT_TRUE(world.db.runs(kMissedDay).empty());
}

TEST(BackupImport, aFailingWriteLeavesNoRunWithoutAnEnd)
{
    BackupImportWorld world;
    auto rows = world.rows();
    // A row whose app is not in the database: its sample breaks the write half way.
    auto ghost = rows[0];
    // The copied row keeps its phrase, so the list matches it along with the two valid rows.
    ghost.app.id = 9999;
    rows.push_back(ghost);
    EXPECT_THROW(BackupImport::write({backupImportResult(0, kMissedMorning)}, {kMissedDay}, rows,
                                     world.db, Calendar::utc()),
                 StorageError);
    // The run and the samples of the valid apps must be undone together. A run left without an end
    // would otherwise remain.
    EXPECT_TRUE(world.db.runs(kMissedDay).empty());
    EXPECT_TRUE(world.db.observations(kMissedDay).empty());
}

TEST(BackupImport, historyFillsOnlyDaysBeforeTheTrackingWithAFinal)
{
    const Day since{2026, 3, 10};
    BackupImportWorld world(since);
    const auto dayBefore = kMissedMorning; // 9 March
    // Three lists fall on 9 March at 08:00, 11:00 and 14:00. The fourth falls on 10 March, the
    // first tracked day, and must be skipped.
    const auto count = BackupImport::writeHistory(
        {backupImportResult(0, dayBefore), backupImportResult(1, dayBefore + 3h, "network"),
         backupImportResult(2, dayBefore + 6h), backupImportResult(0, dayBefore + 24h)},
        world.rows(), world.db, Calendar::utc());

    // The count is one final per app, not one per list.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(world.db.observations(since).empty());
    const auto finals = importedSamplesOf(world.db, kMissedDay, RankObservation::final);
    ASSERT_EQ(finals.size(), 2u);
    const auto& ownFinal = finals[0].appID == *world.own.id ? finals[0] : finals[1];
    // The app is third in all three lists, so each of the three values is 3.
    EXPECT_EQ(ownFinal.status, ObservationStatus::measured(3, 3, 3));
    EXPECT_EQ(ownFinal.samples, 3);
    EXPECT_EQ(ownFinal.measuredAt, dayBefore + 6h);
    // One of the three lists has the origin network, but the final made from the mix is marked as
    // backup.
    EXPECT_EQ(ownFinal.source, "appstore-native-backup");
    EXPECT_EQ(ownFinal.runID, std::nullopt);
    EXPECT_TRUE(world.db.runs(kMissedDay).empty());
}

TEST(BackupImport, historyLeavesADayThatHasAFinalAsItIs)
{
    BackupImportWorld world(Day{2026, 3, 10});
    auto final = world.ownSample(0);
    // Turns the helper's sample into a final, the kind of row that makes history leave a day alone
    // for that app.
    final.sample = RankObservation::final;
    final.samples = 0;
    world.db.record(final);

    const auto count = BackupImport::writeHistory({backupImportResult(0, kMissedMorning)},
                                                  world.rows(), world.db, Calendar::utc());

    EXPECT_EQ(count, 1); // the rival's
    const auto own = world.db.observations(*world.own.id, *world.phrase.id, kMissedDay, kMissedDay,
                                           std::nullopt);
    ASSERT_EQ(own.size(), 1u);
    // Compares the whole observation, so a change to any compared field would show, not just a new
    // rank.
    EXPECT_EQ(own[0], final);
}

TEST(BackupImport, aFailingHistoryDayLeavesTheOlderDaysWritten)
{
    BackupImportWorld world(Day{2026, 3, 10});
    auto rows = world.rows();
    // A row whose app is not in the database, on a search only the later day has.
    auto ghost = rows[0];
    ghost.app.id = 9999;
    ghost.phrase.text = "ghost";
    rows.push_back(ghost);
    auto older = backupImportResult(0, kMissedMorning - 24h);
    auto later = backupImportResult(0, kMissedMorning);
    // The term matches the ghost row alone, so the failure is confined to the later day.
    later.term = "ghost";

    // The later day is passed first on purpose. The older one is still written, so days are
    // handled from oldest to newest, and each is kept once done.
    EXPECT_THROW(BackupImport::writeHistory({later, older}, rows, world.db, Calendar::utc()),
                 StorageError);
    EXPECT_EQ(importedSamplesOf(world.db, kMissedDay.adding(-1), RankObservation::final).size(),
              2u);
    EXPECT_TRUE(world.db.observations(kMissedDay).empty());
}

} // namespace
} // namespace tallisk
