#include "Storage/DataPaths.h"

#include <system_error>

namespace tallisk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDataDirVariable = "TALLISK_DATA_DIR";

void createPrivate(const fs::path& folder, bool privateToUser)
{
    std::error_code error;
    const bool existed = fs::is_directory(folder, error);
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error) throw fs::filesystem_error("cannot create folder", folder, error);
    if (!existed && privateToUser) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
        if (error) throw fs::filesystem_error("cannot protect folder", folder, error);
    }
}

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
    createPrivate(root, true);
    createPrivate(raw(), false);
    createPrivate(backups(), false);
    createPrivate(logs, true);
    createPrivate(icons(), false);
}

} // namespace tallisk
