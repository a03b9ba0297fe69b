#pragma once

#include "Base/TalliskError.h"
#include "Records/DataKeeping.h"
#include "Records/Day.h"
#include "Storage/DataPaths.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tallisk {

class TalliskDatabase;

// Why today's backup was not made. `notEnoughRoom`: the volume has less free space than the copy
// needs (bytes); `unsound`: the new copy failed SQLite's integrity check and was thrown away.
class BackupError final : public TalliskError {
public:
    enum class Case { notEnoughRoom, unsound };

    static BackupError notEnoughRoom(std::int64_t needed, std::int64_t available);
    static BackupError unsound();

    Case errorCase() const noexcept { return m_case; }
    std::int64_t needed() const noexcept { return m_needed; }
    std::int64_t available() const noexcept { return m_available; }

    // The figures in whole decimal megabytes, rounded down; a negative free space reads 0.
    std::optional<std::string> sentence() const override;

    bool operator==(const BackupError& other) const
    {
        return m_case == other.m_case && m_needed == other.m_needed &&
               m_available == other.m_available;
    }

private:
    BackupError(Case errorCase, std::int64_t needed, std::int64_t available, std::string text);

    Case m_case;
    std::int64_t m_needed;
    std::int64_t m_available;
};

// The daily copies of the database in the data folder's backups folder, one per day, named
// "tallisk-<yyyy-MM-dd>.sqlite". A copy is made by VACUUM INTO under a hidden ".partial" name and
// only takes its final name once SQLite's full integrity check passes, so a finished name always
// holds a checked copy.
namespace Backup {

// Free bytes for the backups folder; none when the volume cannot tell.
using FreeSpace = std::function<std::optional<std::int64_t>()>;

// Room kept free beyond the copy itself.
inline constexpr std::int64_t margin = 50'000'000;

// Makes the day's copy unless a sound one is there (a copy that fails the quick check, or holds no
// schema ledger, is logged and made again), then prunes: stale partial files go, and of the
// finished copies only the newest `keep` days stay. Only names that carry a valid day count as
// copies; any other file is never touched. Throws BackupError, SQLite's error when the copy cannot
// be made, and the file system's errors; no failure removes a finished copy other than those the
// pruning chooses.
void run(TalliskDatabase& db, const DataPaths& paths, Day day, int keep,
         const FreeSpace& freeSpace);

// The file's bytes plus those of its write-ahead log; a missing file counts 0.
std::int64_t size(const std::filesystem::path& file);

// The day of a finished copy's file name; none for any other name.
std::optional<Day> dayOfCopy(const std::string& fileName);

} // namespace Backup

// What the data folder keeps: the finished backups and the raw answer archive's days. Never
// throws: a folder that cannot be listed counts as empty.
DataKeeping readDataKeeping(const DataPaths& paths);

} // namespace tallisk
