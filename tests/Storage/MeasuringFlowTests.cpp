/*
 * Walks through a measured day against a real database file: set up apps and phrases, begin a run,
 * record three rounds of samples, write the finals, finish the run, then reopen the file and read
 * it all back. The run id returned by beginRun ties the observations to the run, and the same
 * report object is both stored and later compared. The second test holds SQLite's write lock from
 * another connection to show that empty lists return without a write, while a single observation
 * is refused as busy.
 */
#include "Records/Concept.h"
#include "Records/Phrase.h"
#include "Records/RankObservation.h"
#include "Records/RunRecord.h"
#include "Records/RunTrigger.h"
#include "Records/Tracking.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryHelpers.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::at;

// Shared by the tracking start, the run and its observations, so the range queries below can use
// this one day as both ends.
const Day kMeasuringFlowDay{2026, 3, 5};

// What first-run setup does: the user's app, a competitor, one keyword in two markets, all
// tracked, in one write.
void setUp(TalliskDatabase& database)
{
    // The static helpers take the open connection, so they join this one write, and the ids
    // returned by one step can feed the next before anything is committed.
    database.write([](Connection& c) {
        const auto mine = TalliskDatabase::upsert(c, {std::nullopt, Store::appStore, "1234",
                                                      "Budget Planner: Money", true, std::nullopt});
        const auto rival = TalliskDatabase::upsert(
            c, {std::nullopt, Store::appStore, "5678", "Spendly", false, std::nullopt});
        const auto keyword = TalliskDatabase::addConcept(c, "budget");
        // Two phrases times two apps gives the four trackings that the counts below build on.
        for (const auto& market : {Market::appStore("us", "en"), Market::appStore("fr", "fr")}) {
            const auto phrase = TalliskDatabase::addPhrase(c, *keyword.id, market, "budget");
            for (const auto& app : {mine, rival})
                TalliskDatabase::track(c, *app.id, *phrase.id, kMeasuringFlowDay);
        }
    });
}

