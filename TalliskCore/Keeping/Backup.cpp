/*
 * Keeps dated copies of the database in one folder, whose file names are the only record of which
 * days are covered. run() reuses the day's copy if it reads; otherwise it writes a partial file,
 * checks it and renames it into place, and only then prunes old copies. A failed attempt therefore
 * costs no older copy, apart from an unreadable one of the same day. readDataKeeping() judges the
 * folder by the same rule for finished copies and adds the raw archive's figures.
 */
#include "Keeping/Backup.h"

#include "Keeping/RawArchive.h"
#include "Storage/Migrations.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Health.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace tallisk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBackupPrefix = "tallisk-";
constexpr std::string_view kBackupSuffix = ".sqlite";
// The leading dot keeps a partial file from matching the finished prefix, so dayOfCopy() never
// takes one for a copy.
constexpr std::string_view kPartialPrefix = ".tallisk-";
constexpr std::string_view kPartialSuffix = ".partial";

std::string copyName(Day day)
{
    return std::string(kBackupPrefix) + day.string() + std::string(kBackupSuffix);
}

// The finished copies' names in `folder`, ascending, which is day order. An empty file under a
// copy's name holds no database (though SQLite reads it as one): it is no copy, counts toward
// nothing and is left alone.
std::vector<std::string> finishedCopies(const fs::path& folder,
                                        const std::vector<std::string>& names)
{
    std::vector<std::string> copies;
    for (const auto& name : names) {
        std::error_code error;
        // On failure file_size returns the largest possible value, which is above 0, so the error
        // has to be tested as well.
        if (Backup::dayOfCopy(name) && fs::file_size(folder / name, error) > 0 && !error)
            copies.push_back(name);
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

std::vector<std::string> listNames(const fs::path& folder)
{
    // The names are gathered before anything is deleted, so prune() does not change the folder
    // while iterating over it. Throws when the folder cannot be listed.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

void removeQuietly(const fs::path& file)
{
    // A file that is not there is no error, and a real failure to remove is ignored.
    std::error_code ignored;
    fs::remove(file, ignored);
}

void prune(const fs::path& folder, int keep)
{
    const auto names = listNames(folder);
    for (const auto& name : names)
        if (name.starts_with(kPartialPrefix) && name.ends_with(kPartialSuffix))
            removeQuietly(folder / name);
    const auto copies = finishedCopies(folder, names);
    // A negative `keep` counts as 0, which removes every finished copy, the day's own included.
    const auto kept = static_cast<std::size_t>(std::max(keep, 0));
    // Without this return the unsigned subtraction below would wrap when there are fewer copies
    // than `keep`. With 10 copies and 7 to keep, indices 0 to 2 go, the oldest three.
    if (copies.size() <= kept) return;
    // Oldest first; the first failure stops here and leaves the rest.
    for (std::size_t i = 0; i < copies.size() - kept; ++i)
        fs::remove(folder / copies[i]);
}

} // namespace

BackupError::BackupError(Case errorCase, std::int64_t needed, std::int64_t available,
                         std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_needed(needed), m_available(available)
{
}

BackupError BackupError::notEnoughRoom(std::int64_t needed, std::int64_t available)
{
    // Megabytes are 1,000,000 bytes and are rounded down, so 1,999,999 bytes read as 1 MB. A
    // negative figure for the room left is shown as 0.
    return BackupError(Case::notEnoughRoom, needed, available,
                       "not enough room on the disk for a copy of the database (" +
                           std::to_string(needed / 1'000'000) + " MB needed, " +
                           std::to_string(std::max<std::int64_t>(available, 0) / 1'000'000) +
                           " MB left)");
}

BackupError BackupError::unsound()
{
    return BackupError(Case::unsound, 0, 0, "the copy didn’t pass SQLite’s check");
}

std::optional<std::string> BackupError::sentence() const
{
    switch (m_case) {
    case Case::notEnoughRoom:
        return Strings::Health::noRoomForBackup(m_needed / 1'000'000,
                                                std::max<std::int64_t>(m_available, 0) / 1'000'000);
    case Case::unsound:
        return std::string(Strings::Health::backupUnsound());
    }
    return std::nullopt;
}

namespace Backup {

std::optional<Day> dayOfCopy(const std::string& fileName)
{
    // The length test guards the subtraction below, which is unsigned. A name with nothing between
    // prefix and suffix passes it and hands Day::parse an empty text.
    if (!fileName.starts_with(kBackupPrefix) || !fileName.ends_with(kBackupSuffix) ||
        fileName.size() < kBackupPrefix.size() + kBackupSuffix.size())
        return std::nullopt;
    return Day::parse(std::string_view(fileName).substr(
        kBackupPrefix.size(), fileName.size() - kBackupPrefix.size() - kBackupSuffix.size()));
}

std::int64_t size(const fs::path& file)
{
    std::int64_t total = 0;
    // In SQLite's write-ahead mode, committed pages can still sit in the "-wal" file, so both are
    // counted: 50 MB and 4 MB make 54 MB. A file that is missing or cannot be measured adds
    // nothing.
    for (const auto& part : {file, fs::path(file.string() + "-wal")}) {
        std::error_code error;
        const auto bytes = fs::file_size(part, error);
        if (!error) total += static_cast<std::int64_t>(bytes);
    }
    return total;
}

void run(TalliskDatabase& db, const DataPaths& paths, Day day, int keep, const FreeSpace& freeSpace)
{
    const auto folder = paths.backups();
    fs::create_directories(folder);
    const auto target = folder / copyName(day);

    // A file under the day's name counts only when it reads and holds our schema: a 0-byte file
    // passes SQLite's quick check.
    if (fs::exists(target) &&
        !(TalliskDatabase::passesIntegrityCheck(target, true) && holdsLedger(target))) {
        // Removing the bad file makes the next test fail, so the same run goes on to make a fresh
        // copy.
        spdlog::warn("{} backup: the day's copy didn't read; made again", day.string());
        fs::remove(target);
    }

    if (!fs::exists(target)) {
        const std::int64_t needed = size(paths.database()) + margin;
        // With no callback, or one that gives no figure, the room is unknown and the copy is
        // attempted anyway.
        const auto available = freeSpace ? freeSpace() : std::nullopt;
        if (available && *available < needed) throw BackupError::notEnoughRoom(needed, *available);

        const auto partial = folder / (std::string(kPartialPrefix) + day.string() +
                                       std::string(kBackupSuffix) + std::string(kPartialSuffix));
        // An interrupted run may have left a partial file for the same day; it goes before the new
        // copy is written.
        removeQuietly(partial);
        try {
            db.copyInto(partial);
            // A copy that does not check out never takes the finished name.
            if (!TalliskDatabase::passesIntegrityCheck(partial, false) || !holdsLedger(partial))
                throw BackupError::unsound();
            // Both names are in one folder, so this is a plain rename within a file system: the
            // finished name appears with its full content or not at all.
            fs::rename(partial, target);
        } catch (...) {
            // The partial file goes whatever the failure was, and the original exception carries
            // on to the caller, skipping the prune.
            removeQuietly(partial);
            throw;
        }
    }

    // Runs even when the day's copy was already there, so a lowered `keep` takes effect at once.
    prune(folder, keep);
}

} // namespace Backup

DataKeeping readDataKeeping(const DataPaths& paths)
{
    DataKeeping kept;
    std::vector<std::string> names;
    try {
        names = listNames(paths.backups());
    } catch (const fs::filesystem_error&) {
        // A backup folder that cannot be listed, such as one not created yet, is reported as
        // holding no copies.
        names.clear();
    }
    const auto copies = finishedCopies(paths.backups(), names);
    kept.backups = static_cast<std::int64_t>(copies.size());
    // The names are in ascending day order, so the last one is the newest.
    if (!copies.empty()) kept.lastBackup = Backup::dayOfCopy(copies.back());
    for (const auto& name : copies)
        kept.backupBytes += Backup::size(paths.backups() / name);

    try {
        const auto days = RawArchive(paths.raw()).listedDays();
        kept.archiveDays = static_cast<std::int64_t>(days.size());
        // Takes the first entry as the oldest, so it relies on listedDays() returning days in
        // ascending order.
        if (!days.empty()) kept.oldestArchiveDay = days.front().day;
        for (const auto& listed : days)
            kept.archiveBytes += listed.bytes;
    } catch (const fs::filesystem_error&) {
        // An archive that cannot be listed keeps nothing that can be shown.
        kept.archiveDays = 0;
        kept.oldestArchiveDay.reset();
        kept.archiveBytes = 0;
    }
    return kept;
}

} // namespace tallisk
