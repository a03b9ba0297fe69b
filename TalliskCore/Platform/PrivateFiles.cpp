/*
 * Gives new folders and files owner-only access and cuts group and other access from existing
 * files and, on request, folders. Folders are changed by path, files through one open descriptor.
 */
#include "Platform/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tallisk {

namespace fs = std::filesystem;

namespace {

constexpr auto kOthers = fs::perms::group_all | fs::perms::others_all;

void tightened(const fs::path& path, fs::perms kept)
{
    std::error_code error;
    const auto current = fs::status(path, error).permissions();
    // Masking removes bits and adds none: with owner_all kept, 0750 becomes 0700 and 0550 becomes
    // 0500.
    if (!error && (current & kOthers) != fs::perms::none)
        fs::permissions(path, current & kept, fs::perm_options::replace, error);
    if (error) throw fs::filesystem_error("cannot protect", path, error);
}

} // namespace

void createPrivateFolder(const fs::path& folder, bool tighten)
{
    std::error_code error;
    // Asked before creating, since afterwards a new folder looks like an old one.
    const bool existed = fs::is_directory(folder, error);
    fs::create_directories(folder, error);
    // The last test keeps an error from is_directory itself instead of overwriting it with
    // not_a_directory.
    if (!error && !fs::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error) throw fs::filesystem_error("cannot create folder", folder, error);
    if (!existed) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
        if (error) throw fs::filesystem_error("cannot protect folder", folder, error);
    } else if (tighten) {
        tightened(folder, fs::perms::owner_all);
    }
}

void ensurePrivateFile(const fs::path& file)
{
    // O_NOFOLLOW: a link planted under the log's name must not lend its target our writes.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw fs::filesystem_error("cannot create file", file,
                                   std::error_code(errno, std::generic_category()));
    struct stat status {};
    // Error numbers are saved here because close may change errno before the throw.
    int failed = ::fstat(fd, &status) != 0 ? errno : 0;
    // The mode given to open applies only to a new file, so an existing 0644 becomes 0600 here.
    if (!failed && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        ::fchmod(fd, status.st_mode & S_IRWXU) != 0)
        failed = errno;
    ::close(fd);
    if (failed)
        throw fs::filesystem_error("cannot protect file", file,
                                   std::error_code(failed, std::generic_category()));
}

} // namespace tallisk
