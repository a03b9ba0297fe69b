/*
 * Exercises how the rank samples of one day are combined into a final observation per tracked row.
 * A test builds rows with row() and observations with sample(), passes them to DayResults::results
 * together with a closing flag, a database and a clock time, and compares the finals that come
 * back. The database starts empty in memory, so canary records and runs influence a result only
 * when the test has written them first. The remaining tests check the parts next to it: the label
 * of a suspect market, the cause given when nothing was tried, and the merging of source names.
 */
#include "Measurement/DayResults.h"

#include "Records/CanaryRecord.h"
#include "Records/RunReport.h"
#include "Storage/TalliskDatabase.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

const Day kDayResultsDay{2026, 3, 2};
// Sample times are counted from this moment, 10:00 UTC, so it has to fall on kDayResultsDay, which
// the samples carry as their day.
const TimePoint kDayResultsTen = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 10h;

// The phrase has id 7, the same id that sample() writes into its observations, so row and samples
// belong together. By default the row is tracked from the tested day itself; passing a later day
// makes a row that isn't due yet.
TrackingRow row(std::int64_t app, Store store = Store::appStore, Day since = kDayResultsDay)
{
    TrackedApp tracked;
    tracked.id = app;
    tracked.store = store;
    return TrackingRow{tracked, Phrase{7, 1, Market::on(store, "us", "en"), "notes"},
                       Concept{1, "notes"}, since};
}

// Total, time, raw reference and run id are derived from the sample number, so a test can tell
// which sample a final took them from. Sample 2, for example, is measured at 10:40 with a total of
// 102, the reference "raw2" and run 12.
RankObservation sample(std::int64_t sample, ObservationStatus status,
                       std::string source = "appstore-native", std::int64_t app = 1)
{
    RankObservation observation;
    observation.day = kDayResultsDay;
    observation.appID = app;
    observation.phraseID = 7;
    observation.sample = sample;
    observation.status = std::move(status);
    observation.measuredAt = kDayResultsTen + std::chrono::minutes(20 * sample);
    observation.totalCount = 100 + sample;
    observation.source = std::move(source);
    observation.rawRef = "raw" + std::to_string(sample);
    observation.runID = 10 + sample;
    return observation;
}

const auto measured = [](std::int64_t rank) { return ObservationStatus::measured(rank); };
const auto failedTransient = ObservationStatus::failed(FailureReason::transient);

TEST(DayResults, threeTakenSamplesCombineIntoTheFinalOfTheLatest)
{
    auto db = TalliskDatabase::inMemory();
    const auto results = DayResults::results(kDayResultsDay, {row(1)}, false,
                                             {sample(0, measured(4), "appstore-native@b"),
                                              sample(1, measured(6), "appstore-native@a"),
                                              sample(2, measured(5), "appstore-native@b")},
                                             db, kDayResultsTen + 5h);
    ASSERT_EQ(results.finals.size(), 1u);
    const auto& final = results.finals[0];
    EXPECT_EQ(final.sample, RankObservation::final);
    // The three arguments are the rank, the lowest and the highest. Ranks 4, 6 and 5 sort to 4, 5,
    // 6, so the middle one is 5 and the spread runs from 4 to 6.
    EXPECT_EQ(final.status, ObservationStatus::measured(5, 4, 6));
    EXPECT_EQ(final.samples, 3);
    // Total, time, raw reference and run id aren't combined but taken from sample 2, the latest:
    // 100 + 2, 10:00 plus 2 × 20 minutes, "raw2" and 10 + 2.
    EXPECT_EQ(final.totalCount, 102);
    EXPECT_EQ(final.measuredAt, kDayResultsTen + 40min);
    // The source, in contrast, draws on the three samples together: b came first and twice, yet
    // the suffixes end up sorted and without repeats.
    EXPECT_EQ(final.source, "appstore-native@a,b");
    EXPECT_EQ(final.rawRef, "raw2");
    EXPECT_EQ(final.runID, 12);
}

