#pragma once

#include "Agent/AgentReport.h"
#include "Platform/AppMove.h"
#include "Platform/AppPlacement.h"
#include "Platform/LaunchAgent.h"

#include <filesystem>
#include <optional>
#include <variant>

namespace tallisk {

// The computer's side of the background measuring, as the window model needs it: where this copy
// lies, the launch agent (its units, its state, starting it now), the agent's last report, the
// one preference the window writes, and installing this copy into the user's prefix. The
// composition root passes `SystemMeasuring`; tests pass a recording fake.
//
// The first group answers facts fixed for the process and may be called on the main thread. Every
// other member may block on the file system or the service manager's tool: call it on a worker.
class MeasuringSystem {
public:
    virtual ~MeasuringSystem() = default;

    // The launch set-up and the install offer are for a release build only.
    virtual BuildKind build() const = 0;
    virtual AppPlacement placement() const = 0;
    // The screenshot or performance mode: nothing is installed, checked or offered.
    virtual bool quiet() const = 0;
    // The data folder was redirected, so the installed agent does not measure this data.
    virtual bool dataFolderIsCopy() const = 0;

    // This copy's agent program; none unless it exists and is executable. Read afresh each time.
    virtual std::optional<std::filesystem::path> agentExecutable() const = 0;
    virtual std::optional<LaunchAgent::Installed> installed() const = 0;
    virtual std::optional<LaunchAgent::Schedule> installedSchedule() const = 0;
    virtual void install(const std::filesystem::path& agentExecutable, int hour, int minute,
                         const std::filesystem::path& logs) = 0;
    // None when the agent is not loaded.
    virtual std::optional<LaunchAgent::Status> status() const = 0;
    // Starts the agent's run now, without waiting for its end; throws when it cannot.
    virtual void kickstart() = 0;
    // Never throws.
    virtual LaunchAgent::Facts facts() const = 0;
    // Lets the user turn the agent's timer back on (the banner's "Open Startup Settings").
    virtual void openStartupSettings() = 0;
    virtual std::optional<AgentReport> lastReport() const = 0;

    // The offer to install this copy is made once per user: the preference "move.offered".
    virtual bool moveOffered() const = 0;
    virtual void noteMoveOffered() = 0;
    virtual std::variant<AppMove, AppMove::Refusal> planMove() const = 0;
    // Throws the file system's error of the step that failed.
    virtual void performMove(const AppMove& move) = 0;
    // Starts `program` once this process has ended, and asks this process to quit; throws when
    // the waiting process cannot be started (this process then keeps running).
    virtual void relaunch(const std::filesystem::path& program) = 0;
};

} // namespace tallisk
