#include "Platform/SecretServiceStore.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tallisk::secretServiceQuit {
namespace {

constexpr const char* kService = "app.tallisk.tests.quit";
constexpr const char* kChildVariable = "TALLISK_KEYRING_QUIT_CHILD";

bool installed(const std::string& program)
{
    const std::string check = "command -v " + program + " >/dev/null 2>&1";
    return std::system(check.c_str()) == 0;
}

// What the window does with the keyring before a quit: asks which items exist and reads one, from
// worker threads that each end before the program does, as a pool's threads do when it quits.
// Each worker has a GLib context of its own that nothing runs, as Qt gives every thread it starts.
TEST(SecretServiceQuitChild, readsTheKeyringFromWorkersThenEnds)
{
    if (std::getenv(kChildVariable) == nullptr || std::getenv("TALLISK_TEST_KEYRING") == nullptr)
        GTEST_SKIP() << "the child of leavesNoLeakAfterReadingTheKeyringFromWorkers";
    SecretServiceStore store(kService, false);
    store.set("secret", "appstoreconnect:KID1");
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&store] {
            GMainContext* context = g_main_context_new();
            g_main_context_push_thread_default(context);
            EXPECT_EQ(store.accounts(), std::vector<std::string>{"appstoreconnect:KID1"});
            EXPECT_TRUE(store.contains("appstoreconnect:KID1"));
            EXPECT_FALSE(store.contains("googleplay"));
            EXPECT_EQ(store.get("appstoreconnect:KID1"), "secret");
            EXPECT_EQ(store.locked(), false);
            g_main_context_pop_thread_default(context);
            g_main_context_unref(context);
        });
    for (auto& worker : workers)
        worker.join();
    store.remove("appstoreconnect:KID1");
}

// A program that read a real keyring from its workers, on a session bus of its own, ends with
// nothing of the keyring's client left behind: the leak check at its end reports nothing.
TEST(SecretServiceQuit, leavesNoLeakAfterReadingTheKeyringFromWorkers)
{
    if (std::getenv(kChildVariable) != nullptr) GTEST_SKIP() << "this is the child";
#ifndef __SANITIZE_ADDRESS__
    // The leak check comes with the address sanitizer; the thread sanitizer's build has none, and
    // reads GLib's own allocator as racing.
    GTEST_SKIP() << "no leak check in this build";
#endif
    for (const char* program : {"dbus-run-session", "gnome-keyring-daemon"})
        if (!installed(program)) GTEST_SKIP() << program << " is not installed";

    std::array<char, 4096> self{};
    const auto length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(length, 0);
    const std::string command =
        std::string("env ") + kChildVariable + "=1 ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS= '" +
        TALLISK_TEST_KEYRING_SCRIPT + "' '" + std::string(self.data(), length) +
        "' --gtest_filter=SecretServiceQuitChild.* 2>&1";
    FILE* child = ::popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    std::array<char, 4096> chunk{};
    while (const auto read = std::fread(chunk.data(), 1, chunk.size(), child))
        output.append(chunk.data(), read);
    const int status = ::pclose(child);

    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

} // namespace
} // namespace tallisk::secretServiceQuit
