#pragma once

#include "Strings/Text.h"

#include <string>
#include <string_view>

namespace tallisk::Strings::Summary {

// The lines of the day summary notification.

// One app and store: its name, the store's short name and the app's summary text.
std::string app(std::string_view name, std::string_view store, std::string_view text);
// A keyword that moved: the rank with its ordinal suffix and the seven-day change with its sign
// ("+5", "−2" with U+2212).
std::string move(std::string_view keyword, std::string_view country, std::string_view rank,
                 std::string_view change);
std::string overtook(std::string_view competitor, std::string_view keyword,
                     std::string_view country);

} // namespace tallisk::Strings::Summary
