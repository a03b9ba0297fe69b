#pragma once

#include "Base/AppIdentity.h"
#include "Base/Environment.h"

#include <filesystem>

namespace tallisk {

// Where everything the program keeps lives: the data folder (database, raw answers, backups,
// icons, run lock) and the logs folder. `TALLISK_DATA_DIR` names a copy of the data folder; without
// it, the data folder follows the XDG base directories under the identity's folder name.
struct DataPaths {
    std::filesystem::path root;
    std::filesystem::path logs;

    std::filesystem::path database() const { return root / "tallisk.sqlite"; }
    std::filesystem::path raw() const { return root / "raw"; }
    std::filesystem::path backups() const { return root / "backups"; }
    std::filesystem::path icons() const { return root / "icons"; }
    std::filesystem::path lock() const { return root / "agent.lock"; }
    std::filesystem::path agentLog() const { return logs / "agent.log"; }

    static DataPaths live();
    static DataPaths from(const Environment& environment, const AppIdentity& identity);
    // True when the data folder comes from the environment rather than the usual place.
    static bool isCopy(const Environment& environment);

    // Creates root, raw, backups, logs and icons in that order, with missing parents, each private
    // to the user; a logs folder made earlier by someone else is made private too. Stops at the
    // first failure and throws it.
    void ensureDirectories() const;

    bool operator==(const DataPaths&) const = default;
};

} // namespace tallisk
