/*
 * Checks how the data and log folders are picked from an environment map and a build identity,
 * which paths are derived from them, and how the folders are made on disk. The choice is
 * table-driven: a case supplies the map and the expected result, so the process environment needs
 * no changes. The disk tests work inside a temporary folder and read back real permission bits.
 * Folder creation comes before any file is tightened, because the log file lives in the logs
 * folder.
 */
#include "Storage/DataPaths.h"

#include "Platform/PrivateFiles.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace tallisk {
namespace {

namespace fs = std::filesystem;

// GoogleTest keeps the cases until the tests run, so name and identity must point to objects that
// last that long, here string literals and static identities.
struct PathsCase {
    const char* name;
    Environment environment;
    const AppIdentity* identity;
    fs::path root;
    fs::path logs;
    bool isCopy;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PathsCase. Without it a failing case is printed as raw bytes.
void PrintTo(const PathsCase& param, std::ostream* out)
{
    *out << param.name;
}

class DataPathsFromEnvironment : public ::testing::TestWithParam<PathsCase> {};

TEST_P(DataPathsFromEnvironment, followsTheDataDirThenTheXdgFolders)
{
    const auto& param = GetParam();
    const auto paths = DataPaths::from(param.environment, *param.identity);
    EXPECT_EQ(paths.root, param.root);
    EXPECT_EQ(paths.logs, param.logs);
    EXPECT_EQ(DataPaths::isCopy(param.environment), param.isCopy);
}

// The first case sets XDG_STATE_HOME as well, so logs under /tmp/copy show that the data dir
// overrides it. A tilde is kept literally, an empty data dir counts as unset, and a relative
// XDG_DATA_HOME falls back to the folder under HOME. The final lambda supplies test names, which
// must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataPathsFromEnvironment,
    ::testing::Values(
        PathsCase{"dataDirWinsAndTakesTheLogs",
                  {{"TALLISK_DATA_DIR", "/tmp/copy"},
                   {"HOME", "/home/ann"},
                   {"XDG_STATE_HOME", "/state"}},
                  &AppIdentity::release,
                  "/tmp/copy",
                  "/tmp/copy/logs",
                  true},
        PathsCase{"relativeDataDirStaysRelative",
                  {{"TALLISK_DATA_DIR", "~/data"}},
                  &AppIdentity::release,
                  "~/data",
                  "~/data/logs",
                  true},
        PathsCase{"emptyDataDirIsAbsent",
                  {{"TALLISK_DATA_DIR", ""}, {"HOME", "/home/ann"}},
                  &AppIdentity::release,
                  "/home/ann/.local/share/Ranquill",
                  "/home/ann/.local/state/Ranquill",
                  false},
        PathsCase{"ownerBuildHasItsOwnFolders",
                  {{"HOME", "/home/ann"}},
                  &AppIdentity::owner,
                  "/home/ann/.local/share/Tallisk",
                  "/home/ann/.local/state/Tallisk",
                  false},
        PathsCase{"xdgFoldersWhenAbsolute",
                  {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_STATE_HOME", "/state"}},
                  &AppIdentity::release,
                  "/data/Ranquill",
                  "/state/Ranquill",
                  false},
        PathsCase{"relativeXdgFoldersAreIgnored",
                  {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}},
                  &AppIdentity::release,
                  "/home/ann/.local/share/Ranquill",
                  "/home/ann/.local/state/Ranquill",
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataPaths, derivesEveryLocationFromTheRoot)
{
    const DataPaths paths{"/d", "/l"};
    EXPECT_EQ(paths.database(), "/d/tallisk.sqlite");
    EXPECT_EQ(paths.raw(), "/d/raw");
    EXPECT_EQ(paths.backups(), "/d/backups");
    EXPECT_EQ(paths.icons(), "/d/icons");
    EXPECT_EQ(paths.lock(), "/d/agent.lock");
}

TEST(DataPaths, ensureDirectoriesCreatesEveryFolderPrivatelyAndCanRunAgain)
{
    testing::TemporaryFolder folder;
    // Both paths are nested, so the missing parents a and b have to be created too.
    const DataPaths paths{folder / "a/data", folder / "b/logs"};
    paths.ensureDirectories();
    // The second call meets folders that already exist and must not throw.
    paths.ensureDirectories();
    for (const auto& made : {paths.root, paths.raw(), paths.backups(), paths.logs, paths.icons()})
        EXPECT_TRUE(fs::is_directory(made)) << made;
    // The mask drops the set-id and sticky bits, which a folder can inherit from its parent, and
    // leaves 0700 to compare.
    EXPECT_EQ(fs::status(paths.root).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(paths.logs).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(paths.database()));
}

// A logs folder that the timer's unit or an older build made open to all is closed again; the log
// file follows whoever makes it.
TEST(DataPaths, logsBecomePrivateWhoeverMadeThemFirst)
{
    testing::TemporaryFolder folder;
    const DataPaths paths{folder / "data", folder / "state/Ranquill"};
    fs::create_directories(paths.logs);
    fs::permissions(paths.logs, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // mode and size are read.
    std::ofstream(paths.agentLog()) << "[2026-03-02 04:00:00] Agent: 1 runs\n";
    fs::permissions(paths.agentLog(), fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read | fs::perms::others_read);

    paths.ensureDirectories();
    ensurePrivateFile(paths.agentLog());
    EXPECT_EQ(fs::status(paths.logs).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(paths.agentLog()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The line written above is 36 bytes with its line break, so tightening the mode neither
    // emptied nor rewrote the log.
    EXPECT_EQ(fs::file_size(paths.agentLog()), 36u);

    const fs::path fresh = paths.logs / "fresh.log";
    // For a missing file the same call creates it, already at 0600.
    ensurePrivateFile(fresh);
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DataPaths, ensureDirectoriesStopsAtTheFirstFailure)
{
    testing::TemporaryFolder folder;
    const DataPaths paths{folder / "data", folder / "logs"};
    fs::create_directories(paths.root);
    // A plain file sits where the raw folder belongs. The root must exist first, since a stream
    // does not create parent folders and nothing would block the call.
    std::ofstream(paths.raw()) << "in the way";
    EXPECT_THROW(paths.ensureDirectories(), fs::filesystem_error);
    // None of these three exists afterwards, so they come after raw in the creation order.
    EXPECT_FALSE(fs::exists(paths.backups()));
    EXPECT_FALSE(fs::exists(paths.logs));
    EXPECT_FALSE(fs::exists(paths.icons()));
}

} // namespace
} // namespace tallisk
