#pragma once

#include "Records/Day.h"

#include <cstdint>
#include <optional>

namespace tallisk {

// What the data folder holds of database backups and raw store answers. Sizes are in bytes.
struct DataKeeping {
    std::optional<Day> lastBackup; // none before the first backup
    std::int64_t backups = 0;
    std::int64_t backupBytes = 0;
    std::int64_t archiveDays = 0; // day folders of raw answers
    std::optional<Day> oldestArchiveDay;
    std::int64_t archiveBytes = 0;

    bool operator==(const DataKeeping&) const = default;
};

} // namespace tallisk