TEST(MeasuringFlow, aDayIsMeasuredAndReadBackAfterReopening)
{
    ::tallisk::testing::TemporaryFolder folder;
    // The folder is declared before the database objects and so is destroyed after them, once they
    // have let go of the file inside it.
    const auto path = folder / "tallisk.sqlite";
    const auto ended = at("2026-03-05 09:41:12.250");
    // Declared outside the inner block so that it outlives the first database and can be compared
    // with what the reopened one returns.
    RunReport report(kMeasuringFlowDay);
    {
        // Lives only in this block. It is destroyed before the file is opened again, so the later
        // reads depend on what reached the file.
        TalliskDatabase database(path, TalliskDatabase::windowBusyTimeout);
        setUp(database);
        const auto rows = database.trackings();
        ASSERT_EQ(rows.size(), 4u);
        // The display name keeps the part of the store name before the colon.
        EXPECT_EQ(rows.front().app.displayName(), "Budget Planner");
        // The fr phrase was added second but is listed first, so the rows do not come in insertion
        // order.
        EXPECT_EQ(rows.front().phrase.market.country, "fr");

        const auto run = database.beginRun(kMeasuringFlowDay, rawValue(RunTrigger::schedule),
                                           at("2026-03-05 09:00:00.000"));
        // Three samples per row, each round one list; the rival is never found.
        for (std::int64_t sample = 0; sample < 3; ++sample) {
            // One list per round holds a reading for each tracked row. The user's app gets rank 3
            // + sample, so 3, 4 and 5, at 09:10, 09:30 and 09:50.
            std::vector<RankObservation> round;
            for (const auto& row : rows) {
                const auto status = row.app.isMine ? ObservationStatus::measured(3 + sample)
                                                   : ObservationStatus::notRanked(250);
                round.push_back({kMeasuringFlowDay, *row.app.id, *row.phrase.id, sample, status,
                                 std::nullopt, 1200, at("2026-03-05 09:10:00.000") + sample * 20min,
                                 std::string(sourceName(row.app.store)), std::nullopt, run});
            }
            database.record(round);
        }
        // The finals of the day, written in the run's own transaction.
        database.write([&](Connection& c) {
            for (const auto& row : rows) {
                // The samples were 3, 4 and 5, so the final carries the middle rank 4 with 3 and 5
                // as its bounds.
                const auto status = row.app.isMine ? ObservationStatus::measured(4, 3, 5)
                                                   : ObservationStatus::notRanked(250);
                // A final is an observation like the samples, told apart by the special value in
                // its sample field. Passing the connection keeps the four inserts in one
                // transaction.
                TalliskDatabase::insert(c, {kMeasuringFlowDay, *row.app.id, *row.phrase.id,
                                            RankObservation::final, status, 3, 1200, ended, "final",
                                            std::nullopt, run});
                // Counts two measured and two not ranked rows, in the same report that finishRun
                // stores below.
                ++(row.app.isMine ? report.measured : report.notRanked);
            }
        });
        // Two phrases in three rounds make six; both apps are looked up in the same result list,
        // so they add no searches.
        report.searches = 6;
        database.finishRun(run, ended, report);
    }

    TalliskDatabase reopened(path, TalliskDatabase::backgroundBusyTimeout);
    const auto rows = reopened.trackings();
    ASSERT_EQ(rows.size(), 4u);
    const auto runs = reopened.runs(kMeasuringFlowDay);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].trigger, "schedule");
    EXPECT_EQ(runs[0].endedAt, ended);
    // Compares the whole report, so a counter lost on the way to the file or back shows up here.
    EXPECT_EQ(runs[0].report, report);
    EXPECT_EQ(reopened.lastMeasurementEnded(), ended);
    EXPECT_EQ(reopened.lastMeasuredDay(), kMeasuringFlowDay);
    EXPECT_EQ(reopened.daysWithRun(kMeasuringFlowDay.adding(-7), kMeasuringFlowDay),
              std::set<Day>{kMeasuringFlowDay});

    const auto& mine = rows.front();
    const auto series = reopened.observations(*mine.app.id, *mine.phrase.id, kMeasuringFlowDay,
                                              kMeasuringFlowDay, std::nullopt);
    // Three samples and one final for this app and phrase. The final comes first and the samples
    // follow in order, so index 3 is the last sample, with rank 3 + 2 = 5.
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0].status, ObservationStatus::measured(4, 3, 5));
    EXPECT_EQ(series[0].samples, 3);
    EXPECT_EQ(series[3].status, ObservationStatus::measured(5));
    EXPECT_EQ(series[3].measuredAt, at("2026-03-05 09:50:00.000"));
    EXPECT_EQ(series[3].source, "appstore-native");
    EXPECT_EQ(series[3].runID, runs[0].id);

    EXPECT_EQ(reopened.finalObservations(kMeasuringFlowDay, kMeasuringFlowDay).size(), 4u);
    // One final for each of the app's two phrases.
    EXPECT_EQ(reopened.finalObservations(*mine.app.id, kMeasuringFlowDay, kMeasuringFlowDay).size(),
              2u);
    // Looks only at days strictly before the one given: a final on the day itself does not count,
    // but seen from the next day it does.
    EXPECT_FALSE(reopened.hasFinal(*mine.app.id, kMeasuringFlowDay));
    EXPECT_TRUE(reopened.hasFinal(*mine.app.id, kMeasuringFlowDay.adding(1)));
    // Four tracked rows with three samples and one final each: 4 × 4 = 16.
    EXPECT_EQ(reopened.observations(kMeasuringFlowDay).size(), 16u);

    // Removing the competitor takes its readings and trackings with it, and nothing of the user's.
    reopened.deleteApp(*rows.back().app.id);
    EXPECT_EQ(reopened.trackings().size(), 2u);
    EXPECT_EQ(reopened.observations(kMeasuringFlowDay).size(), 8u);
    EXPECT_EQ(reopened.phrases().size(), 2u);
}

// The measurement run calls these with whatever it has; with nothing they must not wait for,
// or fail on, another process's write.
TEST(MeasuringFlow, emptyListsNeverTouchTheFile)
{
    ::tallisk::testing::TemporaryFolder folder;
    const auto path = folder / "tallisk.sqlite";
    // The short timeout bounds how long the refused write at the end waits for the lock.
    TalliskDatabase database(path, 50ms);
    // Has to run before the lock is taken, as it writes.
    setUp(database);
    const auto row = database.trackings().front();

    Connection other(path.string(), Connection::Mode::readWrite, 0ms);
    // BEGIN IMMEDIATE takes the write lock at once, without changing any data, so another
    // connection's write is refused until the rollback.
    other.execute("BEGIN IMMEDIATE");
    // Were a transaction opened even for an empty list, it would run into the lock and throw. The
    // vector type is spelled out because record also accepts a single observation.
    EXPECT_NO_THROW(database.record(std::vector<RankObservation>{}));
    EXPECT_NO_THROW(database.track(*row.app.id, std::vector<std::int64_t>{}, kMeasuringFlowDay));
    // The counterpart to the empty lists: a real write must fail, which proves that the lock was
    // in force during the calls above.
    try {
        database.record({kMeasuringFlowDay, *row.app.id, *row.phrase.id, 0,
                         ObservationStatus::measured(1), std::nullopt, std::nullopt,
                         at("2026-03-05 09:00:00.000"), "x", std::nullopt, std::nullopt});
        // ADD_FAILURE does not return from the test, unlike FAIL, so the rollback below is still
        // reached.
        ADD_FAILURE() << "wrote while another connection held the write lock";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_BUSY);
    }
    other.execute("ROLLBACK");
}

} // namespace
} // namespace tallisk
