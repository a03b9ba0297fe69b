/*
 * Checks what SystemMeasuring reports about the computer: the quiet modes, a redirected data
 * folder, the agent's executable and the install offer. Its tests build a SystemMeasuringWorld,
 * with a temporary home and a service manager that answers without running anything, and ask it
 * for a new SystemMeasuring at each check. What one check leaves for the next therefore lives in
 * the world, as files under its home or as entries in its preferences, and not in the measuring
 * object.
 */
#include "StartUp/SystemMeasuring.h"

#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Platform/ServiceControl.h"

#include "Support/FakeSleeper.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tallisk {
namespace {

// A service manager that knows no unit.
class UnknownUnitsControl final : public ServiceControl {
public:
    // The command is ignored and the answer is fixed, so the tests do not depend on the units of
    // the machine they run on.
    Result run(const std::vector<std::string>&) override { return {0, "LoadState=not-found\n"}; }
};

// The computer's side over a temporary home, with the window program in an app folder there.
struct SystemMeasuringWorld {
    // Members are built from top to bottom: `home` must stay first because later ones take paths
    // from it, and `control` and `clock` must stand before `agent`, which is given both.
    testing::TemporaryFolder home;
    testing::FakeSleeper clock;
    UnknownUnitsControl control;
    LaunchAgent agent{home / ".config/systemd/user", AppIdentity::release, control, clock};
    FilePreferences preferences{home / "preferences.json"};
    MemoryHealthMarks marks;
    std::filesystem::path appFolder = home / "build/ranquill";

    SystemMeasuring measuring(Environment environment = {})
    {
        // Set after the caller's variables, so a HOME passed in by a test is replaced by the
        // temporary one.
        environment["HOME"] = home.path().string();
        return SystemMeasuring(environment, AppIdentity::release, appFolder / "ranquill", agent,
                               preferences, marks);
    }
};

TEST(SystemMeasuring, theQuietModesAndTheRedirectedDataFolderComeFromTheEnvironment)
{
    SystemMeasuringWorld world;
    EXPECT_FALSE(world.measuring().quiet());
    EXPECT_TRUE(world.measuring({{"TALLISK_PERF", ""}}).quiet());
    EXPECT_TRUE(world.measuring({{"TALLISK_SNAPSHOT", "1"}}).quiet());
    EXPECT_FALSE(world.measuring().dataFolderIsCopy());
    EXPECT_TRUE(world.measuring({{"TALLISK_DATA_DIR", "/tmp/copy"}}).dataFolderIsCopy());
}

TEST(SystemMeasuring, theAgentIsTheExecutableBesideTheWindowProgram)
{
    SystemMeasuringWorld world;
    const auto agent = world.appFolder / SystemMeasuring::kAgentProgram;
    EXPECT_EQ(world.measuring().agentExecutable(), std::nullopt);

    std::filesystem::create_directories(world.appFolder);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // next check. It is created without the execute permission, which is why the agent is still
    // not found.
    std::ofstream(agent) << "#!/bin/sh\n";
    EXPECT_EQ(world.measuring().agentExecutable(), std::nullopt);

    std::filesystem::permissions(agent, std::filesystem::perms::owner_all);
    EXPECT_EQ(world.measuring().agentExecutable(), agent);
    EXPECT_EQ(world.measuring().placement(), AppPlacement::elsewhere("~/build/ranquill"));
}

TEST(SystemMeasuring, theInstallOfferIsNotedInThePreferences)
{
    SystemMeasuringWorld world;
    EXPECT_FALSE(world.measuring().moveOffered());

    // The note is made through one object and read through another, so it can only have travelled
    // by way of the world.
    world.measuring().noteMoveOffered();

    EXPECT_TRUE(world.measuring().moveOffered());
    EXPECT_EQ(world.preferences.boolean("move.offered"), true);
}

} // namespace
} // namespace tallisk
