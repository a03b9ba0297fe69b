#pragma once

#include <functional>
#include <map>
#include <string>

namespace tallisk {

// One line of a report file: field text by column name, the names as the header gives them
// trimmed and lower-cased. A column missing from a short line maps to the empty text.
using ReportRow = std::map<std::string, std::string, std::less<>>;

} // namespace tallisk
