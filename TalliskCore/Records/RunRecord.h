#pragma once

#include "Records/Day.h"
#include "Records/RunReport.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// One measurement run as recorded in the database. A run still open, or one whose process ended
// before it did, has no end and no report.
struct RunRecord {
    std::int64_t id = 0;
    Day day;
    std::chrono::system_clock::time_point startedAt;
    std::optional<std::chrono::system_clock::time_point> endedAt;
    // None as well when the stored report cannot be read back.
    std::optional<RunReport> report;
    // The raw text of a RunTrigger, or "server" for results taken from the backup service.
    std::optional<std::string> trigger;

    bool operator==(const RunRecord&) const = default;
};

} // namespace tallisk
