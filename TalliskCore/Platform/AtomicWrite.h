#pragma once

#include <filesystem>
#include <string_view>

namespace tallisk {

// Replaces `file` with `bytes` so that a reader, or a crash at any point, sees the old file or the
// new one whole, never a part: the bytes go to a hidden temporary file in the same folder (mode
// 0600, closed on exec so no child process inherits it), are flushed to disk, the temporary file
// is renamed over `file`, and the folder is flushed so that the rename lasts too. The folder must
// exist. Throws std::filesystem::filesystem_error naming `file`; nothing is left behind then.
void writeAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace tallisk
