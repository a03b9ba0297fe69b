#pragma once

#include "Records/Day.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The summary of one measurement run, kept as JSON with the run's row. The seven status counts
// (measured to open) describe the whole day after the run, not only this run's own searches.
struct RunReport {
    Day day;
    std::int64_t searches = 0; // store searches the run made
    std::int64_t measured = 0; // tracking rows whose final of the day is measured
    std::int64_t notRanked = 0;
    std::int64_t corrected = 0;
    std::int64_t suspect = 0;
    std::int64_t failed = 0;
    std::int64_t skipped = 0;
    std::int64_t open = 0; // rows tracked that day with no final yet
    std::int64_t canariesPassed = 0;
    std::int64_t canariesTotal = 0;    // decided or not
    bool stoppedOffline = false;       // gave up because the network was gone; never set back
    std::optional<std::string> error;  // the one sentence that ended the run early
    std::vector<std::string> problems; // one line per phase that failed without ending the run
    std::int64_t listingsFailed = 0;
    std::vector<std::string> hostsStopped; // hosts stopped for the day by their circuit

    RunReport() = default;
    // The empty report of a day: every count 0, nothing stopped, no error, no lines.
    explicit RunReport(Day day) : day(day) {}

    bool operator==(const RunReport&) const = default;
};

// JSON: one member per field under the field's name, "day" as its "yyyy-MM-dd" text, "error" only
// when present. Reading is lenient: only "day" is required; any other member may be missing or
// null and then takes its empty value, but a member of the wrong type fails the whole report.
void to_json(nlohmann::json& json, const RunReport& report);
void from_json(const nlohmann::json& json, RunReport& report);

} // namespace tallisk
