#include "Records/BackupSource.h"

namespace tallisk::BackupImport {

namespace {

std::string_view sourceName(std::string_view source)
{
    return source.substr(0, source.find('@'));
}

} // namespace

bool isNetwork(std::string_view source)
{
    return sourceName(source).ends_with("-network");
}

bool isBackup(std::string_view source)
{
    const auto name = sourceName(source);
    return name.ends_with("-backup") || name.ends_with("-network");
}

} // namespace tallisk::BackupImport
