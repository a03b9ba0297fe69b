/*
 * Runs single functions of the wake helper script in a real bash process and checks their exit
 * status and standard output. Every test goes through callHelper(), which starts the shell, drains
 * its output and reaps it. The parameterised cases cover the parsing of arguments, and the tests
 * after them cover the timer text, including that WakeSchedule and the script agree on the format
 * they exchange.
 */
#include "Platform/WakeSchedule.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

extern char** environ;

namespace tallisk {
namespace {

// The status is the exit code, or -1 when a signal ended the shell. The output holds standard
// output only, as the error stream goes to /dev/null.
struct HelperRun {
    int status = -1;
    std::string output;
};

// Sources the helper, which then only defines its functions, and calls one of them with the
// arguments as separate words: nothing touches the system's units.
HelperRun callHelper(const std::string& function, const std::vector<std::string>& arguments)
{
    // After -c and its script, bash takes the next word as $0, here the helper's path, and the
    // rest as "$@". An argument such as "09:07;x" therefore arrives as one word and is not parsed
    // as shell code.
    std::vector<std::string> words{"/bin/bash", "-c", "source \"$0\" && " + function + " \"$@\"",
                                   TALLISK_WAKE_HELPER};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of words, so they are taken only after the insert, which
    // may move them.
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::array<int, 2> output{};
    EXPECT_EQ(pipe(output.data()), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent kept its own write end open, read() would never report the end and the loop
    // below would hang.
    close(output[1]);
    HelperRun run;
    std::array<char, 1024> buffer{};
    for (ssize_t count; (count = read(output[0], buffer.data(), buffer.size())) > 0;) {
        run.output.append(buffer.data(), static_cast<std::size_t>(count));
    }
    close(output[0]);
    int status = 0;
    // Waiting comes after the reading: a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string parsed; // empty: refused
};

class WakeHelperArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(WakeHelperArguments, acceptOnlyATwoDigitTimeOfDayOrOff)
{
    auto run = callHelper("parse_args", GetParam().arguments);
    if (GetParam().parsed.empty()) {
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.output, "");
    } else {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, GetParam().parsed + "\n");
    }
}

// "25:00" and "12:60" have the right shape and fail on range alone, while "09:07\nx" fails only if
// the whole argument is matched and not just its first line.
INSTANTIATE_TEST_SUITE_P(Cases, WakeHelperArguments,
                         ::testing::Values(ArgumentsCase{"wakeTime", {"09:07"}, "09 07"},
                                           ArgumentsCase{"midnight", {"00:00"}, "00 00"},
                                           ArgumentsCase{"lastMinute", {"23:59"}, "23 59"},
                                           ArgumentsCase{"off", {"off"}, "off"},
                                           ArgumentsCase{"hour25", {"25:00"}, ""},
                                           ArgumentsCase{"minute60", {"12:60"}, ""},
                                           ArgumentsCase{"oneDigit", {"9:7"}, ""},
                                           ArgumentsCase{"trailingCommand", {"09:07;x"}, ""},
                                           ArgumentsCase{"trailingLine", {"09:07\nx"}, ""},
                                           ArgumentsCase{"negative", {"-1:00"}, ""},
                                           ArgumentsCase{"extraArgument", {"09:07", "x"}, ""},
                                           ArgumentsCase{"offWithMore", {"off", "09:07"}, ""},
                                           ArgumentsCase{"none", {}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WakeHelper, timerWakesTheSystemAMinuteAfterTheAgentAcrossMidnight)
{
    // The agent at 23:59 gives the helper "00:00", and the timer fires at midnight.
    const auto arguments = WakeSchedule::installArguments({23, 59});
    ASSERT_EQ(arguments, std::vector<std::string>{"00:00"});
    auto parsed = callHelper("parse_args", arguments);
    ASSERT_EQ(parsed.output, "00 00\n");

    auto timer = callHelper("timer_text", {"00", "00"});
    EXPECT_EQ(timer.status, 0);
    EXPECT_NE(timer.output.find("\n[Timer]\nOnCalendar=*-*-* 00:00:00\nWakeSystem=true\n"),
              std::string::npos);
    // Reads the script's text back with the program's own parser, so a change of format on either
    // side shows here.
    EXPECT_EQ(WakeSchedule::clock(timer.output), (DailyTime{0, 0}));
}

// Calls timer_text without parse_args before it, so the refusals must come from its own checks: 24
// is out of range, "9" lacks a digit and "07;x" has more than digits.
TEST(WakeHelper, timerTextChecksTheTimeAgain)
{
    EXPECT_NE(callHelper("timer_text", {"24", "00"}).status, 0);
    EXPECT_NE(callHelper("timer_text", {"9", "07"}).status, 0);
    EXPECT_NE(callHelper("timer_text", {"09", "07;x"}).status, 0);
}

} // namespace
} // namespace tallisk
