/*
 * Drives the model's measuring side against a fake system and a virtual clock: the daily time, the
 * launch set-up, the background check, Measure Now with its watch on the agent, and installing the
 * copy. A test first sets the fake's answers, then calls the model, then awaits the task or pumps
 * the event loop until a counter such as factReads or kickstarts has moved. Background checks are
 * turned away until the launch set-up has ended, so tests that need one call setUpAtLaunch first.
 * The watch moves on when a test advances the clock, and it must be asleep by then.
 */
#include "AppModel/AppModel.h"
#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Records/RunReport.h"
#include "Work/ModelClock.h"
#include "Work/WindowWork.h"

#include "Platform/RunLock.h"
#include "Strings/Errors.h"
#include "Strings/Move.h"
#include "Strings/Notice.h"
#include "Strings/Toolbar.h"

#include "Model/Support/ActionModelRig.h"
#include "Model/Support/ModelDataFolder.h"

#include <qcoro/qcorotask.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace tallisk {
namespace {

using Status = LaunchAgent::Status;
using testing::ActionModelRig;
using testing::pumpUntil;

const std::filesystem::path kMeasuringAgent = "/home/ana/.local/lib/ranquill/tallisk-agent";

// An installed, loaded agent of this copy, idle, that the background check finds healthy.
void installHealthyAgent(ActionModelRig& rig, std::deque<std::optional<Status>> statuses)
{
    // One value serves as both the installed agent and the one named in the facts, so path and
    // time (09:07) agree in both.
    const LaunchAgent::Installed installed{kMeasuringAgent.string(), {9, 7}};
    rig.system->setAgent(kMeasuringAgent);
    rig.system->setInstalled(installed);
    // Successive status reads take these in order. The first answers the read made before the
    // agent starts, the later ones answer the polls, and the last one stays: a test that queues
    // two can poll hundreds of times and still find the agent running.
    rig.system->setStatuses(std::move(statuses));
    rig.system->setFacts(
        LaunchAgent::Facts{installed, true, Status{}, BackgroundApproval::enabled});
}

// Moves the virtual clock past the watch's next poll and waits until the watch sleeps again or
// has ended.
void nextAgentPoll(ActionModelRig& rig)
{
    // Taken before the clock moves; a count read afterwards could already include the poll being
    // waited for.
    const int reads = rig.system->statusReads();
    // Five seconds is the watch's polling step, so three calls make 15 seconds and 720 make an
    // hour.
    rig.clock->advance(std::chrono::seconds(5));
    ASSERT_TRUE(pumpUntil([&] {
        // A new read alone is not enough: the watch could still be working on the answer, and the
        // next advance would come before it sleeps. A watch that has ended leaves no wait behind,
        // hence the second way out through measuring().
        return rig.system->statusReads() > reads &&
               (rig.clock->pendingWaits() > 0 || !rig.model->measuring());
    }));
}

// Starts Measure Now through the agent and waits for the watch's first sleep.
void startAgentMeasuring(ActionModelRig& rig)
{
    rig.model->measureNow();
    ASSERT_TRUE(pumpUntil([&] { return rig.system->kickstarts() == 1; }));
    // The kickstart comes before the watch's first sleep. Returning between the two would let a
    // caller advance the clock with nothing waiting on it.
    ASSERT_TRUE(pumpUntil([&] { return rig.clock->pendingWaits() > 0; }));
}

// Daily time

TEST(ApplySchedule, installsTheAgentAndAnswersTheTimeOnTwoDigits)
{
    ActionModelRig rig;
    rig.system->setAgent(kMeasuringAgent);

    const auto outcome = QCoro::waitFor(rig.model->applySchedule(9, 7));

    EXPECT_EQ(outcome, (AppModel::Outcome{"Daily measurement at 09:07.", true}));
    EXPECT_THAT(
        rig.system->installs(),
        ::testing::ElementsAre(testing::FakeMeasuringSystem::Install{kMeasuringAgent, 9, 7}));
}

TEST(ApplySchedule, aFailedInstallStaysTheScheduleProblemUntilASuccess)
{
    ActionModelRig rig;
    rig.system->setAgent(kMeasuringAgent);
    rig.system->setInstallFailure("systemctl --user enable: failed");
    // Built from the general refusal, without the systemctl text the fake fails with.
    const auto expected = Strings::Notice::scheduleFailed(Strings::Errors::agentRefused());

    const auto failed = QCoro::waitFor(rig.model->applySchedule(6, 30));
    EXPECT_EQ(failed, (AppModel::Outcome{expected, false}));
    EXPECT_EQ(rig.model->problems().at("schedule"), expected);
    EXPECT_EQ(rig.model->problem(), expected);

    // A guard that stops before the install leaves the problem as it is.
    rig.system->where = AppPlacement::elsewhere("Downloads");
    // The system is handed over again so that the model takes up the changed placement; a changed
    // agent or install failure needs no such step.
    rig.model->setMeasuringSystem(rig.system);
    EXPECT_FALSE(QCoro::waitFor(rig.model->applySchedule(6, 30)).succeeded);
    EXPECT_EQ(rig.model->problems().at("schedule"), expected);

    rig.system->where = AppPlacement::applications();
    rig.model->setMeasuringSystem(rig.system);
    rig.system->setInstallFailure(std::nullopt);
    EXPECT_TRUE(QCoro::waitFor(rig.model->applySchedule(6, 30)).succeeded);
    // Success removes the entry altogether; it does not leave an empty text under the key.
    EXPECT_FALSE(rig.model->problems().contains("schedule"));
}

TEST(ApplySchedule, guardsAnswerWithoutInstalling)
{
    {
        ActionModelRig rig({.withRuntime = false});
        EXPECT_EQ(QCoro::waitFor(rig.model->applySchedule(9, 7)).message,
                  Strings::Notice::noDatabase());
    }
    {
        ActionModelRig rig;
        rig.system->where = AppPlacement::elsewhere("build");
        rig.model->setMeasuringSystem(rig.system);
        // With an agent present, the placement is the one reason left for the refusal.
        rig.system->setAgent(kMeasuringAgent);
        EXPECT_EQ(QCoro::waitFor(rig.model->applySchedule(9, 7)).message,
                  Strings::Notice::openFromApplications());
        EXPECT_THAT(rig.system->installs(), ::testing::IsEmpty());
    }
    {
        ActionModelRig rig; // installed, but without an agent program beside it
        EXPECT_EQ(QCoro::waitFor(rig.model->applySchedule(9, 7)).message,
                  Strings::Notice::agentMissing());
        EXPECT_THAT(rig.system->installs(), ::testing::IsEmpty());
    }
}

TEST(RetryProblems, appliesTheInstalledTimeAgainAndRefreshes)
{
    ActionModelRig rig;
    rig.system->setAgent(kMeasuringAgent);
    rig.system->setInstallFailure("systemctl --user start: failed");
    // Fails on purpose, to leave the schedule problem that the retry has to clear.
    QCoro::waitFor(rig.model->applySchedule(21, 45));
    rig.system->setInstallFailure(std::nullopt);
    // What the system reads back as installed. 21:45 differs from the standard 09:07, so the last
    // install shows which time the retry took.
    rig.system->setInstalled(LaunchAgent::Installed{kMeasuringAgent.string(), {21, 45}});
    // Counted after the failed attempt, so that the one extra refresh belongs to the retry.
    const int refreshes = rig.model->refreshesAsked();

    QCoro::waitFor(rig.model->retryProblems());

    EXPECT_EQ(rig.system->installs().back(),
              (testing::FakeMeasuringSystem::Install{kMeasuringAgent, 21, 45}));
    EXPECT_FALSE(rig.model->problems().contains("schedule"));
    EXPECT_EQ(rig.model->refreshesAsked(), refreshes + 1);
}

// Launch set-up and background check

TEST(LaunchSetUp, installsTheStandardTimeThenChecks)
{
    ActionModelRig rig;
    rig.system->setAgent(kMeasuringAgent);

    rig.model->setUpAtLaunch();

    // The check follows the install, so once the facts have been read the list of installs can be
    // compared.
    ASSERT_TRUE(pumpUntil([&] { return rig.system->factReads() == 1; }));
    EXPECT_THAT(
        rig.system->installs(),
        ::testing::ElementsAre(testing::FakeMeasuringSystem::Install{kMeasuringAgent, 9, 7}));
    EXPECT_FALSE(rig.model->offersMove());
}

TEST(LaunchSetUp, repairsAnAgentOfAnotherCopyAtItsOwnTime)
{
    ActionModelRig rig;
    rig.system->setAgent(kMeasuringAgent);
    // Path and time both differ from this copy's. The repair takes the path from this copy and
    // keeps 06:15 from the old agent.
    rig.system->setInstalled(LaunchAgent::Installed{"/opt/old/tallisk-agent", {6, 15}});

    rig.model->setUpAtLaunch();

    ASSERT_TRUE(pumpUntil([&] { return rig.system->factReads() == 1; }));
    EXPECT_THAT(
        rig.system->installs(),
        ::testing::ElementsAre(testing::FakeMeasuringSystem::Install{kMeasuringAgent, 6, 15}));
}

TEST(LaunchSetUp, offersTheInstallOnceToACopyRunningElsewhere)
{
    ActionModelRig rig;
    rig.system->where = AppPlacement::elsewhere("Downloads");
    rig.model->setMeasuringSystem(rig.system);

    rig.model->setUpAtLaunch();
    ASSERT_TRUE(pumpUntil([&] { return rig.model->offersMove(); }));
    EXPECT_TRUE(rig.system->moveOffered());

    ActionModelRig next;
    // The second model shares the first one's fake, which remembers that the move was offered, as
    // the system would between two launches.
    next.system = rig.system;
    next.model->setMeasuringSystem(next.system);
    next.model->setUpAtLaunch();
    // Both launches count on the shared fake, so the second check makes two. Waiting for it gives
    // the second launch time to make an offer before the test looks for one.
    ASSERT_TRUE(pumpUntil([&] { return rig.system->factReads() == 2; }));
    EXPECT_FALSE(next.model->offersMove());
    EXPECT_THAT(rig.system->installs(), ::testing::IsEmpty());
}

TEST(LaunchSetUp, theQuietModesInstallCheckAndOfferNothing)
{
    ActionModelRig rig;
    rig.system->quietMode = true;
    // Elsewhere, an ordinary launch would offer the install, so the missing offer is the quiet
    // mode's doing. The forced check below likewise rules out reused facts as the reason for zero
    // reads.
    rig.system->where = AppPlacement::elsewhere("Downloads");
    rig.model->setMeasuringSystem(rig.system);

    rig.model->setUpAtLaunch();
    QCoro::waitFor(rig.model->checkBackground(true));

    EXPECT_EQ(rig.system->factReads(), 0);
    EXPECT_FALSE(rig.system->moveOffered());
    EXPECT_FALSE(rig.model->offersMove());
}

TEST(CheckBackground, diagnosesAMissingAgentAndReusesTheFactsUnlessAsked)
{
    ActionModelRig rig;
    rig.system->setAgent(kMeasuringAgent);
    // Before start-up has ended, nothing is checked.
    QCoro::waitFor(rig.model->checkBackground(true));
    EXPECT_EQ(rig.system->factReads(), 0);

    rig.model->setUpAtLaunch();
    ASSERT_TRUE(pumpUntil([&] { return rig.system->factReads() == 1; }));
    // The facts are read before the problem is set, so the read count alone does not show that the
    // diagnosis is there.
    ASSERT_TRUE(pumpUntil([&] { return rig.model->measuringProblem().has_value(); }));
    // The fake's facts say no agent is installed: the installed one read back is not loaded.
    EXPECT_TRUE(rig.model->lastBackgroundCheck().has_value());

    // Without force the facts already read are reused and the count stays at 1; with force the
    // system is asked again and it becomes 2.
    QCoro::waitFor(rig.model->checkBackground(false));
    EXPECT_EQ(rig.system->factReads(), 1);
    QCoro::waitFor(rig.model->checkBackground(true));
    EXPECT_EQ(rig.system->factReads(), 2);
    ASSERT_TRUE(rig.model->measuringProblem().has_value());
    EXPECT_EQ(rig.model->measuringProblem()->kind, MeasuringProblem::Kind::notInstalled);
}

TEST(CheckBackground, aRedirectedDataFolderIsNotDiagnosed)
{
    ActionModelRig rig;
    // The fake's switch for a redirected data folder. Even the forced check must then return
    // without reading the facts.
    rig.system->copy = true;
    rig.model->setUpAtLaunch();

    QCoro::waitFor(rig.model->checkBackground(true));

    EXPECT_EQ(rig.system->factReads(), 0);
    EXPECT_FALSE(rig.model->measuringProblem().has_value());
}

// The launch set-up's check, with the refreshes' and the activations' checks all run out.
void settleBackgroundCheck(ActionModelRig& rig)
{
    ASSERT_TRUE(pumpUntil([&] { return rig.system->factReads() >= 1; }));
    testing::settleModel();
}

TEST(CheckBackground, aRefreshAsksTheSystemAgainOnlyFiveMinutesAfterTheLastAsking)
{
    ActionModelRig rig;
    rig.model->setUpAtLaunch();
    settleBackgroundCheck(rig);
    ASSERT_EQ(rig.system->factReads(), 1);
    // Moves the clock, refreshes, lets the follow-up checks run out and returns the total of fact
    // reads so far.
    const auto refreshThen = [&](std::chrono::seconds later) {
        rig.clock->advance(later);
        QCoro::waitFor(rig.model->refresh());
        testing::settleModel();
        return rig.system->factReads();
    };

    EXPECT_EQ(refreshThen(std::chrono::seconds(299)), 1);
    // 299 + 2 makes 301 seconds since the launch check, just past the limit of 300. The refresh at
    // 299 asked nothing and so did not start the five minutes again; had it done so, only 2
    // seconds would have passed here.
    EXPECT_EQ(refreshThen(std::chrono::seconds(2)), 2);
    EXPECT_EQ(refreshThen(std::chrono::seconds(0)), 2);
    EXPECT_EQ(refreshThen(std::chrono::seconds(301)), 3);
}

TEST(CheckBackground, becomingActiveChecksAgainOnlyWhileAMeasuringProblemIsShown)
{
    ActionModelRig rig;
    rig.model->setUpAtLaunch();
    settleBackgroundCheck(rig);
    const int reads = rig.system->factReads();

    // Cleared by hand, because the launch check may have left a problem that would make the
    // activation check.
    rig.model->setMeasuringProblem(std::nullopt);
    rig.model->becameActive();
    testing::settleModel();
    EXPECT_EQ(rig.system->factReads(), reads);

    MeasuringProblem notLoaded;
    notLoaded.kind = MeasuringProblem::Kind::notLoaded;
    rig.model->setMeasuringProblem(notLoaded);
    rig.model->becameActive();
    testing::settleModel();
    // A problem still stands after the first activation's check, so this one checks too. The clock
    // has not moved in between: activations do not wait for the five minutes that hold back
    // refreshes.
    rig.model->becameActive();
    testing::settleModel();
    EXPECT_EQ(rig.system->factReads(), reads + 2);
}

TEST(FixMeasuring, reinstallsAtTheStandardTimeThenMeasuresOnceAtATime)
{
    ActionModelRig rig;
    installHealthyAgent(rig, {Status{false, std::nullopt, 0}, Status{true, std::nullopt, 0}});
    // Takes the installed agent away but leaves the facts healthy. The launch then has something
    // to install, and a check made after the fix finds no problem.
    rig.system->setInstalled(std::nullopt);
    rig.model->setUpAtLaunch();
    ASSERT_TRUE(pumpUntil([&] { return rig.system->factReads() == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return !rig.system->installs().empty(); }));
    MeasuringProblem notInstalled;
    notInstalled.kind = MeasuringProblem::Kind::notInstalled;
    notInstalled.fix = MeasuringFix{MeasuringFix::Case::reinstall, {}};
    // Set by hand together with its fix, since the healthy facts would not lead to this diagnosis.
    rig.model->setMeasuringProblem(notInstalled);
    const auto installsBefore = rig.system->installs().size();

    // The task runs at once up to its first suspension. The flag is therefore up on the next line,
    // and the second call finds it.
    auto fix = rig.model->fixMeasuring();
    EXPECT_TRUE(rig.model->fixingMeasuring());
    QCoro::waitFor(rig.model->fixMeasuring()); // refused while the first runs
    QCoro::waitFor(fix);

    EXPECT_FALSE(rig.model->fixingMeasuring());
    EXPECT_EQ(rig.system->installs().size(), installsBefore + 1);
    EXPECT_EQ(rig.system->installs().back(),
              (testing::FakeMeasuringSystem::Install{kMeasuringAgent, 9, 7}));
    // Measure Now starts the agent on a worker of its own, after the fix has returned.
    ASSERT_TRUE(pumpUntil([&] { return rig.system->kickstarts() > 0; }));
    EXPECT_EQ(rig.system->kickstarts(), 1);
    EXPECT_TRUE(rig.model->measuring());
    EXPECT_FALSE(rig.model->measuringProblem().has_value());
}

// Measuring now

TEST(MeasureNow, aSecondStartWhileOneRunsDoesNothing)
{
    ActionModelRig rig;
    installHealthyAgent(rig, {Status{false, std::nullopt, 0}, Status{true, std::nullopt, 0}});

    startAgentMeasuring(rig);
    EXPECT_TRUE(rig.model->measuring());
    EXPECT_EQ(rig.model->notice(), Strings::Toolbar::measuringInBackground());
    const int reads = rig.system->statusReads();

    rig.model->measureNow();
    // Gives queued work a turn, so that a second start would have a chance to show in the counts.
    QCoreApplication::processEvents();

    EXPECT_EQ(rig.system->kickstarts(), 1);
    EXPECT_EQ(rig.system->statusReads(), reads);
}

// The agent closes the day's last run and then works on (backups, chores): the measuring ends
// with that run, at the next of the watch's refreshes, not when the agent exits.
TEST(MeasureNow, theDayEndsWithTheAgentsLastRunThoughTheAgentWorksOn)
{
    ActionModelRig rig;
    installHealthyAgent(rig, {Status{false, std::nullopt, 0}, Status{true, std::nullopt, 0}});
    startAgentMeasuring(rig);
    // Three polls make 15 seconds and bring the watch's first refresh, which finds no ended run
    // and lets the watch go on.
    for (int poll = 0; poll < 3; ++poll)
        nextAgentPoll(rig);
    EXPECT_TRUE(rig.model->measuring()) << "no run of today has ended yet";
    const int refreshes = rig.model->refreshesAsked();

    auto& core = rig.runtime->core();
    const auto now = rig.runtime->clock().now();
    // The run is written straight to the database under today's date, since the watch looks there
    // for the end of the day's measuring; the fake agent's status goes on saying that it runs.
    const auto run = core.db().beginRun(core.today(), "manual", now);
    RunReport report;
    report.day = core.today();
    core.db().finishRun(run, now, report);
    // Polls that bring no refresh do not look for the ended run, so the measuring still shows
    // after these two.
    for (int poll = 0; poll < 2; ++poll)
        nextAgentPoll(rig);
    EXPECT_TRUE(rig.model->measuring());
    // The third poll after the run refreshes the pages and finds the day measured.
    rig.clock->advance(std::chrono::seconds(5));
    ASSERT_TRUE(pumpUntil([&] { return !rig.model->measuring(); }));
    // At least two more: the refresh that found the day measured and another as the watch ends.
    EXPECT_GT(rig.model->refreshesAsked(), refreshes + 1);
}

// One way for the agent's run to end. runsBefore is the run count read before the start, empty
// where none is known; last is the status that ends the watch: not running, its run count and its
// exit code. reported says whether the model must show a failure.
struct AgentEndCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::optional<std::int64_t> runsBefore;
    Status last;
    bool reported;
};

