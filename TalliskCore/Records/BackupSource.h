#pragma once

#include <string_view>

namespace tallisk {

// How an observation's source label tells readings taken from the backup service. A label is a
// source name, then, when the answering servers are known, "@" and their names.
namespace BackupImport {

// Measured by another user's computer: the name (before the first "@") ends in "-network".
bool isNetwork(std::string_view source);
// Taken from the backup service at all: the name ends in "-backup" or "-network".
bool isBackup(std::string_view source);

} // namespace BackupImport

} // namespace tallisk
