/*
 * Exercises a preferences store that keeps its keys in one JSON file, both through its calls and
 * by looking at the bytes and permissions left on disk. Tests that touch the disk work in a
 * temporary folder of their own, so they share no state. The early ones cover where the file lives
 * and how typed values go in and out; the middle ones cover contents that cannot be used and
 * changes that fail. The last two let two writers work at once, on threads and then in processes,
 * and count what survived.
 */
#include "Platform/FilePreferences.h"

#include "Records/JSONCoding.h"
#include "Support/JSONValue.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace tallisk {
namespace {

namespace fs = std::filesystem;
using Value = Preferences::Value;

// The environment comes in as a map, so no case depends on the variables of the machine running
// the test. The first three cases go from the weakest source to the strongest: HOME,
// XDG_CONFIG_HOME, TALLISK_DATA_DIR.
TEST(FilePreferences, livesInTheConfigFolderUnlessTheDataFolderIsOneOfItsOwn)
{
    EXPECT_EQ(FilePreferences::location({{"HOME", "/home/ann"}}, AppIdentity::release),
              "/home/ann/.config/Ranquill/preferences.json");
    // The identity picks the folder name below the config folder: Tallisk for owner, Ranquill for
    // release.
    EXPECT_EQ(FilePreferences::location({{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}},
                                        AppIdentity::owner),
              "/cfg/Tallisk/preferences.json");
    // The data folder wins over both others and gets no identity folder below it, so the file sits
    // directly in /tmp/copy.
    EXPECT_EQ(
        FilePreferences::location(
            {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}, {"TALLISK_DATA_DIR", "/tmp/copy"}},
            AppIdentity::release),
        "/tmp/copy/preferences.json");
    // An empty TALLISK_DATA_DIR counts as unset, and the lookup falls back to HOME.
    EXPECT_EQ(FilePreferences::location({{"HOME", "/home/ann"}, {"TALLISK_DATA_DIR", ""}},
                                        AppIdentity::release),
              "/home/ann/.config/Ranquill/preferences.json");
}

TEST(FilePreferences, keepsTextsAndBooleansWithTheirTypes)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "Ranquill/preferences.json");
    // Neither the file nor its folder exists yet; a read answers nothing instead of throwing.
    EXPECT_EQ(preferences.string("language"), std::nullopt);

    preferences.setString("language", "fr");
    preferences.setBoolean("backup.enabled", false);
    EXPECT_EQ(preferences.string("language"), "fr");
    EXPECT_EQ(preferences.boolean("backup.enabled"), false);
    // A typed getter does not convert: a key holding the other type answers nullopt, the same as a
    // missing key.
    EXPECT_EQ(preferences.boolean("language"), std::nullopt);
    EXPECT_EQ(preferences.string("backup.enabled"), std::nullopt);

    // A second reader of the same file, as the other process would be.
    const FilePreferences other(preferences.file());
    EXPECT_EQ(other.value("backup.enabled"), Value(false));

    preferences.setString("language", std::nullopt);
    // The second reader was built, and had already read once, before the key was removed, so it
    // must notice what the file holds now and not answer from its first read.
    EXPECT_EQ(other.value("language"), std::nullopt);
    // Setting nullopt erases the key and does not store a JSON null. Parsing and printing again
    // keeps the check independent of the whitespace in the file.
    EXPECT_EQ(compactJSON(parseJSON(testing::fileBytes(preferences.file()))),
              R"({"backup.enabled":false})");
}

TEST(FilePreferences, firstWriteMakesAPrivateFolderAndFile)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "config/Ranquill/preferences.json");
    preferences.setString("health.notifications", "allowed");
    // The mask keeps the nine read, write and execute bits, so a set-group bit inherited from the
    // parent folder cannot fail the comparison.
    EXPECT_EQ(fs::status(folder / "config/Ranquill").permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(fs::status(preferences.file()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Only the file and its lock remain: no temporary file is left behind.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder / "config/Ranquill"), fs::directory_iterator()),
        2);
}

TEST(FilePreferences, anUnreadableFileReadsEmptyAndIsKeptAsideByTheNextWrite)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next line reads it. It breaks off after the comma and is no complete JSON document.
    std::ofstream(preferences.file()) << "{\"language\": \"fr\",";
    EXPECT_EQ(preferences.string("language"), std::nullopt);

    preferences.setString("language", "en");
    EXPECT_EQ(preferences.string("language"), "en");
    // The copy must hold the old bytes exactly, since they are all that is left of the earlier
    // settings.
    EXPECT_EQ(testing::fileBytes(folder / "preferences.json.unreadable"), "{\"language\": \"fr\",");
}