class AgentWatchEnd : public ::testing::TestWithParam<AgentEndCase> {};

TEST_P(AgentWatchEnd, reportsAStopOnErrorOfTheRunItStarted)
{
    ActionModelRig rig;
    const auto& end = GetParam();
    // Three answers for three reads: idle before the start, running at the first poll, ended at
    // the second.
    installHealthyAgent(
        rig, {Status{false, end.runsBefore, 0}, Status{true, end.runsBefore, 0}, end.last});
    startAgentMeasuring(rig);

    nextAgentPoll(rig); // still running
    EXPECT_TRUE(rig.model->measuring());
    nextAgentPoll(rig); // ended
    // The watch reports only after its refresh and background check, which run on workers.
    testing::settleModel();

    EXPECT_FALSE(rig.model->measuring());
    if (end.reported)
        EXPECT_EQ(rig.model->failure(), Strings::Notice::backgroundFailed());
    else
        EXPECT_EQ(rig.model->failure(), std::nullopt);
}

// A failure needs an exit code other than zero and a run that counts as the one started here. A
// count going from 4 to 5 with exit 1 is reported; 4 staying 4 with exit 1 is not, since that code
// belongs to an earlier run. With no count before the start there is nothing to compare, and the
// exit code decides alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentWatchEnd,
    ::testing::Values(
        AgentEndCase{"countedExitOne", 4, Status{false, 5, 1}, true},
        AgentEndCase{"countedExitZero", 4, Status{false, 5, 0}, false},
        AgentEndCase{"countUnknownBeforeExitTwo", std::nullopt, Status{false, 1, 2}, true},
        AgentEndCase{"countNotGrown", 4, Status{false, 4, 1}, false},
        // The service manager keeps no count: the run that ended is the one started.
        AgentEndCase{"uncountedExitOne", std::nullopt, Status{false, std::nullopt, 1}, true},
        AgentEndCase{"uncountedExitZero", std::nullopt, Status{false, std::nullopt, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasureNow, theWatchRefreshesEveryFifteenSecondsAndGivesUpAfterAnHour)
{
    ActionModelRig rig;
    installHealthyAgent(rig, {Status{false, std::nullopt, 0}, Status{true, std::nullopt, 0}});
    startAgentMeasuring(rig);
    const int refreshes = rig.model->refreshesAsked();

    // Three polls of 5 seconds reach the first 15-second refresh, hence exactly one more.
    for (int poll = 1; poll <= 3; ++poll)
        nextAgentPoll(rig);
    EXPECT_EQ(rig.model->refreshesAsked(), refreshes + 1);

    // 720 polls of 5 seconds make 3600 seconds, the watch's hour. The loop also stops when the
    // watch ends, because a further nextAgentPoll would wait for a read that never comes; the
    // count below then shows whether it ended early.
    for (int poll = 4; poll <= 720 && rig.model->measuring(); ++poll)
        nextAgentPoll(rig);

    EXPECT_FALSE(rig.model->measuring());
    // The one extra read is the one made before the agent was started.
    EXPECT_EQ(rig.system->statusReads(), 1 + 720);
    // 240 refreshes while watching, one at the end; the agent still runs: nothing is reported.
    EXPECT_EQ(rig.model->refreshesAsked(), refreshes + 240 + 1);
    EXPECT_EQ(rig.model->failure(), std::nullopt);
}

// The quit while the window watches the agent's run: the watch ends at its next wait instead of
// polling on a clock that no longer waits, and the window's work ends within the quit's limit.
TEST(MeasureNow, aQuitEndsTheAgentWatchWithinTheQuitLimit)
{
    ActionModelRig rig;
    installHealthyAgent(rig, {Status{false, std::nullopt, 0}, Status{true, std::nullopt, 0}});
    startAgentMeasuring(rig);
    rig.model->quit();
    const int reads = rig.system->statusReads();
    // The model is destroyed inside the call, as part of the work that has to end in time. The rig
    // keeps the fake system, so its count can still be read afterwards.
    EXPECT_TRUE(quitWindowWork(*rig.clock, [&] { rig.model.reset(); }));
    EXPECT_EQ(rig.system->statusReads(), reads) << "the watch asked the agent again";
}

TEST(MeasureNow, aRefusedKickstartRunsTheJobHereAndChecksAgain)
{
    ActionModelRig rig;
    installHealthyAgent(rig, {Status{false, std::nullopt, 0}});
    rig.system->setKickstartRefused(true);
    rig.model->setUpAtLaunch();
    // Lets the launch's check finish first, so that a second read can only come from the
    // measuring.
    ASSERT_TRUE(pumpUntil([&] { return rig.system->factReads() == 1; }));

    rig.model->measureNow();

    ASSERT_TRUE(pumpUntil([&] { return !rig.model->measuring(); }));
    ASSERT_TRUE(pumpUntil([&] { return rig.system->factReads() == 2; }));
    // The refused attempt counts, and it is not repeated.
    EXPECT_EQ(rig.system->kickstarts(), 1);
    EXPECT_GE(rig.model->refreshesAsked(), 1);
}

TEST(MeasureNow, anAgentUnfitToMeasureIsNotTried)
{
    for (const auto kind : {MeasuringProblem::Kind::notLoaded, MeasuringProblem::Kind::notInstalled,
                            MeasuringProblem::Kind::backgroundOff}) {
        ActionModelRig rig;
        installHealthyAgent(rig, {Status{false, std::nullopt, 0}});
        MeasuringProblem unfit;
        unfit.kind = kind;
        // Everything else about the agent is healthy, so this problem alone keeps it from being
        // started. The launch set-up is left out, so no background check can replace the problem.
        rig.model->setMeasuringProblem(unfit);

        rig.model->measureNow();

        ASSERT_TRUE(pumpUntil([&] { return !rig.model->measuring(); }));
        EXPECT_EQ(rig.system->kickstarts(), 0);
        // The agent is not even asked for its status, so the problem is looked at before the first
        // read.
        EXPECT_EQ(rig.system->statusReads(), 0);
    }
}

TEST(MeasureNow, aRedirectedDataFolderMeasuresHereEvenWithAnAgent)
{
    ActionModelRig rig;
    // A healthy agent is installed as well, so the missing kickstart comes from the redirected
    // folder.
    rig.system->copy = true;
    installHealthyAgent(rig, {Status{false, std::nullopt, 0}});

    rig.model->measureNow();

    ASSERT_TRUE(pumpUntil([&] { return !rig.model->measuring(); }));
    EXPECT_EQ(rig.system->kickstarts(), 0);
    EXPECT_EQ(rig.model->failure(), std::nullopt);
    EXPECT_GE(rig.model->refreshesAsked(), 1);
}

TEST(MeasureNow, aHeldRunLockSaysAMeasurementIsAlreadyRunning)
{
    // Without a system there is no agent to hand the work to, so the model measures here and meets
    // the lock.
    ActionModelRig rig({.withSystem = false});
    // Takes the lock at the same place as the model's own. It must stay in scope until the
    // measuring has ended, or the model could acquire it.
    RunLock agentsRun(rig.runtime->core().runLock().url());
    ASSERT_TRUE(agentsRun.tryAcquire());

    rig.model->measureNow();

    ASSERT_TRUE(pumpUntil([&] { return !rig.model->measuring(); }));
    // A held lock is told as a notice and not as a failure, since the measuring is under way
    // elsewhere.
    EXPECT_EQ(rig.model->notice(), Strings::Toolbar::alreadyMeasuring());
    EXPECT_EQ(rig.model->failure(), std::nullopt);
}

TEST(MeasureNow, withoutRuntimeNothingStarts)
{
    ActionModelRig rig({.withRuntime = false});
    installHealthyAgent(rig, {Status{false, std::nullopt, 0}});

    rig.model->measureNow();

    // Checked without pumping: the refusal comes before measureNow returns.
    EXPECT_FALSE(rig.model->measuring());
    EXPECT_EQ(rig.system->kickstarts(), 0);
}

// Installing this copy

TEST(MoveToApplications, installsThenStartsTheInstalledProgram)
{
    ActionModelRig rig;
    const AppMove move{"/home/ana/build/ranquill",
                       "/home/ana/.local/lib/ranquill",
                       true,
                       "app.ranquill",
                       "ranquill",
                       "/home/ana/.local/share/applications"};
    rig.system->setPlan(move);

    QCoro::waitFor(rig.model->moveToApplications());

    EXPECT_THAT(rig.system->moves(), ::testing::ElementsAre(move));
    // The program started is the plan's target folder joined with the program's name, not the one
    // in the build folder.
    EXPECT_THAT(rig.system->relaunched(), ::testing::ElementsAre(std::filesystem::path(
                                              "/home/ana/.local/lib/ranquill/ranquill")));
    EXPECT_EQ(rig.model->moveMessage(), std::nullopt);
}

TEST(MoveToApplications, refusalsAndAFailedRelaunchAreTold)
{
    ActionModelRig rig;
    rig.system->setPlan(
        AppMove::Refusal{AppMove::AnotherAppIsThere{"/home/ana/.local/lib/ranquill"}});
    QCoro::waitFor(rig.model->moveToApplications());
    // The message names the last part of the occupied path, not the whole path.
    EXPECT_EQ(rig.model->moveMessage(), Strings::Move::anotherAppIsThere("ranquill"));
    EXPECT_THAT(rig.system->moves(), ::testing::IsEmpty());

    // The same model is used again, so each attempt must replace the message of the one before.
    rig.system->setPlan(AppMove::Refusal{AppMove::NowhereToWrite{}});
    QCoro::waitFor(rig.model->moveToApplications());
    EXPECT_EQ(rig.model->moveMessage(), Strings::Move::nowhereToWrite());

    rig.system->setPlan(
        AppMove{"/a/ranquill", "/b/ranquill", false, "app.ranquill", "ranquill", "/c"});
    // The plan is a real move this time, so the message concerns the start that follows the
    // install.
    rig.system->setRelaunchRefused(true);
    QCoro::waitFor(rig.model->moveToApplications());
    EXPECT_EQ(rig.model->moveMessage(), Strings::Move::openItYourself());
}

} // namespace
} // namespace tallisk
