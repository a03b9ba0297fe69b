/*
 * Drives whole runs of MeasurementRunner on a virtual clock and then reads back the run rows,
 * alerts and reports they leave. A run takes the lock, opens its row, checks the disk, reads the
 * user's own listings, takes the samples, reads the other listings, counts the day and closes the
 * row with its report. The tests break one of these steps at a time to show which failures end the
 * run, which become a problem in the report, and that the row is closed and the lock given back
 * either way. The last tests look at count, nextDue and runFailure without a run.
 */
#include "Measurement/MeasurementRunner.h"

#include "Base/TalliskError.h"
#include "Measurement/HealthError.h"
#include "Records/Alert.h"
#include "Records/CanaryRecord.h"
#include "Storage/Statement.h"
#include "Storage/StoredTime.h"

#include "Support/LogCapture.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::RunKit;
using Listings = ListingCollector::Listings;

const Day kMeasurementRunnerToday{2026, 3, 2}; // the virtual clock starts at 10:00 UTC that day

// A kit with the own App Store app "123" tracking "notes" in us since today.
struct TrackedKit : RunKit {
    // Both members are saved through scenario, which belongs to the base and so is ready before
    // them.
    TrackedApp own = scenario.ownApp(Store::appStore, "123", "Notes");
    Phrase notes = scenario.phrase("notes", Market::appStore("us", "en"));

    TrackedKit() { scenario.track(own, notes, kMeasurementRunnerToday); }

    // Only builds the row; the caller passes it to db.record. Both ids must already be set, as
    // they are for records made by scenario.
    RankObservation observation(std::int64_t sample, ObservationStatus status,
                                std::chrono::system_clock::time_point at) const
    {
        RankObservation observation;
        observation.day = kMeasurementRunnerToday;
        observation.appID = *own.id;
        observation.phraseID = *notes.id;
        observation.sample = sample;
        observation.status = std::move(status);
        observation.measuredAt = at;
        observation.source = "appstore-native";
        return observation;
    }
};

TEST(MeasurementRunner, aRunOpensAndClosesItsRowWithItsReport)
{
    RunKit kit;
    auto runner = kit.runner();
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    // Nothing is tracked and there is no collector, so every count stays as in a fresh report.
    EXPECT_EQ(*report, RunReport(kMeasurementRunnerToday));

    const auto runs = kit.db.runs(kMeasurementRunnerToday);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].trigger, "schedule");
    // The virtual clock stands still unless a test advances it, so exact times can be compared.
    EXPECT_EQ(runs[0].startedAt, kit.clock.now());
    EXPECT_EQ(runs[0].report, report);
    EXPECT_TRUE(runs[0].endedAt);
    // The lock is given back: the next run takes it.
    EXPECT_TRUE(runner.run(RunTrigger::interval));
}

TEST(MeasurementRunner, aHeldLockMeansNoRunAndNoRow)
{
    RunKit kit;
    auto runner = kit.runner();

    // A second lock object on the same file plays the part of another process.
    RunLock other(kit.folder / "agent.lock");
    ASSERT_TRUE(other.tryAcquire());
    EXPECT_EQ(runner.run(RunTrigger::schedule), std::nullopt);
    other.release();

    // The runner's own lock object, already held in this process, is busy as well.
    ASSERT_TRUE(kit.lock.tryAcquire());
    EXPECT_EQ(runner.run(RunTrigger::schedule), std::nullopt);
    // Neither refused run left a row, so the lock has to be taken before the row is opened.
    EXPECT_TRUE(kit.db.runs(kMeasurementRunnerToday).empty());
}

