/*
 * Checks a file lock through the results of its attempts: acquired, busy, or failed with an error
 * number. Each test locks a path in a temporary folder of its own. The first three stay in one
 * process, while the last two fork a holder that reports through a pipe and is then killed, so the
 * parent sees what remains of a lock that was never released.
 */
#include "Platform/RunLock.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace tallisk {
namespace {

using Acquisition = RunLock::Acquisition;
using testing::TemporaryFolder;

TEST(RunLock, createsTheMissingFileEmptyAndIsBusyForItsSecondAcquire)
{
    TemporaryFolder folder;
    RunLock lock(folder / "agent.lock");
    EXPECT_FALSE(std::filesystem::exists(folder / "agent.lock"));

    EXPECT_EQ(lock.acquire(), Acquisition::acquired());
    EXPECT_TRUE(std::filesystem::exists(folder / "agent.lock"));
    EXPECT_EQ(std::filesystem::file_size(folder / "agent.lock"), 0u);
    EXPECT_EQ(lock.acquire(), Acquisition::busy());

    lock.release();
    EXPECT_EQ(lock.acquire(), Acquisition::acquired());
    EXPECT_TRUE(std::filesystem::exists(folder / "agent.lock"));
}

TEST(RunLock, aSecondLockOnTheSameFileIsRefusedUntilTheFirstGoes)
{
    TemporaryFolder folder;
    RunLock second(folder / "agent.lock");
    second.release(); // never acquired: nothing happens
    {
        RunLock first(folder / "agent.lock");
        EXPECT_TRUE(first.tryAcquire());
        EXPECT_EQ(second.acquire(), Acquisition::busy());
        EXPECT_FALSE(second.tryAcquire());
    }
    // The closing brace destroyed the first lock without a release() call, and that alone frees
    // the file.
    EXPECT_EQ(second.acquire(), Acquisition::acquired());
}

TEST(RunLock, aMissingFolderFailsWithItsErrorNumber)
{
    TemporaryFolder folder;
    RunLock lock(folder / "absent" / "agent.lock");
    EXPECT_EQ(lock.acquire(), Acquisition::failed(ENOENT));
    // tryAcquire() gives false for a failure as well as for busy; only acquire() tells the two
    // apart.
    EXPECT_FALSE(lock.tryAcquire());
    EXPECT_STREQ(RunLockError(ENOENT).what(), "Ranquill’s data folder is missing");
    EXPECT_STREQ(RunLockError(EACCES).what(), "Ranquill isn’t allowed to write in its data folder");
    EXPECT_STREQ(
        RunLockError(EIO).what(),
        ("Ranquill couldn’t lock its data folder (error " + std::to_string(EIO) + ")").c_str());
}

TEST(RunLock, theLockEndsWithTheProcessThatHeldIt)
{
    TemporaryFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RunLock held(folder / "agent.lock");
        char signal = held.tryAcquire() ? 'y' : 'n';
        [[maybe_unused]] auto written = write(ready[1], &signal, 1);
        pause(); // until killed: a crash, with no release
        _exit(0);
    }
    char signal = 0;
    // Blocks until the child has tried for the lock; without this the parent could acquire first
    // and never see busy.
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    EXPECT_EQ(signal, 'y');
    RunLock lock(folder / "agent.lock");
    EXPECT_EQ(lock.acquire(), Acquisition::busy());
    kill(child, SIGKILL);
    // SIGKILL takes effect in its own time. Once the child is reaped its descriptors are closed,
    // so the next acquire can't race with its end.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(lock.acquire(), Acquisition::acquired());
}

TEST(RunLock, aProgramStartedByTheHolderDoesNotOutliveItWithTheLock)
{
    TemporaryFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        RunLock held(folder / "agent.lock");
        pid_t program = -1;
        char path[] = "/bin/sleep";
        char seconds[] = "30";
        char* arguments[] = {path, seconds, nullptr};
        if (!held.tryAcquire() ||
            posix_spawn(&program, path, nullptr, nullptr, arguments, environ) != 0)
            program = -1;
        [[maybe_unused]] auto written = write(ready[1], &program, sizeof program);
        pause(); // until killed, never releasing
        _exit(0);
    }
    pid_t program = -1;
    ASSERT_EQ(read(ready[0], &program, sizeof program), static_cast<ssize_t>(sizeof program));
    close(ready[0]);
    close(ready[1]);
    // The holder sends -1 when locking or spawning failed. The test must stop here then, since
    // kill(-1, SIGKILL) below would signal every process this user may signal.
    ASSERT_GT(program, 0);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);

    RunLock next(folder / "agent.lock");
    // The sleep lasts 30 seconds and so still runs here; had it inherited a share in the lock,
    // this would be busy.
    EXPECT_EQ(next.acquire(), Acquisition::acquired());
    kill(program, SIGKILL);
}

} // namespace
} // namespace tallisk
