/*
 * Checks how a measurement run closes the days before today that were left without final
 * observations: which final rows it writes, which alert it raises and how far it moves the
 * closedThrough setting. Each test builds a kit whose two apps have been tracked for a number of
 * days, optionally stores a failed-day note or an earlier run, then runs the runner and reads the
 * database back. Days that need closing are first offered to the takeMissedDays hook, and only
 * then closed. What earlier runs left in the database decides whether a day ends as skipped or
 * failed.
 */
#include "Measurement/MeasurementRunner.h"

#include "Base/CancellationError.h"
#include "Platform/FailedDays.h"
#include "Records/Alert.h"
#include "Strings/TextHelpers.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::RunKit;

const Day kClosingDaysToday{2026, 3, 2};

// Two apps tracked on one phrase from the same day, so each closed day is expected to hold exactly
// two final rows. The number of days passed in is the number of past days there are to close.
struct ClosingKit : RunKit {
    TrackedApp own = scenario.ownApp(Store::appStore, "123", "Notes");
    TrackedApp rival = scenario.app(Store::appStore, "456", "Rival");
    Phrase notes = scenario.phrase("notes", Market::appStore("us", "en"));

    explicit ClosingKit(std::int64_t daysAgo)
    {
        scenario.track(own, notes, kClosingDaysToday.adding(-daysAgo));
        scenario.track(rival, notes, kClosingDaysToday.adding(-daysAgo));
    }

    // The day's alerts of closing: the own app's name canary fails too, on the empty pages the
    // scripted search gives by default.
    std::vector<Alert> closingAlerts() const
    {
        std::vector<Alert> found;
        // Alerts are filed under the day of the run that raised them, so today is asked for even
        // when an alert is about an earlier day. The earlier day stands in the alert's subject.
        for (const auto& alert : db.alerts(kClosingDaysToday))
            if (alert.kind != AlertKind::canaryFailed) found.push_back(alert);
        return found;
    }

    std::vector<RankObservation> finals(Day day) const
    {
        std::vector<RankObservation> found;
        // A day's rows mix single samples with the day's final result, and the sample field tells
        // them apart.
        for (const auto& observation : db.observations(day))
            if (observation.sample == RankObservation::final) found.push_back(observation);
        return found;
    }
};

TEST(ClosingDays, daysWithoutAnyRunAreSkippedAndNamedInOneMissingDaysAlert)
{
    ClosingKit kit(3);
    std::vector<Day> handed;
    auto runner = kit.runner();
    runner.takeMissedDays = [&](const std::vector<Day>& days, const std::vector<TrackingRow>&) {
        handed = days;
    };
    ASSERT_TRUE(runner.run(RunTrigger::schedule));

    // Tracking began three days before 2026-03-02, so the days are 2026-02-27, 2026-02-28 and
    // 2026-03-01. Today is not among them, as it is still being measured.
    const std::vector<Day> past{kClosingDaysToday.adding(-3), kClosingDaysToday.adding(-2),
                                kClosingDaysToday.adding(-1)};
    EXPECT_EQ(handed, past);
    for (const auto day : past) {
        const auto finals = kit.finals(day);
        ASSERT_EQ(finals.size(), 2u) << day;
        for (const auto& final : finals) {
            EXPECT_EQ(final.status, ObservationStatus::skipped(SkipReason::noRunThatDay));
            EXPECT_EQ(final.samples, 0);
            EXPECT_EQ(final.source, "tallisk");
            EXPECT_EQ(final.runID, std::nullopt);
        }
    }
    EXPECT_EQ(kit.db.setting("closedThrough"), "2026-03-01");
    const auto alerts = kit.closingAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, AlertKind::daysMissing);
    // One alert covers all three days and takes the first of them as its subject.
    EXPECT_EQ(alerts[0].subject, "2026-02-27");
    EXPECT_EQ(alerts[0].message, Strings::daysMissing(past, {}));

    // Once closed, a later run of the day finds nothing to hand over or close again.
    handed.clear();
    // Cleared first, because the hook assigns to handed only when it is called, and the old list
    // would otherwise still be there.
    kit.clock.advance(1h);
    ASSERT_TRUE(runner.run(RunTrigger::interval));
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(kit.db.setting("closedThrough"), "2026-03-01");
}