TEST(MeasurementRunner, aLockThatCannotBeTakenIsAnErrorAndWritesNothing)
{
    RunKit kit;
    // The folder "gone" was not created, so the lock file cannot be opened. That is an error,
    // unlike a busy lock, which gives nullopt.
    RunLock missingFolder(kit.folder / "gone" / "agent.lock");
    // Built by hand because kit.runner() would use the kit's own, working lock.
    MeasurementRunner runner(
        kit.db, kit.search, missingFolder, [&] { return kit.clock.now(); }, Calendar::utc(), 1200s,
        1800s, {}, nullptr, {}, nullptr);
    EXPECT_THROW(runner.run(RunTrigger::manual), RunLockError);
    EXPECT_TRUE(kit.db.runs(kMeasurementRunnerToday).empty());
}

TEST(MeasurementRunner, tooLittleRoomClosesTheRunWithTheDiskErrorBeforeAnyRead)
{
    struct Case {
        std::optional<std::int64_t> free;
        bool runs;
    };
    // The limit is 200,000,000 bytes and is itself enough. When the free space is unknown the run
    // goes ahead.
    for (const auto& [free, runs] :
         {Case{200'000'000, true}, Case{199'999'999, false}, Case{std::nullopt, true}}) {
        TrackedKit kit;
        kit.freeBytes = free;
        auto runner = kit.runner(true);
        if (runs) {
            EXPECT_TRUE(runner.run(RunTrigger::schedule));
            continue;
        }
        // The error reaches the caller, yet the row below is already closed with the same error.
        EXPECT_THROW(runner.run(RunTrigger::schedule), HealthError);
        const auto stored = kit.db.runs(kMeasurementRunnerToday);
        ASSERT_EQ(stored.size(), 1u);
        ASSERT_TRUE(stored[0].report);
        // Megabytes are cut, not rounded: 199,999,999 bytes read as 199 MB, so the message cannot
        // claim the 200 MB that would have been enough.
        EXPECT_EQ(stored[0].report->error, "only 199 MB left on the disk");
        EXPECT_TRUE(kit.collector.calls.empty());
        EXPECT_TRUE(kit.search.calls().empty());
    }
}

TEST(MeasurementRunner, aRunThatFailsMidwayStillClosesItsRowWithTheError)
{
    TrackedKit kit;
    // An app of a store this build does not know makes the trackings unreadable.
    kit.db.write([](Connection& c) { Statement(c, "UPDATE app SET store = 'tv'").run(); });
    auto runner = kit.runner();
    EXPECT_THROW(runner.run(RunTrigger::schedule), TalliskError);

    const auto stored = kit.db.runs(kMeasurementRunnerToday);
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored[0].report);
    ASSERT_TRUE(stored[0].report->error);
    EXPECT_FALSE(stored[0].report->error->empty());
    EXPECT_TRUE(stored[0].endedAt);
    // This would fail if the exception had left the lock held, since a lock already held in this
    // process counts as busy.
    EXPECT_TRUE(kit.lock.tryAcquire());
}

TEST(MeasurementRunner, listingsComeBeforeAndAfterTheSamplesWithADeadlineOnTheFirst)
{
    TrackedKit kit;
    // Both phases get this answer, so the report must add them up: 2 + 2 = 4.
    kit.collector.answer = [](Listings) {
        CollectReport report;
        report.failed = 2;
        return report;
    };
    auto runner = kit.runner(true);
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    ASSERT_EQ(kit.collector.calls.size(), 2u);
    EXPECT_EQ(kit.collector.calls[0].of, Listings::yours);
    // The first phase may take 300 s at most, so that slow listings cannot hold back the samples.
    // The phase after the samples has nothing to delay and gets no deadline.
    EXPECT_EQ(kit.collector.calls[0].until, kit.clock.now() + 300s);
    EXPECT_EQ(kit.collector.calls[1].of, Listings::others);
    EXPECT_EQ(kit.collector.calls[1].until, std::nullopt);
    EXPECT_EQ(report->listingsFailed, 4);

    // Without a collector neither listings phase runs.
    TrackedKit bare;
    EXPECT_TRUE(bare.runner(false).run(RunTrigger::schedule));
    EXPECT_TRUE(bare.collector.calls.empty());
}

