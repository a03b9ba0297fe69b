#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

using Instant = std::chrono::system_clock::time_point;

// Instants are stored as "yyyy-MM-dd HH:mm:ss.SSS" in UTC, so text order is time order. Anything
// finer than a millisecond is dropped (truncated toward the past).
std::string storedInstant(Instant instant);
// Reads the stored form back; also accepts the form without milliseconds and a "T" separator, which
// SQLite's own date functions write. Gives nothing for any other text.
std::optional<Instant> instantFromStored(std::string_view text);

} // namespace tallisk
