#pragma once

#include <filesystem>

namespace tallisk {

// Folders and files that hold the user's own matters (app names, notes, store answers) are kept
// from the other accounts of the computer: folders 0700, files 0600, whoever makes them first.

// Creates `folder` with any missing parents (those keep the usual mode). The folder itself is made
// private when this call creates it; with `tighten`, an existing one loses any access of group and
// others too. Throws std::filesystem::filesystem_error naming the folder.
void createPrivateFolder(const std::filesystem::path& folder, bool tighten);

// Creates `file` empty and private when it is missing; an existing file keeps its bytes and loses
// any access of group and others. The folder must exist. Throws
// std::filesystem::filesystem_error naming the file.
void ensurePrivateFile(const std::filesystem::path& file);

} // namespace tallisk
