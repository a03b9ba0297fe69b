/*
 * Exercises the daily database backup and the summary of what is kept on disk, using real files in
 * a temporary folder. The fixture opens a live database there, and the tests call run for a given
 * day, then look at the file names left behind and read settings back out of the copy. They cover
 * reusing or remaking the day's copy, pruning old ones, the free space check and a copy that can't
 * be written. The last test builds backup and archive files by hand and compares the totals
 * reported for them.
 */
#include "Keeping/Backup.h"
#include "Strings/Errors.h"

#include "Storage/Connection.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace tallisk {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TemporaryFolder;
using Names = std::set<std::string>;

// The fixture's today path spells out this same day, so the two have to change together.
const Day kBackupDay{2026, 3, 2};

// Opens the copy read-only so that looking at it can't change it. A missing key gives nullopt,
// which differs from an empty value.
std::optional<std::string> settingIn(const fs::path& file, const std::string& key)
{
    Connection connection(file.string(), Connection::Mode::readOnly, std::chrono::seconds{1});
    Statement s(connection, "SELECT value FROM setting WHERE key = ?");
    s.bind(1, key);
    if (!s.step()) return std::nullopt;
    return s.text("value");
}

class Backups : public ::testing::Test {
protected:
    // Returns a set, because a directory is listed in no particular order. Partial files are
    // included, so leftovers show up in a comparison.
    Names names() const
    {
        Names found;
        for (const auto& entry : fs::directory_iterator(paths.backups()))
            found.insert(entry.path().filename());
        return found;
    }

    // Files under finished names, one per day from 2026-01-01 on.
    void fakeCopies(int count)
    {
        for (int i = 0; i < count; ++i)
            testing::writeFileBytes(
                paths.backups() / ("tallisk-" + Day{2026, 1, 1}.adding(i).string() + ".sqlite"),
                "a copy");
    }

    void run(Day day, int keep = 30, Backup::FreeSpace freeSpace = {})
    {
        Backup::run(database, paths, day, keep, freeSpace);
    }

    TemporaryFolder folder;
    DataPaths paths{folder / "data", folder / "logs"};
    // The folder must exist before the database is opened in it, so both happen in this
    // initialiser. It reads paths, which therefore has to be declared above.
    TalliskDatabase database = [this] {
        fs::create_directories(paths.root);
        return TalliskDatabase(paths.database(), std::chrono::seconds{1});
    }();
    const fs::path today = paths.backups() / "tallisk-2026-03-02.sqlite";
};

TEST_F(Backups, makesOneCheckedCopyADayAndLeavesNothingAside)
{
    database.setSetting("mark", "before");
    run(kBackupDay);
    EXPECT_EQ(names(), Names{"tallisk-2026-03-02.sqlite"});
    EXPECT_TRUE(TalliskDatabase::passesIntegrityCheck(today, false));
    EXPECT_EQ(settingIn(today, "mark"), "before");

    // The day's sound copy stays as it is; the next call only prunes.
    database.setSetting("mark", "after");
    // The leftover carries another day's name, which shows that the clean-up reaches beyond the
    // partial file of the day being run.
    testing::writeFileBytes(paths.backups() / ".tallisk-2026-02-20.sqlite.partial",
                            "left by a crash");
    run(kBackupDay);
    EXPECT_EQ(names(), Names{"tallisk-2026-03-02.sqlite"});
    EXPECT_EQ(settingIn(today, "mark"), "before");
}

// An empty file passes SQLite's quick check: only a file that holds our schema counts as a copy.
TEST_F(Backups, aDayCopyThatDoesNotReadIsSaidAndMadeAgain)
{
    database.setSetting("mark", "kept");
    // The second round overwrites the sound copy made by the first, so both kinds of bad file
    // start from the same place.
    for (const std::string_view bytes : {"SQLite format 3 but cut short", ""}) {
        testing::writeFileBytes(today, bytes);
        LogCapture log;
        run(kBackupDay);
        EXPECT_EQ(log.lines(), "2026-03-02 backup: the day's copy didn't read; made again\n");
        EXPECT_TRUE(TalliskDatabase::passesIntegrityCheck(today, false));
        EXPECT_EQ(settingIn(today, "mark"), "kept");
    }
}

TEST_F(Backups, keepsTheNewestDaysAndCountsOnlyNamesThatCarryADay)
{
    // These run from 1 to 31 January. The last one holds no database, so the run below makes it
    // again under the same name and the count stays at 31.
    fakeCopies(31);
    // An empty file under a day's name (a copy that a full disk cut short elsewhere) is no copy:
    // it neither counts nor crowds out a real one.
    const Names strays{
        "tallisk-copy.sqlite", "tallisk-2026-02-30.sqlite",     "tallisk-.sqlite",
        "notes.txt",           "tallisk-2026-01-05.sqlite.bak", "tallisk-2026-02-15.sqlite"};
    for (const auto& stray : strays)
        testing::writeFileBytes(paths.backups() / stray, "");

    // 31 copies, today's among them: the oldest goes, however the strays sort.
    run(Day{2026, 1, 31}, 30);
    auto left = names();
    EXPECT_FALSE(left.count("tallisk-2026-01-01.sqlite"));
    EXPECT_TRUE(left.count("tallisk-2026-01-02.sqlite"));
    EXPECT_TRUE(left.count("tallisk-2026-01-31.sqlite"));
    for (const auto& stray : strays)
        EXPECT_TRUE(left.count(stray)) << stray;
    // The 30 copies kept and the 6 strays make 36 files; pruning must not delete what it doesn't
    // count.
    EXPECT_EQ(left.size(), 30 + strays.size());

    // 30 copies and 30 to keep: none goes.
    run(Day{2026, 1, 31}, 30);
    EXPECT_EQ(names(), left);
}

