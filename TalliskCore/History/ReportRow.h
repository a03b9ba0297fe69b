#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tallisk {

// One line of a report file: field text by column name, the names as the header gives them
// trimmed and lower-cased. A column missing from a short line maps to the empty text.
using ReportRow = std::map<std::string, std::string, std::less<>>;

// The field of a column, or the empty text when the row has no such column.
inline std::string_view reportField(const ReportRow& row, std::string_view column)
{
    const auto found = row.find(column);
    return found == row.end() ? std::string_view() : std::string_view(found->second);
}

} // namespace tallisk