// Documents that parse but cannot be kept as they stand: a value nested far deeper than any the
// program writes (every write copies and rewrites the whole document), and text after a NUL.
TEST(FilePreferences, aDocumentItCannotSafelyRewriteIsKeptAsideLikeAnUnreadableOne)
{
    const std::size_t deep = 200'000;
    const std::vector<std::string> documents{
        R"({"language": "fr", "deep": )" + std::string(deep, '[') + std::string(deep, ']') + "}",
        std::string(R"({"language": "fr"})") + '\0' + "ignored"};
    for (const auto& document : documents) {
        testing::TemporaryFolder folder;
        FilePreferences preferences(folder / "preferences.json");
        std::ofstream(preferences.file(), std::ios::binary) << document;
        EXPECT_EQ(preferences.string("language"), std::nullopt);
        // The intact "language" entry is not salvaged either: a document is taken whole or not at
        // all.
        EXPECT_EQ(preferences.values(), Value::object());

        preferences.setString("language", "en");
        // The write starts from an empty object, so nothing of the set-aside document is merged
        // into the new one.
        EXPECT_EQ(preferences.values(), (Value{{"language", "en"}}));
        EXPECT_EQ(testing::fileBytes(folder / "preferences.json.unreadable"), document);
    }
}

TEST(FilePreferences, keepsAValueNestedAsDeepAsAllowed)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    // The outer object counts as one level, so the arrays may use the rest: with a limit of 10
    // there would be 9 arrays. The document then stands exactly at the limit.
    const auto depth = static_cast<std::size_t>(kDeepestJSON) - 1; // under the object itself
    std::ofstream(preferences.file())
        << R"({"nested": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    // The write has to come first, as it is a write that would move a rejected file aside.
    preferences.setString("language", "en");
    EXPECT_TRUE(preferences.value("nested"));
    EXPECT_FALSE(fs::exists(folder / "preferences.json.unreadable"));
}

TEST(FilePreferences, aFailingChangeLeavesTheFileAndTheLockAsTheyWere)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    preferences.setString("a", "1");
    // The exception thrown inside the callback must reach the caller with its own type, and
    // nothing may have been written by then.
    EXPECT_THROW(preferences.modify("a",
                                    [](std::optional<Value>) -> std::optional<Value> {
                                        throw std::runtime_error("stop");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(preferences.string("a"), "1");
    // A later write can go through only if the failed change has let go of the lock.
    preferences.setString("b", "2");
    EXPECT_EQ(preferences.string("b"), "2");
}

TEST(FilePreferences, aWriteThatCannotBeMadeThrowsTheFileSystemsError)
{
    testing::TemporaryFolder folder;
    // A regular file in the folder's place makes the write fail for every user, root included,
    // which removed permissions would not.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    FilePreferences preferences(folder / "blocker/preferences.json");
    EXPECT_THROW(preferences.setString("a", "1"), fs::filesystem_error);
}

// Each writer sets keys of its own and adds one to a shared count, many times over.
void writePreferenceRuns(Preferences& preferences, const std::string& writer, int times)
{
    for (int index = 0; index < times; ++index) {
        preferences.setString(writer + "." + std::to_string(index), "x");
        // Reading and writing the count must be one locked step. With a separate read and write,
        // two writers could both read 7 and both store 8, losing one. The first call finds no
        // value and stores 1.
        preferences.modify("count", [](std::optional<Value> current) -> std::optional<Value> {
            return Value(current ? current->get<int>() + 1 : 1);
        });
    }
}

void expectEveryWrite(const Preferences& preferences, std::initializer_list<std::string> writers,
                      int times)
{
    for (const auto& writer : writers) {
        for (int index = 0; index < times; ++index)
            EXPECT_EQ(preferences.string(writer + "." + std::to_string(index)), "x")
                << writer << index;
    }
    // Two writers with 25 rounds each must reach exactly 50; a lower count means one change
    // overwrote another.
    EXPECT_EQ(preferences.value("count"), Value(static_cast<int>(writers.size()) * times));
}

TEST(FilePreferences, twoThreadsWritingAtOnceLoseNothing)
{
    testing::TemporaryFolder folder;
    constexpr int kTimes = 25;
    // Two objects on one path share no members, so a lock held inside one object would not be
    // enough to pass.
    FilePreferences first(folder / "preferences.json");
    FilePreferences second(folder / "preferences.json");
    std::thread other([&] { writePreferenceRuns(second, "second", kTimes); });
    writePreferenceRuns(first, "first", kTimes);
    // The thread uses second by reference and must have finished before the results are read and
    // the objects go away.
    other.join();
    expectEveryWrite(first, {"first", "second"}, kTimes);
}

TEST(FilePreferences, twoProcessesWritingAtOnceLoseNothing)
{
    testing::TemporaryFolder folder;
    constexpr int kTimes = 25;
    FilePreferences preferences(folder / "preferences.json");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            // The child opens the file through an object of its own, as a separate program would,
            // and not through the one copied by the fork.
            FilePreferences own(folder / "preferences.json");
            writePreferenceRuns(own, "agent", kTimes);
        } catch (...) {
            _exit(1);
        }
        // The child must leave by _exit. Returning would destroy its copy of the folder object,
        // deleting the files the parent still uses, and would run the remaining tests a second
        // time.
        _exit(0);
    }
    writePreferenceRuns(preferences, "window", kTimes);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only after a normal exit, so a child killed by a signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expectEveryWrite(preferences, {"window", "agent"}, kTimes);
}

} // namespace
} // namespace tallisk
