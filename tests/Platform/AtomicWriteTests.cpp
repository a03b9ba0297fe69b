/*
 * Checks that a write replaces a whole file or fails with an exception, and that neither outcome
 * leaves a temporary file beside the target. The folder's full list of names is compared, so a
 * stray file of any name is noticed.
 */
#include "Platform/AtomicWrite.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace tallisk {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

std::set<std::string> names(const fs::path& folder)
{
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.insert(entry.path().filename());
    return found;
}

TEST(AtomicWrite, replacesTheFileWithOnlyItsOwnerAllowedAndLeavesNothingAside)
{
    TemporaryFolder folder;
    const auto file = folder / "icon";
    writeAtomically(file, "first");
    // The length is given because a plain literal would stop at the zero byte, after 6 of the 12
    // bytes.
    writeAtomically(file, std::string("second\0bytes", 12));
    EXPECT_EQ(testing::fileBytes(file), std::string("second\0bytes", 12));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(names(folder.path()), std::set<std::string>{"icon"});
}

TEST(AtomicWrite, aWriteThatCannotFinishThrowsNamingTheFileAndLeavesNothingAside)
{
    TemporaryFolder folder;
    // A folder with something in it cannot be replaced by a file.
    const auto blocked = folder / "blocked";
    fs::create_directories(blocked / "inside");
    try {
        writeAtomically(blocked, "bytes");
        FAIL() << "the write went through";
    } catch (const fs::filesystem_error& error) {
        // The error must name the target the caller asked for, not a temporary file.
        EXPECT_EQ(error.path1(), blocked);
    }
    EXPECT_EQ(names(folder.path()), std::set<std::string>{"blocked"});

    // A missing parent folder is an error; it is not created.
    EXPECT_THROW(writeAtomically(folder / "missing" / "file", "bytes"), fs::filesystem_error);
}

} // namespace
} // namespace tallisk
