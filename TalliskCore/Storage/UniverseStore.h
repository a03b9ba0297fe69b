#pragma once

#include "Records/Day.h"
#include "Records/SearchPage.h"
#include "Records/UniverseEntry.h"
#include "Storage/Connection.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

// The search universe's own SQLite file: one row per entry and day holding the result page's
// ids, total and correction. Nothing else reads or writes this file; it is not the main database.
//
// One connection, used by one caller at a time: concurrent callers wait for each other.
class UniverseStore {
public:
    // Creates the file's folder and the file when missing, and the table when the file has none;
    // rows already there stay. Throws the file system's error or StorageError.
    explicit UniverseStore(const std::filesystem::path& path);

    // The keys (UniverseEntry::key) of the entries saved for the day.
    std::set<std::string> done(Day day);
    // Keeps the page of an entry for the day, replacing an earlier one; `at` is the saving time.
    void save(Day day, const UniverseEntry& entry, const SearchPage& page,
              std::chrono::system_clock::time_point at);
    // By entry key: the ids of the day's page in rank order.
    std::map<std::string, std::vector<std::string>> lists(Day day);

private:
    std::mutex m_mutex;
    Connection m_connection;
};

} // namespace tallisk
