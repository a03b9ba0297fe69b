#include "Platform/SleepInhibitor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// Hands out the write end of a pipe as the lock: the read end sees its end once the lock is closed.
struct PipeLocks final : SleepLocks {
    bool grants = true;
    std::vector<std::string> reasons;
    int readEnd = -1;
    std::optional<int> take(std::string_view why) override
    {
        reasons.emplace_back(why);
        if (!grants) return std::nullopt;
        std::array<int, 2> ends{};
        EXPECT_EQ(pipe2(ends.data(), O_NONBLOCK), 0);
        readEnd = ends[0];
        return ends[1];
    }
    ~PipeLocks() override
    {
        if (readEnd >= 0) close(readEnd);
    }
    bool lockClosed() const
    {
        char byte = 0;
        return read(readEnd, &byte, 1) == 0;
    }
};

bool isOpen(int descriptor)
{
    return fcntl(descriptor, F_GETFD) >= 0;
}

TEST(SleepInhibitor, holdsTheLockUntilReleasedAndReleasesItOnce)
{
    PipeLocks locks;
    SleepInhibitor inhibitor(locks, "Measuring keyword ranks");
    EXPECT_EQ(locks.reasons, std::vector<std::string>{"Measuring keyword ranks"});
    EXPECT_TRUE(inhibitor.held());
    EXPECT_FALSE(locks.lockClosed());

    inhibitor.release();
    EXPECT_FALSE(inhibitor.held());
    EXPECT_TRUE(locks.lockClosed());

    // The freed number goes to the next file opened; a second release must leave that one be.
    const int reused = open("/dev/null", O_RDONLY | O_CLOEXEC);
    inhibitor.release();
    EXPECT_TRUE(isOpen(reused));
    close(reused);
}

TEST(SleepInhibitor, releasesWhenDestroyedStillHolding)
{
    PipeLocks locks;
    {
        SleepInhibitor inhibitor(locks, "Measuring");
        EXPECT_FALSE(locks.lockClosed());
    }
    EXPECT_TRUE(locks.lockClosed());
}

TEST(SleepInhibitor, aLockNotGrantedIsNotHeldAndReleasesNothing)
{
    PipeLocks locks;
    locks.grants = false;
    SleepInhibitor inhibitor(locks, "Measuring");
    EXPECT_FALSE(inhibitor.held());
    const int other = open("/dev/null", O_RDONLY | O_CLOEXEC);
    inhibitor.release();
    EXPECT_TRUE(isOpen(other));
    close(other);
}

} // namespace
} // namespace tallisk
