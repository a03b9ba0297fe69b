#include "Storage/DataPaths.h"

#include "Platform/PrivateFiles.h"

namespace tallisk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDataDirVariable = "TALLISK_DATA_DIR";

} // namespace

DataPaths DataPaths::live()
{
    return from(processEnvironment(), AppIdentity::current());
}

DataPaths DataPaths::from(const Environment& environment, const AppIdentity& identity)
{
    if (auto root = nonEmpty(environment, kDataDirVariable)) {
        const fs::path folder(*root);
        return DataPaths{folder, folder / "logs"};
    }
    // Only the folder's own name carries over from the identity's library paths.
    const fs::path support = fs::path(identity.supportFolder).filename();
    const fs::path logs = fs::path(identity.logsFolder).filename();
    return DataPaths{xdgFolder(environment, "XDG_DATA_HOME", ".local/share") / support,
                     xdgFolder(environment, "XDG_STATE_HOME", ".local/state") / logs};
}

bool DataPaths::isCopy(const Environment& environment)
{
    return nonEmpty(environment, kDataDirVariable).has_value();
}

void DataPaths::ensureDirectories() const
{
    createPrivateFolder(root, false);
    createPrivateFolder(raw(), false);
    createPrivateFolder(backups(), false);
    // The logs folder may have been made by the timer's unit or an older build before this.
    createPrivateFolder(logs, true);
    createPrivateFolder(icons(), false);
}

} // namespace tallisk
