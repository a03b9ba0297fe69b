/*
 * Checks that one set of reads shared by a day's read models leaves their results unchanged. The
 * fixture fills a database with an app, a rival and their finals. DayReads::read then fetches the
 * trackings and the app's history once, and the tests hand them to the models by pointer, or by
 * reference for the today page. The results are compared with those of the same models called
 * without the shared reads, which then go to the database themselves.
 */
#include "ReadModels/DayReads.h"

#include "ReadModelSeeds.h"
#include "ReadModels/Grid.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/Seal.h"
#include "ReadModels/Today.h"
#include "Records/ChangeEvent.h"
#include "Records/Experiment.h"
#include "Records/RunReport.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using std::chrono::hours;

const Day kDay{2026, 3, 10};
const Instant kEvening = kDay.startDate(Calendar::utc()) + hours(20);

// Two months of finals of every outcome for an app with an open experiment, a competitor and a
// keyword tracked only from tomorrow: the shared reads reach back 50 days, where the overview
// reads 30 and the grid two, and the seal a week.
class DayReadsWorld : public ::testing::Test {
protected:
    // Has to be declared before app and rival: members are built in declaration order and both
    // initializers call it.
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp("100");
    TrackedApp rival = seeds.addCompetitor("300", "Rival");

    void SetUp() override
    {
        const auto run = seeds.database.beginRun(kDay, "schedule", kEvening - hours(3));
        seeds.database.finishRun(run, kEvening - hours(2), RunReport(kDay));
        for (int index = 0; index < 6; ++index) {
            const Phrase phrase = seeds.track(app, "k" + std::to_string(index),
                                              index % 2 ? "us" : "fr", kDay.adding(-80));
            seeds.database.track(*rival.id, *phrase.id, kDay.adding(-80));
            for (int back = 60; back >= 0; --back) {
                const Day day = kDay.adding(-back);
                // The later ifs overwrite this rank, so a failed or skipped day wins over it. With
                // index 1 and back 1 it is 5 + 8 % 40 = 13, then the transient failure replaces
                // it.
                ObservationStatus status = ObservationStatus::measured(5 + (index * 7 + back) % 40);
                if ((index + back) % 11 == 0) status = ObservationStatus::notRanked(250);
                // Keywords 0 and 1 fail yesterday: these are the 2 that failedYesterday must
                // count.
                if (back == 1 && index < 2)
                    status = ObservationStatus::failed(FailureReason::transient);
                if (back == 4 && index == 3)
                    status = ObservationStatus::skipped(SkipReason::noRunThatDay);
                seeds.observe(app, phrase, day, RankObservation::final, status);
                // On kDay the rival ranks 3 to 8, while the app ranks 12 to 40 or, for keyword 0,
                // not at all, so the rival is ahead on all six.
                seeds.observe(rival, phrase, day, RankObservation::final,
                              ObservationStatus::measured(3 + (index + back) % 20));
            }
        }
        seeds.track(app, "later", "de", kDay.adding(1));
        // Saved before the experiment, which needs the id that the database gives the change.
        const ChangeEvent change = seeds.database.save(ChangeEvent{
            std::nullopt, *app.id, "us", ListingField::name, "Old", "New", kDay.adding(-20)});
        seeds.database.save(
            Experiment{std::nullopt, *change.id, *app.id, "us", kDay.adding(-20), kDay.adding(8)});
    }
};

TEST_F(DayReadsWorld, theSharedReadsReachTheTodayPagesWholeSpan)
{
    const auto shared = DayReads::read(seeds.database, app, kDay);
    EXPECT_EQ(shared.from, kDay.adding(-Watchlist::kExperimentHistoryDays));
    // Unlike the history, the trackings aren't narrowed to the app: the rival's and the one that
    // starts tomorrow are among them, so a model using them must filter.
    EXPECT_EQ(shared.trackings, seeds.database.trackings());
    EXPECT_EQ(shared.history, History(seeds.database, *app.id, shared.from, kDay));
}

// Each read model over the day's shared reads gives what its own reads give.
TEST_F(DayReadsWorld, everyReadModelGivesWhatItsOwnReadsGive)
{
    const auto shared = DayReads::read(seeds.database, app, kDay);
    const std::set<std::int64_t> competitors{*rival.id};

    EXPECT_EQ(ReadModels::grid(seeds.database, app, kDay, &shared),
              ReadModels::grid(seeds.database, app, kDay));
    EXPECT_EQ(ReadModels::cells(seeds.database, app, kDay, &shared),
              ReadModels::cells(seeds.database, app, kDay));
    EXPECT_EQ(Overview::model(seeds.database, app, kDay, &shared),
              Overview::model(seeds.database, app, kDay));
    EXPECT_EQ(Seal::state(seeds.database, app, kDay, kEvening, &shared),
              Seal::state(seeds.database, app, kDay, kEvening));
    // The trends take only the trackings from the shared reads, not the history.
    EXPECT_EQ(OverviewTrends::read(seeds.database, app, kDay, competitors, &shared.trackings),
              OverviewTrends::read(seeds.database, app, kDay, competitors));

    // The page is built from the shared reads, so its parts are checked against calls that read
    // for themselves.
    const auto today = ReadModels::today(seeds.database, app, kDay, Calendar::utc(), kEvening,
                                         competitors, shared);
    EXPECT_EQ(today.grid, ReadModels::grid(seeds.database, app, kDay));
    EXPECT_EQ(today.seal, Seal::state(seeds.database, app, kDay, kEvening));
    EXPECT_EQ(today.failedYesterday, 2);
    EXPECT_EQ(today.rivals, Rivals::ahead(seeds.database, app, kDay, ReadModels::kRivalsShown));
    EXPECT_FALSE(today.moves.empty());
    EXPECT_EQ(today.experiments.size(), 1U);
}

} // namespace
} // namespace tallisk
