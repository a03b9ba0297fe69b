#include "Records/BackupSource.h"

#include <optional>

namespace tallisk::BackupImport {

namespace {

// The part of a label before its first "@", skipping empty pieces; none when every piece is empty.
std::optional<std::string_view> labelBase(std::string_view label)
{
    std::size_t start = 0;
    while (start <= label.size()) {
        const auto at = label.find('@', start);
        const auto piece =
            label.substr(start, at == std::string_view::npos ? label.npos : at - start);
        if (!piece.empty()) return piece;
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return std::nullopt;
}

} // namespace

bool isNetwork(std::string_view source)
{
    const auto base = labelBase(source);
    return base && base->ends_with("-network");
}

bool isBackup(std::string_view source)
{
    const auto base = labelBase(source);
    return base && (base->ends_with("-backup") || base->ends_with("-network"));
}

} // namespace tallisk::BackupImport
