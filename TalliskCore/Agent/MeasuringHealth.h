#pragma once

#include "Agent/AgentReport.h"
#include "Platform/AppPlacement.h"
#include "Platform/LaunchAgent.h"
#include "Records/MeasuringProblem.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// What the window knows of the daily measurement's chain at one moment: where this copy lies, the
// installed timer and its service, the agent's last report and the last measurement in the
// database.
struct MeasuringFacts {
    using TimePoint = std::chrono::system_clock::time_point;

    AppPlacement placement;
    std::optional<std::string> installedProgram; // the agent written in the installed service
    std::optional<std::string> expectedProgram;  // this copy's agent; none when it has none
    bool programExists = false;                  // the installed program is on disk
    bool loaded = false;
    bool running = false;
    std::optional<std::int32_t> lastExit; // of the last run that ended; none when not loaded
    BackgroundApproval approval = BackgroundApproval::unknown;
    std::optional<AgentReport> report;
    // The end of the newest run that ended without error and without stopping offline.
    std::optional<TimePoint> lastRun;
    TimePoint now;

    // The timer's facts with the window's own.
    static MeasuringFacts from(const LaunchAgent::Facts& launchd, AppPlacement placement,
                               std::optional<std::string> expectedProgram,
                               std::optional<AgentReport> report, std::optional<TimePoint> lastRun,
                               TimePoint now);

    bool operator==(const MeasuringFacts&) const = default;
};

namespace MeasuringHealth {

// After this long without a measurement, a loaded agent that is not running counts as silent.
inline constexpr std::chrono::seconds silentAfter{93'600};

// The one problem to show, with its fix, or none; the first rule that matches decides, from the
// copy's placement down to the keychain accounts the agent was refused.
std::optional<MeasuringProblem> problem(const MeasuringFacts& facts);

} // namespace MeasuringHealth

} // namespace tallisk
