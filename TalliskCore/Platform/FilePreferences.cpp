/*
 * Stores preferences as one JSON object in a single file that is read afresh on each call, with
 * nothing cached in memory. Reads take no lock and treat a missing, unreadable or damaged file as
 * empty. A change goes through modify, which holds an exclusive lock while it reads, changes and
 * replaces the document, so that writers in several processes do not undo each other's keys.
 * Replacement is by rename, so a reader without the lock still meets a whole document.
 */
#include "Platform/FilePreferences.h"

#include "Platform/AtomicWrite.h"
#include "Records/JSONCoding.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tallisk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileName = "preferences.json";
// The data folder of its own that DataPaths reads too.
constexpr std::string_view kDataDirVariable = "TALLISK_DATA_DIR";

[[noreturn]] void fail(const char* what, const fs::path& path, int code)
{
    throw fs::filesystem_error(what, path, std::error_code(code, std::generic_category()));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The file's bytes; none when it does not exist. Throws when it exists but cannot be read.
std::optional<std::string> readBytes(const fs::path& file)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("cannot read the preferences", file, errno);
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            fail("cannot read the preferences", file, errno);
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

// A document nested deeper than any the program writes is read as damaged: every write copies and
// rewrites the whole document, and would overflow the stack on it.
std::optional<nlohmann::json> parseObject(const std::string& bytes)
{
    auto parsed = parseShallowJSON(bytes);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

void ensureFolder(const fs::path& folder)
{
    std::error_code error;
    // A folder that already exists keeps its permissions; only one created here is narrowed to its
    // owner.
    if (fs::is_directory(folder, error)) return;
    fs::create_directories(folder, error);
    if (error) throw fs::filesystem_error("cannot create the preferences folder", folder, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error) throw fs::filesystem_error("cannot protect the preferences folder", folder, error);
}

} // namespace

FilePreferences::FilePreferences(fs::path file) : m_file(std::move(file)) {}

fs::path FilePreferences::location(const Environment& environment, const AppIdentity& identity)
{
    if (const auto folder = nonEmpty(environment, kDataDirVariable))
        return fs::path(*folder) / kFileName;
    return xdgFolder(environment, "XDG_CONFIG_HOME", ".config") / identity.folderName() / kFileName;
}

std::optional<Preferences::Value> FilePreferences::value(std::string_view key) const
{
    auto document = values();
    auto found = document.find(std::string(key));
    if (found == document.end()) return std::nullopt;
    return *found;
}

Preferences::Value FilePreferences::values() const
{
    std::optional<std::string> bytes;
    try {
        bytes = readBytes(m_file);
    } catch (const fs::filesystem_error&) {
        return Value::object();
    }
    if (!bytes) return Value::object();
    return parseObject(*bytes).value_or(Value::object());
}

// The callback runs with the lock held. Calling modify for the same file from inside it would wait
// forever, since the second call opens its own descriptor and flock counts that as another holder.
void FilePreferences::modify(std::string_view key, const Change& change)
{
    ensureFolder(m_file.parent_path());
    // The lock sits in a file of its own because writeAtomically renames a new file over the
    // preferences: a lock on the old one would not keep out a writer that opens the new one.
    const fs::path lockPath = m_file.string() + ".lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (lock.get() < 0) fail("cannot lock the preferences", lockPath, errno);
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR) fail("cannot lock the preferences", lockPath, errno);
    }

    auto document = nlohmann::json::object();
    bool mustWrite = false;
    // A read error other than a missing file is thrown here, not taken as empty as in values();
    // otherwise the write below would replace the stored preferences with a single key.
    if (auto bytes = readBytes(m_file)) {
        if (auto parsed = parseObject(*bytes)) {
            document = std::move(*parsed);
        } else {
            // Keeps the damaged bytes under another name; an earlier .unreadable file is replaced.
            const fs::path aside = m_file.string() + ".unreadable";
            if (::rename(m_file.c_str(), aside.c_str()) != 0)
                fail("cannot move the unreadable preferences aside", m_file, errno);
            mustWrite = true;
        }
    }

    const std::string name(key);
    std::optional<Value> current;
    if (auto found = document.find(name); found != document.end()) current = *found;
    std::optional<Value> next = change(current);
    // Setting an equal value or removing an absent key leaves the file untouched. Once a damaged
    // file has been moved aside, the write happens regardless, so that a valid document is in
    // place again.
    if (!mustWrite && next == current) return;
    if (next)
        document[name] = std::move(*next);
    else
        document.erase(name);
    // Bytes that are not valid UTF-8 are written as the replacement character; with the default
    // handler dump would throw.
    writeAtomically(m_file,
                    document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

} // namespace tallisk
