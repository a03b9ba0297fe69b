/*
 * Checks how the result of each agent launch is kept as one JSON text under "health.agentReport",
 * and when the user is told about it. AgentReports::record reads the stored report, carries its
 * history forward and writes the new one. AgentLaunchEnd sits above it: started() is noted first,
 * then ran() or failed() replaces that with the real outcome and may post a notice to the sink.
 * The tests share one MemoryHealthMarks between several launches, since the outcome of one depends
 * on what the earlier ones left there.
 */
#include "Agent/AgentReport.h"

#include "Platform/FailedDays.h"
#include "Platform/HealthMarks.h"
#include "Platform/Notifications.h"
#include "Support/RecordingSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using TimePoint = AgentReport::TimePoint;
using Outcome = AgentReport::Outcome;

// 2025-12-15 12:00:00 UTC and a half.
const TimePoint kReportStart = TimePoint{1'765'800'000s} + 500ms;

// The launch takes its time here, not when its methods are called, so a test makes a new object
// for each moment it plays.
AgentLaunchEnd launchAt(MemoryHealthMarks& marks, testing::RecordingSink& sink, TimePoint at)
{
    return AgentLaunchEnd(marks, sink, at, Calendar::utc());
}

TEST(AgentReports, storeTheSortedFormWithUnixSeconds)
{
    MemoryHealthMarks marks;
    // The half second in the start time shows that fractions survive; .5 is exact in a double, so
    // it prints without rounding. Absent values such as failingSince are left out of the text
    // instead of being written as null.
    AgentReports::record(Outcome::measured(), {}, kReportStart, marks);
    EXPECT_EQ(
        marks.string("health.agentReport"),
        R"({"at":1765800000.5,"lastMeasured":1765800000.5,"outcome":{"measured":{}},"refused":[]})");

    // One hour later gives 1765800000.5 + 3600 = 1765803600.5, which is both the time and the
    // start of the failing. lastMeasured is carried over from the report stored before.
    const auto failed =
        AgentReports::record(Outcome::failed("the disk is full"), {"a"}, kReportStart + 1h, marks);
    EXPECT_EQ(AgentReports::encode(failed),
              R"({"at":1765803600.5,"failingSince":1765803600.5,"lastMeasured":1765800000.5,)"
              R"("outcome":{"failed":{"_0":"the disk is full"}},"refused":["a"]})");
    EXPECT_EQ(AgentReports::read(marks), failed);
}

TEST(AgentReports, unreadableTextsReadAsNoReport)
{
    // Each longer text breaks one rule: two outcomes at once, an unknown outcome, a failure
    // without its reason, a time given as text, a time too large for a clock, and no refused list.
    for (const auto* text :
         {"", "{}", "[]", R"({"at":1,"outcome":{"measured":{},"busy":{}},"refused":[]})",
          R"({"at":1,"outcome":{"sleeping":{}},"refused":[]})",
          R"({"at":1,"outcome":{"failed":{}},"refused":[]})",
          R"({"at":"1","outcome":{"busy":{}},"refused":[]})",
          R"({"at":1e30,"outcome":{"busy":{}},"refused":[]})",
          R"({"at":1,"outcome":{"busy":{}}})"}) {
        EXPECT_EQ(AgentReports::decode(text), std::nullopt) << text;
    }
    MemoryHealthMarks marks;
    // A stored text that can't be read must not stop a new report. It counts as no history, so
    // failingSince starts now and lastMeasured stays empty.
    marks.set("{}", "health.agentReport");
    const auto report = AgentReports::record(Outcome::offline(), {}, kReportStart, marks);
    EXPECT_EQ(report.failingSince, kReportStart);
    EXPECT_EQ(report.lastMeasured, std::nullopt);
}

TEST(AgentReports, historyFollowsTheLaunches)
{
    MemoryHealthMarks marks;
    const auto at = [](int hours) { return kReportStart + std::chrono::hours(hours); };
    AgentReports::record(Outcome::measured(), {}, at(0), marks);
    auto report = AgentReports::record(Outcome::offline(), {}, at(1), marks);
    EXPECT_EQ(report.failingSince, at(1));
    // A second failure of another kind keeps the first one's time: failingSince marks the start of
    // the whole failing stretch, not of the latest outcome.
    report = AgentReports::record(Outcome::failed("why"), {}, at(2), marks);
    EXPECT_EQ(report.failingSince, at(1));
    EXPECT_EQ(report.lastMeasured, at(0));
    // `started` decides nothing yet, so it keeps the history. Only the measurement at hour 4
    // clears failingSince and moves lastMeasured.
    report = AgentReports::record(Outcome::started(), {}, at(3), marks);
    EXPECT_EQ(report.outcome, Outcome::started());
    EXPECT_EQ(report.failingSince, at(1));
    report = AgentReports::record(Outcome::measured(), {}, at(4), marks);
    EXPECT_EQ(report.failingSince, std::nullopt);
    EXPECT_EQ(report.lastMeasured, at(4));
}

TEST(AgentReports, aBusyLaunchKeepsTheLastRealReport)
{
    MemoryHealthMarks marks;
    // With nothing stored before, busy itself is kept. It counts neither as a failure nor as a
    // measurement, so both times stay empty.
    const auto first = AgentReports::record(Outcome::busy(), {}, kReportStart, marks);
    EXPECT_EQ(first, (AgentReport{kReportStart, Outcome::busy(), std::nullopt, std::nullopt, {}}));

    AgentReports::record(Outcome::measured(), {}, kReportStart + 1h, marks);
    const auto stored = marks.string("health.agentReport");
    // The answer is the report that stands, not the busy one passed in, and the stored text stays
    // the same to the letter.
    const auto busy = AgentReports::record(Outcome::busy(), {}, kReportStart + 2h, marks);
    EXPECT_EQ(busy.outcome, Outcome::measured());
    EXPECT_EQ(marks.string("health.agentReport"), stored);
}

// A launch records `started` before it learns that another run holds the lock: finding the lock
// held must bring back what stood before, not keep that `started` as the last report.
TEST(AgentLaunchEnd, aBusyLaunchPutsBackTheReportItsStartReplaced)
{
    MemoryHealthMarks marks;
    testing::RecordingSink sink;
    AgentReports::record(Outcome::failed("the disk is full"), {"a"}, kReportStart, marks);
    const auto stored = marks.string("health.agentReport");

    auto launch = launchAt(marks, sink, kReportStart + 1h);
    // Overwrites the failed report, which this object has to remember. started() and ran() must
    // therefore be called on the same launch when the lock may be held.
    launch.started();
    const auto report = launch.ran(AgentOutcome{0, false, true}, {});
    EXPECT_EQ(report.outcome, Outcome::failed("the disk is full"));
    EXPECT_EQ(report.refused, std::vector<std::string>{"a"});
    EXPECT_EQ(marks.string("health.agentReport"), stored);

    // Without an earlier report, the busy launch is the report.
    MemoryHealthMarks fresh;
    auto first = launchAt(fresh, sink, kReportStart);
    first.started();
    first.ran(AgentOutcome{0, false, true}, {});
    EXPECT_EQ(AgentReports::read(fresh),
              (AgentReport{kReportStart, Outcome::busy(), std::nullopt, std::nullopt, {}}));

    // The run at work finished in between: its report stands.
    auto late = launchAt(marks, sink, kReportStart + 2h);
    late.started();
    // Replaces the `started` of `late` with a newer report. Putting back the older failure now
    // would wipe out the measurement, so ran() has to leave the text alone.
    AgentReports::record(Outcome::measured(), {}, kReportStart + 3h, marks);
    const auto finished = marks.string("health.agentReport");
    late.ran(AgentOutcome{0, false, true}, {});
    EXPECT_EQ(marks.string("health.agentReport"), finished);
    EXPECT_TRUE(sink.posted.empty());
}

TEST(AgentLaunchEnd, aMeasuredLaunchKeepsEachRefusedAccountOnce)
{
    MemoryHealthMarks marks;
    testing::RecordingSink sink;
    // The report keeps account names without their numbers, so the two refusals of "a" become one
    // entry even though their numbers differ.
    const auto report = launchAt(marks, sink, kReportStart)
                            .ran(AgentOutcome{2, false, false},
                                 {Keychain::Refusal{"a", -25293}, Keychain::Refusal{"b", 1},
                                  Keychain::Refusal{"a", 2}});
    EXPECT_EQ(report.refused, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(sink.posted.empty());
}

// Offline launches tell the user once a day, and only after 26 hours without a measurement.
TEST(AgentLaunchEnd, anOfflineDayNoticesOnlyPastTwentySixHours)
{
    MemoryHealthMarks marks;
    testing::RecordingSink sink;
    launchAt(marks, sink, kReportStart).ran(AgentOutcome{1, false, false}, {});

    const auto offline = AgentOutcome{1, true, false};
    // Exactly 26 hours after the measurement is not yet past the limit, so nothing is posted and
    // no failed day is noted. The failing does start here.
    auto report = launchAt(marks, sink, kReportStart + 26h).ran(offline, {});
    EXPECT_EQ(report.outcome, Outcome::offline());
    EXPECT_EQ(report.failingSince, kReportStart + 26h);
    EXPECT_TRUE(sink.posted.empty());
    EXPECT_TRUE(FailedDays::read(marks).empty());

    // One second more is enough. The notice names the day of the last measurement, 15 December,
    // while the failed day is stored under the launch's own day, 2025-12-16.
    report = launchAt(marks, sink, kReportStart + 26h + 1s).ran(offline, {});
    EXPECT_EQ(report.failingSince, kReportStart + 26h);
    ASSERT_EQ(sink.posted.size(), 1u);
    EXPECT_EQ(sink.posted[0].title, "Ranquill");
    EXPECT_EQ(sink.posted[0].body, "Nothing measured since " + std::string("15 December") +
                                       ": the computer was offline each time it tried. Ranquill "
                                       "tries again every 2 hours.");
    EXPECT_EQ(FailedDays::read(marks).at("2025-12-16"),
              "the computer was offline each time it tried");

    // This is 15:00 on the same 16 December, so the notice already posted covers it.
    launchAt(marks, sink, kReportStart + 27h).ran(offline, {});
    EXPECT_EQ(sink.posted.size(), 1u);
}

TEST(AgentLaunchEnd, offlineWithoutAnyMeasurementPostsNothing)
{
    MemoryHealthMarks marks;
    testing::RecordingSink sink;
    launchAt(marks, sink, kReportStart).ran(AgentOutcome{1, true, false}, {});
    // The limit counts from the last measurement, not from the first failure. Without one there is
    // no date to name, so even 48 hours stay silent.
    launchAt(marks, sink, kReportStart + 48h).ran(AgentOutcome{1, true, false}, {});
    EXPECT_TRUE(sink.posted.empty());
}

TEST(AgentLaunchEnd, aFailedLaunchRecordsItsReasonAndNotices)
{
    MemoryHealthMarks marks;
    testing::RecordingSink sink;
    launchAt(marks, sink, kReportStart).started();
    // Unlike being offline, a failure is told at once, with no 26 hours to wait. failingSince is
    // this launch's time, which shows that the `started` a minute before didn't begin the failing.
    const auto report = launchAt(marks, sink, kReportStart + 1min).failed("the disk is full");
    EXPECT_EQ(report.outcome, Outcome::failed("the disk is full"));
    EXPECT_EQ(report.failingSince, kReportStart + 1min);
    ASSERT_EQ(sink.posted.size(), 1u);
    EXPECT_EQ(sink.posted[0].body,
              "Measuring failed: the disk is full. Ranquill tries again within 2 hours.");
    EXPECT_EQ(AgentReports::read(marks), report);
}

} // namespace
} // namespace tallisk
