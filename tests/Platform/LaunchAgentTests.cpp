/*
 * Covers the background run that a systemd user timer starts: the text of its units, the order of
 * the systemctl commands, and the reading of the answers. The unit tests compare generated text
 * and read it back. The command tests run a LaunchAgent over a recording control and a fake
 * sleeper, so they start no real service and wait for nothing. The last tests use the real tools
 * and skip themselves where these are absent.
 */
#include "Platform/LaunchAgent.h"

#include "Platform/ServiceControl.h"
#include "Platform/SystemctlControl.h"
#include "Strings/Errors.h"
#include "Support/FakeSleeper.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using Args = std::vector<std::string>;
using Result = ServiceControl::Result;
using Schedule = LaunchAgent::Schedule;
using Status = LaunchAgent::Status;

// A service manager that answers from a function and records every command.
class RecordingControl final : public ServiceControl {
public:
    // By default each command succeeds, and a "show" reports a loaded, idle unit, which is enough
    // for an install to pass. A test replaces this function to make chosen commands fail.
    std::function<Result(const Args&)> answer = [](const Args& args) {
        if (args[0] == "show") return Result{0, "LoadState=loaded\nActiveState=inactive\n"};
        return Result{0, ""};
    };
    std::vector<Args> calls;

    Result run(const Args& arguments) override
    {
        // The command is noted before it is answered, so refused commands appear in the record as
        // well.
        calls.push_back(arguments);
        return answer(arguments);
    }
};

// The property list must match the agent's own command letter for letter, as the calls are
// compared as whole argument lists.
const std::string kServiceShow =
    "--property=LoadState,ActiveState,ExecMainStatus,ExecMainExitTimestampMonotonic";

