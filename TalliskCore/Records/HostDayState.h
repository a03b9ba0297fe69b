#pragma once

#include "Records/FailureReason.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <optional>

namespace tallisk {

// What the circuit breaker knows of one store host (or circuit key) on one day. A record, so that
// the database's circuit store keeps it without knowing the fetch road.
struct HostDayState {
    // Refusals recorded this day; each one opened the circuit or stopped the host.
    std::int64_t openings = 0;
    // End of the current or last opening.
    std::optional<std::chrono::system_clock::time_point> openUntil;
    // Set when the host is given up for the rest of the day.
    std::optional<FailureReason> stopped;
    // Unreadable answers since the last readable one.
    std::int64_t unreadable = 0;

    bool operator==(const HostDayState&) const = default;
};

// JSON: {"openings", "openUntil", "stopped", "unreadable"}. "openings" and "unreadable" are always
// written, "openUntil" (seconds since 2001-01-01 00:00:00 UTC) and "stopped" (the reason's stored
// name) only when present. Reading takes any of them absent or null: counts then read 0, the
// others none. A value of the wrong type is a DecodingError.
void to_json(nlohmann::json& json, const HostDayState& state);
void from_json(const nlohmann::json& json, HostDayState& state);

} // namespace tallisk
