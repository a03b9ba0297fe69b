#include "Platform/DiskSpace.h"

#include <sys/statvfs.h>

#include <limits>

namespace tallisk::DiskSpace {

std::optional<std::int64_t> available(const std::filesystem::path& folder)
{
    struct statvfs volume {};
    if (::statvfs(folder.c_str(), &volume) != 0) return std::nullopt;
    // Blocks free to users other than root: what the run itself can still fill.
    constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t blockSize = volume.f_frsize ? volume.f_frsize : 1;
    if (volume.f_bavail > kMost / blockSize) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(volume.f_bavail * blockSize);
}

} // namespace tallisk::DiskSpace
