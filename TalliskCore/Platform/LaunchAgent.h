#pragma once

#include "Base/AppIdentity.h"
#include "Base/Environment.h"
#include "Base/TalliskError.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class ServiceControl;
class Sleeper;

// The system's word on the agent as a background item. On Linux: whether its timer is enabled.
enum class BackgroundApproval { enabled, requiresApproval, unknown };

class LaunchAgentError final : public TalliskError {
public:
    enum class Case {
        systemctl, // a systemctl command failed; the text carries the command and its output
        badTime,   // the hour is not 0 to 23 or the minute not 0 to 59
        notLoaded, // after installation the service manager does not know the timer
        badPath,   // a path to write into a unit holds a control character
    };

    static LaunchAgentError systemctl(std::string message);
    static LaunchAgentError badTime();
    static LaunchAgentError notLoaded();
    static LaunchAgentError badPath(const std::filesystem::path& path);

    Case errorCase() const noexcept { return m_case; }
    std::optional<std::string> sentence() const override;

private:
    LaunchAgentError(Case errorCase, std::string text)
        : TalliskError(std::move(text)), m_case(errorCase)
    {
    }
    Case m_case;
};

// The background agent as two systemd user units: a oneshot service that runs the agent with
// "run --trigger schedule", and a timer that starts it every day at the chosen time, every two
// hours after each run, at once when the timer is started (at installation and at each login),
// and after a missed day. The agent's output is appended to "agent.log" in the logs folder.
class LaunchAgent {
public:
    struct Schedule {
        int hour = 0;
        int minute = 0;
        bool operator==(const Schedule&) const = default;
        // 00:00 to 23:59; anything else read from a file is no time at all.
        constexpr bool isTimeOfDay() const
        {
            return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
        }
    };
    static constexpr Schedule standard{9, 7};

    struct Installed {
        std::string program; // the agent executable written in the service unit
        Schedule schedule;
        bool operator==(const Installed&) const = default;
    };

    struct Status {
        bool running = false; // a run is going on now
        // How many runs the service manager started; it keeps no such count, so none here.
        std::optional<std::int64_t> runs;
        std::optional<std::int32_t> lastExit; // exit status of the last run that ended
        bool operator==(const Status&) const = default;
    };

    struct Facts {
        std::optional<Installed> installed;
        bool programExists = false;
        std::optional<Status> status;
        BackgroundApproval approval = BackgroundApproval::unknown;
        bool operator==(const Facts&) const = default;
    };

    // `control` and `sleeper` (the pause before a second load attempt) must outlive the agent.
    LaunchAgent(std::filesystem::path unitFolder, const AppIdentity& identity,
                ServiceControl& control, Sleeper& sleeper);

    // $XDG_CONFIG_HOME/systemd/user (else ~/.config/systemd/user).
    static std::filesystem::path unitFolder(const Environment& environment);

    std::string serviceName() const { return m_label + ".service"; }
    std::string timerName() const { return m_label + ".timer"; }
    std::filesystem::path serviceFile() const { return m_folder / serviceName(); }
    std::filesystem::path timerFile() const { return m_folder / timerName(); }

    // The units' texts. Paths are escaped for systemd; throws badTime or badPath.
    static std::string serviceUnit(const std::filesystem::path& agentExecutable,
                                   const std::filesystem::path& logs);
    static std::string timerUnit(int hour, int minute, std::string_view serviceName);

    // Writes both units and starts the timer. Throws badTime (nothing touched), badPath, the file
    // system's errors, `systemctl` when the timer cannot be started twice in a row (one second
    // apart), and notLoaded. Blocks for the tool's runs: never call on the window's thread.
    void install(const std::filesystem::path& agentExecutable, int hour, int minute,
                 const std::filesystem::path& logs) const;
    // Stops and disables the timer (its failure ignored) and deletes both units; a failed delete
    // is thrown.
    void remove() const;
    // Starts a run now without waiting for it to end. Throws `systemctl`.
    void kickstart() const;

    // None when the timer is not loaded (the tool answers 0 for an unknown unit, with
    // LoadState=not-found) or the tool fails.
    std::optional<Status> status() const;
    // Reads `systemctl show` answers of the timer and of the service.
    static std::optional<Status> status(std::string_view timerShow, std::string_view serviceShow);

    // None when a unit file is missing or does not read.
    std::optional<Installed> installed() const;
    std::optional<Schedule> installedSchedule() const;
    static std::optional<Installed> installed(std::string_view service, std::string_view timer);
    static std::optional<Schedule> schedule(std::string_view timer);

    BackgroundApproval approval() const;
    // Never throws.
    Facts facts() const;

    // Runs the tool; a non-zero exit throws `systemctl` with "systemctl --user <arguments>: <its
    // trimmed output>".
    std::string systemctl(const std::vector<std::string>& arguments) const;

private:
    std::filesystem::path m_folder;
    std::string m_label;
    ServiceControl& m_control;
    Sleeper& m_sleeper;
};

} // namespace tallisk
