#include "Agent/AgentReport.h"
#include "Base/AppIdentity.h"
#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Platform/RunLock.h"
#include "Records/Calendar.h"
#include "Storage/TalliskDatabase.h"

#include "Support/LoopbackServer.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Answer = testing::LoopbackServer::Answer;

// The built agent, started as the timer starts it, on a data folder of its own and against a store
// on 127.0.0.1; no desktop bus, so its notes only go to its log.
struct AgentProgram {
    testing::TemporaryFolder folder;
    testing::LoopbackServer store;

    std::filesystem::path data() const { return folder / "data"; }
    Environment environment() const
    {
        return Environment{{"TALLISK_DATA_DIR", data().string()},
                           {"XDG_CONFIG_HOME", (folder / "config").string()},
                           {"HOME", folder.path().string()}};
    }

    // The exit status; -1 when it did not exit on its own within the limit.
    int run(std::vector<std::string> arguments) const
    {
        std::vector<std::string> words{TALLISK_AGENT_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        std::vector<std::string> variables{
            "TALLISK_DATA_DIR=" + data().string(),
            "TALLISK_STORE_PORT=" + std::to_string(store.port()),
            "TALLISK_LANGUAGE=en",
            "XDG_CONFIG_HOME=" + (folder / "config").string(),
            "HOME=" + folder.path().string(),
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder / "no-bus").string(),
            "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (folder / "no-bus").string(),
            "ASAN_OPTIONS=detect_leaks=1"};
        if (const char* path = std::getenv("PATH"))
            variables.push_back(std::string("PATH=") + path);
        std::vector<char*> envp;
        for (auto& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            return -1;
        const auto limit = std::chrono::steady_clock::now() + 120s;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limit) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST(AgentProgram, measuresATrackedPhraseAndExitsCleanly)
{
    AgentProgram agent;
    const Day today = Day::of(std::chrono::system_clock::now(), Calendar::current());
    std::filesystem::create_directories(agent.data());
    {
        TalliskDatabase db(agent.data() / "tallisk.sqlite", TalliskDatabase::backgroundBusyTimeout);
        testing::RunScenario scenario(db);
        const auto app = scenario.app(Store::appStore, "123", "Notes");
        scenario.track(app, scenario.phrase("notes", Market::appStore("us", "en")), today);
    }
    agent.store.on("GET", "search.itunes.apple.com", testing::nativeSearchTarget("notes"),
                   Answer::text(testing::nativeSearchAnswer("notes", {"11", "123", "22"})));
    // The day's chores read the web archive's index of the listing: it holds no capture yet (an
    // unanswered index would be retried after 10 and 30 seconds, as a failing archive is).
    agent.store.on("GET", "web.archive.org", "/cdx/search/cdx", Answer::text("[]"));

    ASSERT_EQ(agent.run({"run", "--trigger", "manual", "--once"}), 0);

    TalliskDatabase db(agent.data() / "tallisk.sqlite", TalliskDatabase::backgroundBusyTimeout);
    const auto observations = db.observations(today);
    ASSERT_FALSE(observations.empty());
    EXPECT_EQ(observations.front().status, ObservationStatus::measured(2));
    const auto runs = db.runs(today);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front().trigger, "manual");

    FilePreferences preferences(
        FilePreferences::location(agent.environment(), AppIdentity::current()));
    PreferencesHealthMarks marks(preferences);
    const auto report = AgentReports::read(marks);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->outcome, AgentReport::Outcome::measured());
    // A data folder of its own keeps its preferences: the user's real ones are never touched.
    EXPECT_EQ(preferences.file(), agent.data() / "preferences.json");
    EXPECT_FALSE(std::filesystem::exists(agent.folder / "config"));
    // The log names the apps: it is the user's alone.
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(agent.data() / "logs").permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(fs::status(agent.data() / "logs" / "agent.log").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::ifstream logFile(agent.data() / "logs" / "agent.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)),
                          std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Agent: 1 runs"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(agent.data() / "backups" /
                                        ("tallisk-" + today.string() + ".sqlite")));
}

// Another run holds the lock: the launch does nothing, and the last real report, with the reason
// the window offers a fix for, is still there afterwards.
TEST(AgentProgram, aLaunchThatFindsTheLockHeldLeavesTheLastReport)
{
    AgentProgram agent;
    std::filesystem::create_directories(agent.data());
    FilePreferences preferences(
        FilePreferences::location(agent.environment(), AppIdentity::current()));
    PreferencesHealthMarks marks(preferences);
    AgentReports::record(AgentReport::Outcome::failed("The disk is full."), {"appstoreconnect:K1"},
                         std::chrono::system_clock::now() - 1h, marks);
    const auto before = marks.string(AgentReports::markKey);
    RunLock held(agent.data() / "agent.lock");
    ASSERT_TRUE(held.tryAcquire());

    ASSERT_EQ(agent.run({"run", "--trigger", "schedule", "--once"}), 0);

    EXPECT_EQ(marks.string(AgentReports::markKey), before);
    EXPECT_TRUE(agent.store.requests().empty());
}

TEST(AgentProgram, refusesArgumentsItDoesNotKnow)
{
    AgentProgram agent;
    EXPECT_EQ(agent.run({"run", "--trigger", "sometimes"}), 64);
    EXPECT_EQ(agent.run({}), 64);
    EXPECT_FALSE(std::filesystem::exists(agent.data()));
}

} // namespace
} // namespace tallisk
