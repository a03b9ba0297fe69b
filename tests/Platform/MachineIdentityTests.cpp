/*
 * Checks the identifier a computer gets: a salted digest of the system's machine ID, or of a
 * random value kept in the preferences when there is no such ID. The tests pass in the file to
 * read, so the real machine ID plays no part.
 */
#include "Platform/MachineIdentity.h"

#include "BackupService/BackupClient.h"
#include "Platform/FilePreferences.h"
#include "Records/ListingHash.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tallisk {
namespace {

void writeMachineIDFile(const std::filesystem::path& file, std::string_view text)
{
    std::ofstream(file) << text;
}

TEST(MachineIdentity, isTheSaltedDigestOfTheMachineIDNeverTheIDItself)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    const auto file = folder / "machine-id";
    // The file ends in a newline that must not enter the digest; the expected value below is
    // computed without it.
    writeMachineIDFile(file, "4f1c2d3e4f5a6b7c8d9e0f1a2b3c4d5e\n");

    const auto identifier = MachineIdentity::identifier(preferences, file);

    EXPECT_EQ(identifier, ListingHash::sha256(std::string(MachineIdentity::kSalt) +
                                              "4f1c2d3e4f5a6b7c8d9e0f1a2b3c4d5e"));
    EXPECT_TRUE(BackupClient::isMachineIdentifier(identifier));
    EXPECT_EQ(identifier.find("4f1c2d3e"), std::string::npos);
    // With a usable machine ID nothing is stored, so the preferences gain no second source for the
    // identifier.
    EXPECT_EQ(preferences.value(MachineIdentity::kPreferenceKey), std::nullopt);
}

TEST(MachineIdentity, withoutAMachineIDARandomOneIsKeptForGood)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    const auto empty = folder / "empty";
    // systemd writes this word before the first boot has set an ID. Hashing it would give many
    // machines the same identifier, so it counts as missing.
    writeMachineIDFile(empty, "uninitialized\n");

    const auto first = MachineIdentity::identifier(preferences, folder / "missing");
    const auto again = MachineIdentity::identifier(preferences, empty);
    // A new object on the same file must find the stored value and not draw another.
    FilePreferences otherProcess(folder / "preferences.json");
    const auto elsewhere = MachineIdentity::identifier(otherProcess, folder / "missing");

    EXPECT_TRUE(BackupClient::isMachineIdentifier(first));
    EXPECT_EQ(again, first);
    EXPECT_EQ(elsewhere, first);
    const auto kept = preferences.string(MachineIdentity::kPreferenceKey);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 32u);
    // The preferences hold the random value of 32 characters, and the digest is computed from it
    // again on each call.
    EXPECT_EQ(MachineIdentity::hashed(*kept), first);

    testing::TemporaryFolder otherMachine;
    FilePreferences theirs(otherMachine / "preferences.json");
    // A separate preferences file draws its own value, so two machines without an ID do not end up
    // the same.
    EXPECT_NE(MachineIdentity::identifier(theirs, otherMachine / "missing"), first);
}

} // namespace
} // namespace tallisk