TEST(DayResults, anOpenDayWaitsForThreeSamplesAClosedDayTakesWhatItHas)
{
    auto db = TalliskDatabase::inMemory();
    // The failed third try doesn't count as a sample. While the day is open these observations are
    // one short of three and yield no final; once it closes, the two good ones are enough.
    const std::vector twoTaken{sample(0, measured(4)), sample(1, measured(6)),
                               sample(2, failedTransient)};
    EXPECT_TRUE(DayResults::results(kDayResultsDay, {row(1)}, false, twoTaken, db, kDayResultsTen)
                    .finals.empty());
    const auto closed =
        DayResults::results(kDayResultsDay, {row(1)}, true, twoTaken, db, kDayResultsTen);
    ASSERT_EQ(closed.finals.size(), 1u);
    // With an even number of ranks the two in the middle are averaged: (4 + 6) / 2 = 5.
    EXPECT_EQ(closed.finals[0].status, ObservationStatus::measured(5, 4, 6));
    EXPECT_EQ(closed.finals[0].samples, 2);

    // An absent sample counts as place cap + 1.
    const auto withAbsent = DayResults::results(kDayResultsDay, {row(1)}, false,
                                                {sample(0, measured(4)), sample(1, measured(7)),
                                                 sample(2, ObservationStatus::notRanked(250))},
                                                db, kDayResultsTen);
    ASSERT_EQ(withAbsent.finals.size(), 1u);
    // notRanked(250) enters as 251, so the sorted ranks are 4, 7, 251 and the middle one is 7. The
    // absent sample shows only in the upper bound; a plain average would have given about 87.
    EXPECT_EQ(withAbsent.finals[0].status, ObservationStatus::measured(7, 4, 251));

    // A row tracked from tomorrow gets nothing, even when closing.
    EXPECT_TRUE(DayResults::results(kDayResultsDay,
                                    {row(1, Store::appStore, kDayResultsDay.adding(1))}, true,
                                    twoTaken, db, kDayResultsTen)
                    .finals.empty());
}

// Closing must leave a row with a final even when no try succeeded. The failure of sample 1,
// blocked, wins over the earlier transient one.
TEST(DayResults, aClosedRowWithOnlyFailedSamplesTakesTheLatestFailure)
{
    auto db = TalliskDatabase::inMemory();
    const auto results = DayResults::results(
        kDayResultsDay, {row(1)}, true,
        {sample(0, failedTransient), sample(1, ObservationStatus::failed(FailureReason::blocked))},
        db, kDayResultsTen + 5h);
    ASSERT_EQ(results.finals.size(), 1u);
    EXPECT_EQ(results.finals[0].status, ObservationStatus::failed(FailureReason::blocked));
    EXPECT_EQ(results.finals[0].samples, 0);
    // With no usable sample there is nothing to borrow from, so the final names "tallisk" as its
    // source and bears the time handed in, 15:00, not the 10:20 of the last try.
    EXPECT_EQ(results.finals[0].source, "tallisk");
    EXPECT_EQ(results.finals[0].measuredAt, kDayResultsTen + 5h);
    EXPECT_EQ(results.closing, (DayResults::Closing{1, 0, std::nullopt}));
}

TEST(DayResults, aClosedRowWithOnlySuspectSamplesStillGetsItsFinal)
{
    auto db = TalliskDatabase::inMemory();
    const auto suspect = ObservationStatus::suspect("canary", 3);
    // Suspect samples differ from failed ones in that they count: the closed final reports two
    // samples where failures would report 0. On an open day they are still fewer than three, so
    // nothing is produced.
    const std::vector observations{sample(0, suspect), sample(1, suspect)};
    EXPECT_TRUE(
        DayResults::results(kDayResultsDay, {row(1)}, false, observations, db, kDayResultsTen)
            .finals.empty());
    const auto closed =
        DayResults::results(kDayResultsDay, {row(1)}, true, observations, db, kDayResultsTen);
    ASSERT_EQ(closed.finals.size(), 1u);
    EXPECT_EQ(closed.finals[0].status, suspect);
    EXPECT_EQ(closed.finals[0].samples, 2);
}

