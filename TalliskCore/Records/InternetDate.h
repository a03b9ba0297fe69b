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

// The clock counts nanoseconds, about 292 years either side of 1970: a time read from outside that
// it cannot hold is none rather than an overflow. Every reader of outside times converts here.
std::optional<std::chrono::system_clock::time_point>
clockInstant(std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds> instant);
// Seconds since 1970 as a JSON number or text reads them: none for NaN, the infinities, and times
// out of the clock's reach.
std::optional<std::chrono::system_clock::time_point> clockInstantFromSeconds(double seconds);

} // namespace tallisk
