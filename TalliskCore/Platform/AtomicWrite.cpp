#include "Platform/AtomicWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace tallisk {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(int code, const char* what, const fs::path& file)
{
    throw fs::filesystem_error(what, file, std::error_code(code, std::generic_category()));
}

// Closes a descriptor when it leaves scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Closes now, so that a failing close (a late write error) can be reported.
    int close() { return ::close(std::exchange(m_fd, -1)); }

private:
    int m_fd;
};

void writeAll(int fd, std::string_view bytes, const fs::path& file)
{
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(errno, "cannot write the file", file);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

void writeAtomically(const fs::path& file, std::string_view bytes)
{
    const auto name = file.filename().string();
    auto aside = (file.parent_path() / ("." + name + ".XXXXXX")).string();
    Descriptor fd(::mkostemp(aside.data(), O_CLOEXEC));
    if (fd.get() < 0) fail(errno, "cannot write the file", file);
    try {
        writeAll(fd.get(), bytes, file);
        if (::fsync(fd.get()) != 0) fail(errno, "cannot write the file", file);
        if (fd.close() != 0) fail(errno, "cannot write the file", file);
        if (::rename(aside.c_str(), file.c_str()) != 0)
            fail(errno, "cannot put the file in place", file);
    } catch (...) {
        ::unlink(aside.c_str());
        throw;
    }
    // The rename itself lasts only once the folder is on disk too. The new file is in place
    // already, so a folder that cannot be flushed is not a failure of the write.
    const auto folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
}

} // namespace tallisk