TEST(MeasurementRunner, anOfflineListingsPhaseSkipsToTheEndYetCountsTheDay)
{
    TrackedKit kit;
    kit.collector.answer = [](Listings) {
        CollectReport report;
        report.stoppedOffline = true;
        return report;
    };
    auto runner = kit.runner(true);
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->stoppedOffline);
    // The sampling was skipped, but the day is still counted: the one tracking has no final and so
    // is open.
    EXPECT_EQ(report->open, 1);
    // The phase for the other listings is skipped too.
    EXPECT_EQ(kit.collector.calls.size(), 1u);
    EXPECT_TRUE(kit.db.runs(kMeasurementRunnerToday)[0].report->stoppedOffline);
}

TEST(MeasurementRunner, aFailingPhaseIsAProblemWithOneAlertADayAndTheRunGoesOn)
{
    TrackedKit kit;
    // The body only throws, so its return type has to be written out; it would otherwise be void
    // and not fit the collector's answer.
    kit.collector.answer = [](Listings) -> CollectReport {
        throw HealthError::diskAlmostFull(5'000'000);
    };
    const std::string line =
        "Listings couldn’t be read today: only 5 MB left on the disk. Ranks are measured as usual.";
    // Has to be in place before the run that writes the line.
    testing::LogCapture log;
    auto runner = kit.runner(true);
    const auto first = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(first);
    // Both listings phases fail with the same words, and each adds its own problem. The error
    // stays empty because that field is for failures that end the run.
    EXPECT_EQ(first->problems, (std::vector<std::string>{line, line}));
    EXPECT_EQ(first->error, std::nullopt);
    EXPECT_NE(log.lines().find("2026-03-02 listings: " + line + "\n"), std::string::npos);

    kit.clock.advance(3600s);
    const auto second = runner.run(RunTrigger::interval);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->problems.size(), 2u);

    // The canaries raise their own alert: the app is absent from its name's empty results.
    auto alerts = kit.db.alerts(kMeasurementRunnerToday);
    std::erase_if(alerts, [](const Alert& alert) { return alert.kind == AlertKind::canaryFailed; });
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, AlertKind::measuringFailed);
    EXPECT_EQ(alerts[0].subject, "listings");
    EXPECT_EQ(alerts[0].message, line);
    // Four failed phases in two runs share one alert, and it keeps the time of the first run, an
    // hour before now.
    EXPECT_EQ(alerts[0].createdAt, kit.clock.now() - 3600s);
}

TEST(MeasurementRunner, aRunKeepsTheDayItStartedOnPastMidnight)
{
    // The run starts at 23:59 and the collector moves the clock on by 5 minutes, so the first
    // listings phase ends at 00:04 on 3 March.
    RunKit kit(std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 23h + 59min);
    kit.collector.answer = [&](Listings) {
        kit.clock.advance(5min);
        return CollectReport{};
    };
    auto runner = kit.runner(true);
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->day, kMeasurementRunnerToday);
    EXPECT_EQ(kit.db.runs(kMeasurementRunnerToday).size(), 1u);
    // A row here would mean the day was read from the clock again during the run.
    EXPECT_TRUE(kit.db.runs(kMeasurementRunnerToday.adding(1)).empty());
}