void makeExecutable(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    // A real script, and not an empty file, so that it can actually be started and ends with
    // success.
    std::ofstream(file) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

TEST(LaunchAgentUnits, atOneMinuteToMidnight)
{
    // The expected text is spelled out in full, so any changed line, order or blank line in the
    // unit shows up here.
    EXPECT_EQ(LaunchAgent::serviceUnit("/home/ana/.local/bin/tallisk-agent",
                                       "/home/ana/.local/state/Ranquill"),
              "[Unit]\n"
              "Description=Ranquill daily measurement\n"
              "\n"
              "[Service]\n"
              "Type=oneshot\n"
              "ExecStart=\"/home/ana/.local/bin/tallisk-agent\" run --trigger schedule\n"
              "StandardOutput=append:/home/ana/.local/state/Ranquill/agent.log\n"
              "StandardError=append:/home/ana/.local/state/Ranquill/agent.log\n");
    // Three triggers work together: the calendar time, a start as soon as the timer becomes
    // active, and another two hours after each start of the service. Persistent makes up for a
    // calendar time missed while the timer was inactive.
    EXPECT_EQ(LaunchAgent::timerUnit(23, 59, "app.ranquill.agent.service"),
              "[Unit]\n"
              "Description=Ranquill daily measurement time\n"
              "\n"
              "[Timer]\n"
              "OnCalendar=*-*-* 23:59:00\n"
              "OnActiveSec=0\n"
              "OnUnitActiveSec=2h\n"
              "Persistent=true\n"
              "Unit=app.ranquill.agent.service\n"
              "\n"
              "[Install]\n"
              "WantedBy=timers.target\n");
}

TEST(LaunchAgentUnits, escapePathsForTheServiceManager)
{
    // A space and a percent sign may stand in the program's own path; a quote may not, so such
    // a path goes to env as an argument, where quotes, backslashes and "$" are escaped.
    EXPECT_EQ(LaunchAgent::serviceUnit("/home/ana/My Apps 50%/agent $1", "/logs 100%"),
              "[Unit]\n"
              "Description=Ranquill daily measurement\n"
              "\n"
              "[Service]\n"
              "Type=oneshot\n"
              "ExecStart=\"/home/ana/My Apps 50%%/agent $1\" run --trigger schedule\n"
              "StandardOutput=append:/logs 100%%/agent.log\n"
              "StandardError=append:/logs 100%%/agent.log\n");
    // Here the path is an argument to env, where systemd would expand "$HOME"; it is therefore
    // written "$$HOME".
    const auto quoted = LaunchAgent::serviceUnit(R"(/home/ana/50% "it's" \ $HOME/agent)", "/l");
    EXPECT_NE(quoted.find("ExecStart=/usr/bin/env \"/home/ana/50%% \\\"it's\\\" \\\\ "
                          "$$HOME/agent\" run --trigger schedule\n"),
              std::string::npos)
        << quoted;
}

TEST(LaunchAgentUnits, readBackTheProgramAndTheTimeTheyHold)
{
    const auto timer = LaunchAgent::timerUnit(23, 59, "x.service");
    // One path for each way of writing ExecStart: plain, with a space and a percent sign, and
    // through env. Reading back must undo the escapes and return the original path.
    for (const std::string program :
         {"/opt/agent", "/home/ana/My Apps 50%/agent $1", R"(/home/ana/50% "it's" \ $HOME/a)"}) {
        EXPECT_EQ(LaunchAgent::installed(LaunchAgent::serviceUnit(program, "/l"), timer),
                  (LaunchAgent::Installed{program, Schedule{23, 59}}))
            << program;
    }
    // Both halves are needed: a timer without a calendar line, or a service without a program,
    // gives no installation at all.
    EXPECT_EQ(LaunchAgent::installed(LaunchAgent::serviceUnit("/opt/agent", "/l"), "[Timer]\n"),
              std::nullopt);
    EXPECT_EQ(LaunchAgent::installed("[Service]\nType=oneshot\n", timer), std::nullopt);
    // An hour of one digit is read as well, although the time was not written in the two-digit
    // form.
    EXPECT_EQ(LaunchAgent::schedule("OnCalendar=*-*-* 7:05:00\n"), (Schedule{7, 5}));
}

TEST(LaunchAgentUnits, aTimerTimeOutsideTheDayIsNoSchedule)
{
    // What the window would show and a repair would write again must be a time timerUnit takes.
    for (const char* time : {"79:00:00", "99:99:00", "-5:-1:00", "24:00:00", "23:60:00"})
        EXPECT_EQ(LaunchAgent::schedule("[Timer]\nOnCalendar=*-*-* " + std::string(time) + "\n"),
                  std::nullopt)
            << time;
}

TEST(LaunchAgentUnits, refuseAControlCharacterInAPath)
{
    try {
        // A newline would end the ExecStart line and make the rest of the path a directive of its
        // own, so the path is refused and not escaped.
        LaunchAgent::serviceUnit("/home/ana/a\nExecStartPre=/bin/evil", "/l");
        FAIL() << "no error";
    } catch (const LaunchAgentError& error) {
        EXPECT_EQ(error.errorCase(), LaunchAgentError::Case::badPath);
        EXPECT_EQ(Strings::Errors::plain(error), Strings::Errors::unitPathRefused());
    }
}

// Where the service manager's own checker is installed, it accepts both units, odd paths
// included.
TEST(LaunchAgentUnits, passTheServiceManagersVerification)
{
    // The shell returns 0 only if the tool is found; otherwise the test is skipped and does not
    // count as failed.
    if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "systemd-analyze is not installed";
    testing::TemporaryFolder folder;
    for (const std::string name : {"plain", "My Apps 50% $x", "it's \"q\" \\ 100%"}) {
        const auto program = folder.path() / name / "agent";
        // The program must exist and be executable, as the checker also looks at the command a
        // unit starts.
        makeExecutable(program);
        const auto service = folder.path() / "verify-me.service";
        const auto timer = folder.path() / "verify-me.timer";
        // Both unnamed streams close at the end of their statements, so the units are complete on
        // disk before the checker reads them.
        std::ofstream(service) << LaunchAgent::serviceUnit(program, folder.path() / name);
        std::ofstream(timer) << LaunchAgent::timerUnit(23, 59, "verify-me.service");
        // The paths hold a quote: hand them over through the environment instead.
        ::setenv("TALLISK_VERIFY_SERVICE", service.c_str(), 1);
        ::setenv("TALLISK_VERIFY_TIMER", timer.c_str(), 1);
        // The shell variables stand in double quotes, so spaces in a path do not split it. Leaving
        // out the manual page check keeps the result down to the units themselves.
        EXPECT_EQ(std::system("systemd-analyze verify --man=no \"$TALLISK_VERIFY_SERVICE\" "
                              "\"$TALLISK_VERIFY_TIMER\""),
                  0)
            << name << "\n"
            << testing::fileBytes(service);
    }
}

class LaunchAgentCommands : public ::testing::Test {
protected:
    testing::TemporaryFolder folder;
    RecordingControl control;
    FakeSleeper sleeper;
    // The agent is given the control and the sleeper, so both must be declared before it: members
    // are built in the order they stand here. The unit folder lies inside the temporary one, away
    // from the user's own units.
    LaunchAgent agent{folder.path() / "systemd" / "user", AppIdentity::owner, control, sleeper};
    // The fixture does not create the program; a test that needs it calls makeExecutable.
    std::filesystem::path program = folder.path() / "bin" / "tallisk-agent";
    std::filesystem::path logs = folder.path() / "state" / "logs";

    void install(int hour = 23, int minute = 59) { agent.install(program, hour, minute, logs); }
};

TEST_F(LaunchAgentCommands, installWritesBothUnitsAndStartsTheTimer)
{
    install();
    // The order matters. The old timer is stopped before its unit is replaced, the manager rereads
    // the units before it enables one, and the closing "show" calls confirm that the timer is
    // loaded.
    EXPECT_EQ(
        control.calls,
        (std::vector<Args>{{"stop", "app.tallisk.agent.timer"},
                           {"daemon-reload"},
                           {"enable", "--now", "app.tallisk.agent.timer"},
                           {"show", "app.tallisk.agent.timer", "--property=LoadState,ActiveState"},
                           {"show", "app.tallisk.agent.service", kServiceShow}}));
    EXPECT_EQ(testing::fileBytes(agent.serviceFile()), LaunchAgent::serviceUnit(program, logs));
    EXPECT_EQ(testing::fileBytes(agent.timerFile()),
              LaunchAgent::timerUnit(23, 59, "app.tallisk.agent.service"));
    EXPECT_TRUE(std::filesystem::is_directory(logs));
    EXPECT_EQ(agent.installed(), (LaunchAgent::Installed{program.string(), Schedule{23, 59}}));
    // A start that works the first time must cost no waiting.
    EXPECT_TRUE(sleeper.sleeps().empty());
}

// The service manager appends to the log it finds, and would make it readable by all otherwise.
TEST_F(LaunchAgentCommands, installLeavesThePrivateLogForTheUnitToAppendTo)
{
    namespace fs = std::filesystem;
    install();
    EXPECT_EQ(fs::status(logs).permissions() & fs::perms::all, fs::perms::owner_all);
    // Owner read and write only, which also proves that install creates the log itself before any
    // run has written to it.
    EXPECT_EQ(fs::status(logs / "agent.log").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LaunchAgentCommands, anHourOf24IsRefusedBeforeAnythingIsTouched)
{
    // One case each for an hour too high, a minute too high and a negative hour. 24:00 is refused
    // and not taken as midnight.
    for (const auto& [hour, minute] : std::vector<std::pair<int, int>>{{24, 0}, {9, 60}, {-1, 7}}) {
        try {
            install(hour, minute);
            FAIL() << hour << ":" << minute;
        } catch (const LaunchAgentError& error) {
            EXPECT_EQ(error.errorCase(), LaunchAgentError::Case::badTime);
            EXPECT_EQ(Strings::Errors::plain(error), "that time doesn’t exist");
        }
    }
    // The time is checked first: no command has run, so a timer already installed would not have
    // been stopped.
    EXPECT_TRUE(control.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(agent.timerFile()));
}

TEST_F(LaunchAgentCommands, aFailedStartIsTriedOnceMoreASecondLater)
{
    int enables = 0;
    // A copy of the default answer, taken before it is replaced; calling control.answer from
    // inside the new function would call itself without end.
    const auto normal = control.answer;
    control.answer = [&](const Args& args) {
        // The counter rises only for "enable", as the second condition is not evaluated for other
        // commands. The first attempt fails and the second falls through to the normal answer.
        if (args[0] == "enable" && ++enables == 1) return Result{1, "busy\n"};
        return normal(args);
    };
    install();
    EXPECT_EQ(enables, 2);
    // The fake sleeper notes the requested pause, so the one second is checked without being
    // spent.
    EXPECT_EQ(sleeper.sleeps(), std::vector<FakeSleeper::Seconds>{FakeSleeper::Seconds(1.0)});
}

TEST_F(LaunchAgentCommands, twoFailedStartsThrowTheToolsWordsAndKeepTheUnits)
{
    control.answer = [](const Args& args) {
        // The spaces in front and the newline behind are there to be trimmed: the message below
        // joins the command and the tool's words with a colon and has neither.
        if (args[0] == "enable") return Result{1, "  Failed to enable unit: Access denied\n"};
        return Result{0, ""};
    };
    try {
        install();
        FAIL() << "no error";
    } catch (const LaunchAgentError& error) {
        EXPECT_EQ(error.errorCase(), LaunchAgentError::Case::systemctl);
        EXPECT_STREQ(error.what(), "systemctl --user enable --now app.tallisk.agent.timer: Failed "
                                   "to enable unit: Access denied");
        // The user gets a general sentence, while what() keeps the exact command and answer for
        // diagnosis.
        EXPECT_EQ(Strings::Errors::plain(error), Strings::Errors::agentRefused());
    }
    // The units stay on disk after the failure; install does not undo its writing.
    EXPECT_TRUE(std::filesystem::exists(agent.timerFile()));
}

TEST_F(LaunchAgentCommands, aTimerTheManagerDoesNotKnowIsNotLoaded)
{
    // `show` answers 0 even for a unit it has never heard of.
    control.answer = [](const Args& args) {
        // With exit status 0 the text alone tells the truth, so LoadState has to be read.
        if (args[0] == "show") return Result{0, "LoadState=not-found\nActiveState=inactive\n"};
        return Result{0, ""};
    };
    try {
        install();
        FAIL() << "no error";
    } catch (const LaunchAgentError& error) {
        EXPECT_EQ(error.errorCase(), LaunchAgentError::Case::notLoaded);
    }
    EXPECT_EQ(agent.status(), std::nullopt);
}

TEST_F(LaunchAgentCommands, removeStopsTheTimerAndDeletesBothUnits)
{
    install();
    // Forgets the commands of the install, so that the comparison below sees those of the removal
    // alone.
    control.calls.clear();
    control.answer = [](const Args& args) {
        // A timer that is not loaded makes "disable" fail. The removal must go on regardless,
        // delete both files and have the manager reread its units.
        if (args[0] == "disable") return Result{5, "Unit not loaded."};
        return Result{0, ""};
    };
    agent.remove();
    EXPECT_EQ(control.calls, (std::vector<Args>{{"disable", "--now", "app.tallisk.agent.timer"},
                                                {"daemon-reload"}}));
    EXPECT_FALSE(std::filesystem::exists(agent.timerFile()));
    EXPECT_FALSE(std::filesystem::exists(agent.serviceFile()));
    EXPECT_EQ(agent.installed(), std::nullopt);
    EXPECT_NO_THROW(agent.remove()) << "nothing left to remove is fine";
}

TEST_F(LaunchAgentCommands, kickstartStartsARunWithoutWaitingForIt)
{
    // With --no-block, systemctl returns once the start is queued. A oneshot service would
    // otherwise hold the caller until the whole run is over.
    agent.kickstart();
    EXPECT_EQ(control.calls,
              (std::vector<Args>{{"start", "--no-block", "app.tallisk.agent.service"}}));
    control.answer = [](const Args&) { return Result{5, "Unit not found.\n"}; };
    // A refused start is reported at once with an exception, not swallowed.
    EXPECT_THROW(agent.kickstart(), LaunchAgentError);
}

TEST_F(LaunchAgentCommands, factsWithoutUnitsStillAskTheManager)
{
    control.answer = [](const Args& args) {
        if (args[0] == "show") return Result{0, "LoadState=not-found\n"};
        // "is-enabled" answers a disabled unit with a failing status, so that status must not be
        // treated as an error here.
        return Result{1, "disabled\n"};
    };
    // With no unit files and an unknown timer, everything keeps its default value.
    EXPECT_EQ(agent.facts(), (LaunchAgent::Facts{}));
    ASSERT_EQ(control.calls.size(), 3u);
    EXPECT_EQ(control.calls[2], (Args{"is-enabled", "app.tallisk.agent.timer"}));
}

TEST_F(LaunchAgentCommands, factsTellWhetherTheInstalledProgramCanRun)
{
    install();
    control.answer = [](const Args& args) {
        if (args[0] == "is-enabled") return Result{0, "enabled\n"};
        return Result{0, "LoadState=loaded\n"};
    };
    auto facts = agent.facts();
    // Install accepted a program path with nothing behind it, and the facts reveal that. Both
    // units are present, so a missing program is the only thing wrong.
    EXPECT_FALSE(facts.programExists);
    EXPECT_EQ(facts.approval, BackgroundApproval::enabled);
    makeExecutable(program);
    // The file is looked up anew at each call, so the same agent sees the program as soon as it
    // exists.
    EXPECT_TRUE(agent.facts().programExists);
}

// One pair of "show" answers, for the timer and the service, with the status they must give;
// nullopt means the timer is not loaded.
struct StatusCase {
    const char* name;
    std::string timer;
    std::string service;
    std::optional<Status> expected;
};

// GoogleTest finds this by its name and argument types and prints the case name, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

class LaunchAgentStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(LaunchAgentStatus, readsTheManagersAnswer)
{
    EXPECT_EQ(LaunchAgent::status(GetParam().timer, GetParam().service), GetParam().expected);
}

// The timer's answer decides whether there is a status at all; the service's answer fills it in.
// An exit timestamp of 0 means no run has ended, so the ExecMainStatus=0 beside it is not reported
// as a success. With 91234567 a run has ended and its status 3 counts. A status of "x" is left out
// and does not discard the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchAgentStatus,
    ::testing::Values(
        StatusCase{"unknownTimer", "LoadState=not-found\nActiveState=inactive\n", "", std::nullopt},
        StatusCase{"emptyAnswer", "", "", std::nullopt},
        StatusCase{"neverRan", "LoadState=loaded\n",
                   "LoadState=loaded\nActiveState=inactive\nExecMainStatus=0\n"
                   "ExecMainExitTimestampMonotonic=0\n",
                   Status{false, std::nullopt, std::nullopt}},
        StatusCase{"running", "LoadState=loaded\n",
                   "ActiveState=activating\nExecMainStatus=0\nExecMainExitTimestampMonotonic=0\n",
                   Status{true, std::nullopt, std::nullopt}},
        StatusCase{"lastRunFailed", "LoadState=loaded\n",
                   "ActiveState=failed\nExecMainStatus=3\n"
                   "ExecMainExitTimestampMonotonic=91234567\n",
                   Status{false, std::nullopt, 3}},
        StatusCase{"unreadableStatus", "LoadState=loaded\n",
                   "ActiveState=inactive\nExecMainStatus=x\nExecMainExitTimestampMonotonic=5\n",
                   Status{false, std::nullopt, std::nullopt}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemctlControl, givesTheToolsStatusAndBothOutputsAsOneText)
{
    if (std::system("command -v systemctl >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "systemctl is not installed";
    SystemctlControl control;
    const auto version = control.run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.output.starts_with("systemd ")) << version.output;
    // An unknown verb makes the tool fail and name the verb on its error output, which shows that
    // this stream is captured too.
    const auto refused = control.run({"no-such-verb"});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("no-such-verb"), std::string::npos)
        << "what the tool wrote on its error output: " << refused.output;
}

// Against the real service manager, where the session has one.
TEST(LaunchAgentSystem, installsReadsAndRemovesWithTheUsersServiceManager)
{
    // Having the tool installed is not enough: the call succeeds only if a user manager answers in
    // this session.
    if (std::system("systemctl --user show-environment >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no user service manager runs here";
    // The process number keeps the label apart from a real installation and from a test run going
    // on at the same time, as the units land in the user's real folder.
    static const std::string label = "app.tallisk.agent-test-" + std::to_string(::getpid());
    // A copy, so that the changed label does not reach the shared owner identity.
    AppIdentity identity = AppIdentity::owner;
    identity.launchAgentLabel = label;
    testing::TemporaryFolder folder;
    SystemctlControl control;
    FakeSleeper sleeper;
    LaunchAgent agent{LaunchAgent::unitFolder(processEnvironment()), identity, control, sleeper};
    const auto program = folder.path() / "bin" / "agent";
    // The timer fires as soon as it is active, so the manager may really start this program; the
    // script just exits with 0.
    makeExecutable(program);

    agent.install(program, 3, 4, folder.path() / "logs");
    // The facts are taken while the units are installed and checked after the removal, so a failed
    // expectation cannot leave a timer behind.
    const auto facts = agent.facts();
    agent.remove();

    EXPECT_EQ(facts.installed, (LaunchAgent::Installed{program.string(), Schedule{3, 4}}));
    EXPECT_TRUE(facts.programExists);
    EXPECT_TRUE(facts.status.has_value());
    EXPECT_EQ(facts.approval, BackgroundApproval::enabled);
    // The manager itself must have forgotten the timer; a deleted file alone would not prove that.
    EXPECT_EQ(agent.status(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(agent.timerFile()));
}

} // namespace
} // namespace tallisk
