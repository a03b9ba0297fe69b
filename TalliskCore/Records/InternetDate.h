#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// RFC 3339 in UTC to the second: "2025-03-14T09:07:12Z".
std::string internetDateTime(std::chrono::system_clock::time_point instant);
// An RFC 3339 date and time with a "T", seconds and a zone ("Z" or "+hh:mm"), read first with
// fractional seconds, then without; none for any other text ("2025-03-14 09:07", say).
std::optional<std::chrono::system_clock::time_point> instantFromInternetDate(std::string_view text);

} // namespace tallisk