TEST(MeasurementRunner, countsTheDaysRowsByTheirFinalAndTheCanaries)
{
    TrackedKit kit;
    const auto later = kit.scenario.app(Store::appStore, "456", "Later");
    kit.scenario.track(later, kit.notes, kMeasurementRunnerToday.adding(1));
    const auto other = kit.scenario.app(Store::appStore, "789", "Other");
    const auto todo = kit.scenario.phrase("todo", Market::appStore("us", "en"));
    // A tracking that began before today counts today as well.
    kit.scenario.track(other, todo, kMeasurementRunnerToday.adding(-3));
    kit.scenario.track(kit.own, todo, kMeasurementRunnerToday);

    auto final = kit.observation(RankObservation::final, ObservationStatus::measured(5, 4, 6),
                                 kit.clock.now());
    // The copy keeps the day and the final sample number; app, phrase and status are replaced
    // below.
    auto failed = final;
    failed.appID = *other.id;
    failed.phraseID = *todo.id;
    failed.status = ObservationStatus::failed(FailureReason::offline);
    kit.db.record({final, failed});
    kit.db.recordCanary(
        CanaryRecord{kMeasurementRunnerToday, "ios:us", "crosscheck", true, "", kit.clock.now()});
    // A canary without a verdict counts towards the total but not as passed, which gives 1 of 2.
    kit.db.recordCanary(CanaryRecord{kMeasurementRunnerToday, "ios:us", "name:123", std::nullopt,
                                     "", kit.clock.now()});

    RunReport report(kMeasurementRunnerToday);
    // count is called directly, so it sees just the rows recorded above and no run adds to them.
    kit.runner().count(kMeasurementRunnerToday, kit.db.trackings(), report);
    EXPECT_EQ(report.measured, 1);
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.open, 1); // the own app on "todo"; "Later" starts tomorrow
    EXPECT_EQ(report.notRanked + report.corrected + report.suspect + report.skipped, 0);
    EXPECT_EQ(report.canariesTotal, 2);
    EXPECT_EQ(report.canariesPassed, 1);
}

TEST(MeasurementRunner, nextDueFollowsTheSpacingAndLeavesRetriesOutUnlessAsked)
{
    TrackedKit kit;
    auto runner = kit.runner();
    const auto now = kit.clock.now();
    EXPECT_EQ(runner.nextDue(false), now); // sample 0 not tried yet

    kit.db.record(kit.observation(0, ObservationStatus::measured(4), now - 5min));
    EXPECT_EQ(runner.nextDue(false), now + 15min); // sample 1, 1,200 s after sample 0

    // Recording sample 0 again replaces its row. It is now an hour old, so sample 1 fell due 40
    // minutes ago.
    kit.db.record(kit.observation(0, ObservationStatus::measured(4), now - 1h));
    EXPECT_EQ(runner.nextDue(false), now); // long past due comes back as now

    kit.db.record(kit.observation(0, ObservationStatus::failed(FailureReason::transient), now));
    // A failed sample 0 holds back sample 1, so without retries nothing is due. With them, sample
    // 0 comes round again after 1,800 s.
    EXPECT_EQ(runner.nextDue(false), std::nullopt);
    EXPECT_EQ(runner.nextDue(true), now + 30min);

    // Samples 0, 1 and 2 make up the day; once all three are measured nothing is due, even with
    // retries asked for.
    kit.db.record({kit.observation(0, ObservationStatus::measured(4), now - 1h),
                   kit.observation(1, ObservationStatus::measured(4), now - 30min),
                   kit.observation(2, ObservationStatus::measured(4), now)});
    EXPECT_EQ(runner.nextDue(true), std::nullopt);
}

TEST(RunFailure, isTheStoredErrorOrAnOpenRowGoneStale)
{
    const auto started = testing::FakeSleeper::defaultStart();
    RunRecord open{1, kMeasurementRunnerToday, started, std::nullopt, std::nullopt, "schedule"};
    // An open row may be exactly 14,400 s (four hours) old; one second more makes it stale.
    EXPECT_EQ(runFailure(open, started + 14'400s), std::nullopt);
    EXPECT_EQ(runFailure(open, started + 14'401s), "the last run stopped before it finished");

    RunRecord finished = open;
    finished.report = RunReport(kMeasurementRunnerToday);
    // The copy still has no end time, so it is the report that keeps a row from going stale,
    // however old it is.
    EXPECT_EQ(runFailure(finished, started + 100'000s), std::nullopt);
    finished.report->error = "the disk is full";
    EXPECT_EQ(runFailure(finished, started), "the disk is full");
}

} // namespace
} // namespace tallisk