TEST(DayResults, aFailedCheckTurnsTheMarketsFinalsSuspect)
{
    auto db = TalliskDatabase::inMemory();
    // The failed record has to be stored before results() runs, because that call reads the day's
    // checks from the database. The key "ios:us" is the market in which row() places its App Store
    // phrases.
    db.recordCanary(
        CanaryRecord{kDayResultsDay, "ios:us", "crosscheck", false, "", kDayResultsTen});
    const auto notRanked = ObservationStatus::notRanked(250);
    // App 1 is absent from its three samples, while app 2 has ranks 10, 12 and 14. Both rows share
    // one market, so a single failed check affects both finals.
    auto results =
        DayResults::results(kDayResultsDay, {row(1), row(2)}, false,
                            {sample(0, notRanked), sample(1, notRanked), sample(2, notRanked),
                             sample(0, measured(10), "x", 2), sample(1, measured(12), "x", 2),
                             sample(2, measured(14), "x", 2)},
                            db, kDayResultsTen);
    ASSERT_EQ(results.finals.size(), 2u);
    // A suspect final keeps the rank it would otherwise have had: none for the absent app, and the
    // middle rank 12 for the other.
    EXPECT_EQ(results.finals[0].status, ObservationStatus::suspect("cross-check", std::nullopt));
    EXPECT_EQ(results.finals[1].status, ObservationStatus::suspect("cross-check", 12));

    // The name canary's record comes after the cross-check's, so its label wins.
    db.recordCanary(CanaryRecord{kDayResultsDay, "ios:us", "name:123", false, "", kDayResultsTen});
    EXPECT_EQ(DayResults::suspectMarkets(kDayResultsDay, db).at("ios:us"), "canary");
}

TEST(DayResults, theUntriedCauseComesFromTheDaysLastOwnRun)
{
    // One situation of the day's runs: a function that writes them into a fresh database, and the
    // status and explanation expected from it. An empty explanation means the status says enough
    // by itself.
    struct Case {
        std::string name;
        std::function<void(TalliskDatabase&)> runs;
        ObservationStatus status;
        std::optional<std::string> why;
    };
    // Begins a run at 10:00 and finishes it at 11:00 with the given report. The trigger matters,
    // because runs started by "server" aren't taken for the day's own.
    const auto finished = [](TalliskDatabase& db, RunReport report,
                             std::string trigger = "schedule") {
        db.finishRun(db.beginRun(kDayResultsDay, trigger, kDayResultsTen), kDayResultsTen + 1h,
                     report);
    };
    // The two open runs differ only in age. The cause is asked for at 15:00, so the run begun at
    // 10:00 is five hours old and taken as stopped, while the one begun at 13:00 is two hours old
    // and may still be going.
    const std::vector<Case> cases{
        {"noRun", [](TalliskDatabase&) {}, ObservationStatus::failed(FailureReason::dayEnded), {}},
        {"onlyServer",
         [&](TalliskDatabase& db) { finished(db, RunReport(kDayResultsDay), "server"); },
         ObservationStatus::skipped(SkipReason::noRunThatDay),
         {}},
        {"staleOpenRun",
         [](TalliskDatabase& db) { db.beginRun(kDayResultsDay, "schedule", kDayResultsTen); },
         ObservationStatus::failed(FailureReason::runFailed),
         "the last run stopped before it finished"},
        {"freshOpenRun",
         [](TalliskDatabase& db) { db.beginRun(kDayResultsDay, "schedule", kDayResultsTen + 3h); },
         ObservationStatus::failed(FailureReason::dayEnded),
         {}},
        {"error",
         [&](TalliskDatabase& db) {
             RunReport report(kDayResultsDay);
             report.error = "the disk is full";
             finished(db, report);
             // This later server run finished without an error, yet it must not hide the failure
             // of the scheduled run before it.
             finished(db, RunReport(kDayResultsDay), "server");
         },
         ObservationStatus::failed(FailureReason::runFailed), "the disk is full"},
        {"offline",
         [&](TalliskDatabase& db) {
             RunReport report(kDayResultsDay);
             report.stoppedOffline = true;
             finished(db, report);
         },
         ObservationStatus::failed(FailureReason::offline),
         {}},
    };
    for (const auto& [name, runs, status, why] : cases) {
        auto db = TalliskDatabase::inMemory();
        runs(db);
        const auto cause = DayResults::untriedCause(kDayResultsDay, db, kDayResultsTen + 5h);
        EXPECT_EQ(cause.status, status) << name;
        EXPECT_EQ(cause.why, why) << name;
    }
}

TEST(DayResults, mergedSourceKeepsTheFirstSourceWithEverySiteOnce)
{
    // The part before "@" comes from the first sample; the parts after it are gathered, sorted and
    // joined with commas. A source without "@" passes through unchanged.
    EXPECT_EQ(DayResults::mergedSource({sample(0, measured(1), "appstore-native@b"),
                                        sample(1, measured(1), "appstore-native@a"),
                                        sample(2, measured(1), "appstore-native@b")}),
              "appstore-native@a,b");
    EXPECT_EQ(DayResults::mergedSource({sample(0, measured(1), "play-web")}), "play-web");
    EXPECT_EQ(DayResults::mergedSource({}), "");
}

} // namespace
} // namespace tallisk