TEST_F(Backups, needsTheDatabaseSizeAndAMarginFree)
{
    const std::int64_t needed = Backup::size(paths.database()) + Backup::margin;
    // Makes sure the database has a size of its own, or the limit tested below would be the margin
    // alone.
    ASSERT_GT(needed, Backup::margin);
    try {
        // One byte short of the need is refused. The error carries both numbers, so they are
        // compared as well as its kind.
        run(kBackupDay, 30, [&] { return needed - 1; });
        ADD_FAILURE() << "no error";
    } catch (const BackupError& error) {
        EXPECT_EQ(error, BackupError::notEnoughRoom(needed, needed - 1));
    }
    EXPECT_TRUE(names().empty());

    // Megabytes are cut down, not rounded: 1,999,999,999 bytes read as 1999 MB. A negative amount
    // of free space is shown as 0.
    EXPECT_EQ(std::string(BackupError::notEnoughRoom(1'999'999'999, -5).what()),
              "not enough room on the disk for a copy of the database (1999 MB needed, 0 MB left)");
    {
        // French holds while this object lives, so the block keeps it from reaching the rest of
        // the test.
        const Strings::ScopedLanguage french(UILanguage::fr);
        EXPECT_EQ(Strings::Errors::plain(BackupError::notEnoughRoom(1'999'999'999, -5)),
                  "pas assez de place sur le disque pour une copie de la base de données (1999 Mo "
                  "nécessaires, 0 Mo libres)");
        EXPECT_EQ(Strings::Errors::plain(BackupError::unsound()),
                  "la copie n'a pas passé la vérification de SQLite");
    }

    // Exactly the needed amount is enough.
    run(kBackupDay, 30, [&] { return needed; });
    EXPECT_TRUE(fs::exists(today));
    // With the day's copy still there the next run would have nothing to make, and the check below
    // would prove nothing.
    fs::remove(today);
    // An unknown amount of free space doesn't stop the backup.
    run(kBackupDay, 30, [] { return std::nullopt; });
    EXPECT_TRUE(fs::exists(today));
}

TEST_F(Backups, aCopyThatCannotBeMadeNeverTakesTheFinishedName)
{
    // A folder where the partial copy would go: SQLite cannot write it.
    const auto partial = paths.backups() / ".tallisk-2026-03-02.sqlite.partial";
    // Writing a file inside also makes the folder non-empty, so a plain remove can't clear it out
    // of the way.
    testing::writeFileBytes(partial / "blocker", "");
    EXPECT_THROW(run(kBackupDay), StorageError);
    EXPECT_FALSE(fs::exists(today));
}

TEST(DataKeeping, sumsUpFinishedBackupsAndArchiveDays)
{
    TemporaryFolder folder;
    const DataPaths paths{folder / "data", folder / "logs"};
    // Nothing has been created yet: missing folders count as nothing kept and are no error.
    EXPECT_EQ(readDataKeeping(paths), DataKeeping{});

    testing::writeFileBytes(paths.backups() / "tallisk-2026-03-01.sqlite", std::string(100, 'a'));
    // The side file adds its 20 bytes to the total but isn't a backup of its own: 100 + 20 + 50
    // gives 170 bytes in 2 backups.
    testing::writeFileBytes(paths.backups() / "tallisk-2026-03-01.sqlite-wal",
                            std::string(20, 'w'));
    testing::writeFileBytes(paths.backups() / "tallisk-2026-03-02.sqlite", std::string(50, 'b'));
    testing::writeFileBytes(paths.backups() / "tallisk-copy.sqlite", std::string(1000, 'c'));
    // The latest day by name, but empty, so the last backup remains 2 March.
    testing::writeFileBytes(paths.backups() / "tallisk-2026-03-05.sqlite", "");
    testing::writeFileBytes(paths.raw() / "2026-02-27" / "ios" / "us" / "0123456789abcdef.gz",
                            std::string(7, 'r'));
    testing::writeFileBytes(paths.raw() / "2026-02-28" / "android" / "fr" / "0123456789abcdef.gz",
                            std::string(3, 'r'));
    // Its folder isn't named by a day, so the 500 bytes are left out and the archive comes to 7 +
    // 3 = 10 bytes over 2 days.
    testing::writeFileBytes(paths.raw() / "not-a-day" / "x.gz", std::string(500, 'r'));

    DataKeeping expected;
    expected.lastBackup = Day{2026, 3, 2};
    expected.backups = 2;
    expected.backupBytes = 170;
    expected.archiveDays = 2;
    expected.oldestArchiveDay = Day{2026, 2, 27};
    expected.archiveBytes = 10;
    EXPECT_EQ(readDataKeeping(paths), expected);
}

} // namespace
} // namespace tallisk
