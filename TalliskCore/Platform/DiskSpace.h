#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tallisk {

namespace DiskSpace {

// Bytes an unprivileged process can still write on the volume that holds `folder`; none when the
// volume cannot tell. Never throws: each caller decides what a missing answer means.
std::optional<std::int64_t> available(const std::filesystem::path& folder);

} // namespace DiskSpace

} // namespace tallisk