// The quit comes as the run starts closing: no day is closed, the run's row stays open as one the
// process ended during, and the next run closes every day.
TEST(ClosingDays, aStopBeforeTheFirstDayEndsTheRunThereAndLeavesItsRowOpen)
{
    ClosingKit kit(3);
    std::stop_source quit;
    auto runner = kit.runner();
    // The hook runs before the first day is closed, so a stop requested here must take effect
    // before any final row or closedThrough is written.
    runner.takeMissedDays = [&](const std::vector<Day>&, const std::vector<TrackingRow>&) {
        quit.request_stop();
    };
    EXPECT_THROW(runner.run(RunTrigger::manual, quit.get_token()), CancellationError);
    EXPECT_FALSE(kit.db.setting("closedThrough"));
    EXPECT_TRUE(kit.finals(kClosingDaysToday.adding(-3)).empty());
    const auto runs = kit.db.runs(kClosingDaysToday);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].endedAt);
    EXPECT_FALSE(runs[0].report);

    // Without the hook the next run gets no stop request, and it is given no token either, so it
    // can finish the closing the first run left undone.
    runner.takeMissedDays = nullptr;
    kit.clock.advance(1h);
    ASSERT_TRUE(runner.run(RunTrigger::interval));
    EXPECT_EQ(kit.db.setting("closedThrough"), "2026-03-01");
    EXPECT_EQ(kit.finals(kClosingDaysToday.adding(-3)).size(), 2u);
}

TEST(ClosingDays, onlyTheLastSixtyDaysAreLookedAt)
{
    ClosingKit kit(100);
    ASSERT_TRUE(kit.runner().run(RunTrigger::schedule));
    // Sixty days back is the last day still closed and sixty-one is already out of reach.
    // closedThrough still moves to yesterday, although the forty older days got no rows.
    EXPECT_TRUE(kit.finals(kClosingDaysToday.adding(-61)).empty());
    EXPECT_EQ(kit.finals(kClosingDaysToday.adding(-60)).size(), 2u);
    EXPECT_EQ(kit.db.setting("closedThrough"), "2026-03-01");
}

TEST(ClosingDays, aDayTheFailedDaysMarkHoldsFailsWithItsReasonInsteadOfGoingMissing)
{
    ClosingKit kit(1);
    // The note is kept in the kit's marks and not in the database, so the run has to look in both
    // to tell a failed day from one without any run.
    FailedDays::note(kClosingDaysToday.adding(-1), "the disk is full", kit.marks);
    ASSERT_TRUE(kit.runner().run(RunTrigger::schedule));
    for (const auto& final : kit.finals(kClosingDaysToday.adding(-1)))
        EXPECT_EQ(final.status, ObservationStatus::failed(FailureReason::runFailed));
    const auto alerts = kit.closingAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, AlertKind::measureFailed);
    EXPECT_EQ(alerts[0].subject, "2026-03-01");
    EXPECT_NE(alerts[0].message.find("measuring failed on this computer (the disk is full)"),
              std::string::npos);
}

TEST(ClosingDays, aDayWhoseLastRunFailedGivesItsUnmeasuredRowsThatError)
{
    ClosingKit kit(1);
    const auto yesterday = kClosingDaysToday.adding(-1);
    RunReport report(yesterday);
    report.error = "the disk is full";
    // beginRun gives the id that finishRun needs. The run lasts from 24 to 23 hours before now and
    // ends with an error and without observations, so closing has to write both rows itself.
    kit.db.finishRun(kit.db.beginRun(yesterday, "schedule", kit.clock.now() - 24h),
                     kit.clock.now() - 23h, report);
    ASSERT_TRUE(kit.runner().run(RunTrigger::schedule));
    const auto finals = kit.finals(yesterday);
    ASSERT_EQ(finals.size(), 2u);
    for (const auto& final : finals)
        EXPECT_EQ(final.status, ObservationStatus::failed(FailureReason::runFailed));
    const auto alerts = kit.closingAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // One phrase with two apps on one day gives the two failed measurements.
    EXPECT_NE(alerts[0].message.find("2 measurements failed"), std::string::npos);
    EXPECT_NE(alerts[0].message.find("(the disk is full)"), std::string::npos);
}

TEST(ClosingDays, aDayFilledOnlyByTheBackupServiceIsBothMissingAndFilled)
{
    ClosingKit kit(1);
    const auto yesterday = kClosingDaysToday.adding(-1);
    // The trigger "server" is what sets this run apart: it ended without an error, yet the day
    // still counts as one without a run here. The message therefore names yesterday in both lists,
    // the missing days and the filled ones.
    kit.db.finishRun(kit.db.beginRun(yesterday, "server", kit.clock.now() - 24h),
                     kit.clock.now() - 23h, RunReport(yesterday));
    ASSERT_TRUE(kit.runner().run(RunTrigger::schedule));
    for (const auto& final : kit.finals(yesterday))
        EXPECT_EQ(final.status, ObservationStatus::skipped(SkipReason::noRunThatDay));
    const auto alerts = kit.closingAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, Strings::daysMissing({yesterday}, {yesterday}));
}

} // namespace
} // namespace tallisk
