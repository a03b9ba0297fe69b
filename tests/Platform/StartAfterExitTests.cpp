#include "Platform/StartAfterExit.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace tallisk {
namespace {

std::string readStartMark(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

// Waits for the started program's file; gives up after ten seconds, which only a fault explains.
bool startMarkAppears(const std::filesystem::path& file)
{
    for (int tries = 0; tries < 1000; ++tries) {
        if (!readStartMark(file).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(StartAfterExit, startsTheProgramOnlyOnceTheCallerHasEnded)
{
    testing::TemporaryFolder folder;
    // A space in the path: it reaches the program as one argument.
    const auto place = folder / "Installed Copy";
    std::filesystem::create_directories(place);
    const auto ended = place / "ended";
    const auto mark = place / "started";

    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t caller = ::fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
        ::close(hold[1]);
        try {
            // The started program tells whether the caller had ended when it ran.
            startAfterExit("/bin/sh", {"-c",
                                       "if [ -e \"$1\" ]; then echo after; "
                                       "else echo before; fi > \"$0\"",
                                       mark.string(), ended.string()});
        } catch (...) {
            ::_exit(3);
        }
        char byte = 0;
        while (::read(hold[0], &byte, 1) > 0) {
        }
        std::ofstream(ended) << "ended\n";
        ::_exit(0);
    }
    ::close(hold[0]);
    EXPECT_TRUE(readStartMark(mark).empty());

    ::close(hold[1]); // the caller ends now
    int status = 0;
    ASSERT_EQ(::waitpid(caller, &status, 0), caller);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(startMarkAppears(mark));
    EXPECT_EQ(readStartMark(mark), "after");
}

TEST(StartAfterExit, refusesAProgramThatCannotRun)
{
    testing::TemporaryFolder folder;
    std::ofstream(folder / "plain") << "not a program\n";

    EXPECT_THROW(startAfterExit(folder / "missing"), std::system_error);
    EXPECT_THROW(startAfterExit(folder / "plain"), std::system_error);
}

} // namespace
} // namespace tallisk
