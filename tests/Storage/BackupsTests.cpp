/*
 * Checks that passesIntegrityCheck accepts a real database and refuses a text file and a missing
 * path, in both its quick and full form.
 */
#include "Storage/TalliskDatabase.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tallisk {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

TEST(Backups, onlyADatabaseThatOpensAndChecksOutPassesTheIntegrityCheck)
{
    TemporaryFolder folder;
    {
        // The inner scope closes the database before its file is checked.
        TalliskDatabase database(folder / "real.sqlite", std::chrono::seconds{1});
        database.setSetting("a", "b");
    }
    std::ofstream(folder / "text.sqlite", std::ios::binary)
        << "hello, not a database at all, but long enough to look";
    for (const bool quick : {true, false}) {
        EXPECT_TRUE(TalliskDatabase::passesIntegrityCheck(folder / "real.sqlite", quick));
        EXPECT_FALSE(TalliskDatabase::passesIntegrityCheck(folder / "text.sqlite", quick));
        EXPECT_FALSE(TalliskDatabase::passesIntegrityCheck(folder / "missing.sqlite", quick));
    }
    // SQLite can create a missing file on opening it; a check must not leave an empty database
    // behind.
    EXPECT_FALSE(fs::exists(folder / "missing.sqlite"));
}

} // namespace
} // namespace tallisk
