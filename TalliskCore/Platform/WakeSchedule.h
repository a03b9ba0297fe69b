#pragma once

#include "Base/TalliskError.h"
#include "Platform/LaunchAgent.h"
#include "Platform/Preferences.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// A time of day for the daily run and its wake: the launch agent's own schedule.
using DailyTime = LaunchAgent::Schedule;

// What the machine's wake timer is, seen from this user.
struct WakeState {
    enum class Kind { none, ours, other };
    Kind kind = Kind::none;
    // For `other`: what the timer holds, for the user to read.
    std::string text;
    bool operator==(const WakeState&) const = default;
};

// A wake change that did not happen; nothing was changed.
class WakeError final : public TalliskError {
public:
    enum class Case { refused, taken, cancelled, helperMissing };
    // The helper failed: `text` is its error output, trimmed.
    static WakeError refused(std::string text);
    // The wake timer belongs to another schedule (another account, or an edit by hand).
    static WakeError taken(std::string text);
    // The user dismissed the authentication prompt.
    static WakeError cancelled();
    // A file the privileged call needs is not on this computer: `path` names it.
    static WakeError helperMissing(std::string path);
    Case errorCase() const noexcept { return m_case; }
    const std::string& detail() const noexcept { return m_detail; }

private:
    WakeError(Case errorCase, std::string detail, std::string text);
    Case m_case;
    std::string m_detail;
};

// Runs the fixed wake helper with administrator rights; the only privileged call of the program.
class PrivilegedHelper {
public:
    struct Result {
        int status = 0;
        std::string errorText;
    };
    virtual ~PrivilegedHelper() = default;
    // The helper's exit status and standard error. A helper that cannot start gives status -1
    // and the system's description.
    virtual Result run(const std::vector<std::string>& arguments) = 0;
    // The first file the call needs that this computer lacks; none when all are in place.
    virtual std::optional<std::string> missing() const { return std::nullopt; }
};

// Runs the helper through pkexec, which asks for an administrator's password under the helper's
// own polkit action. The helper and the action live in system folders that only an administrator
// fills (`make wake`), and pkexec comes with its own package: any of the three may be missing.
class PkexecHelper final : public PrivilegedHelper {
public:
    Result run(const std::vector<std::string>& arguments) override;
    std::optional<std::string> missing() const override;
};

// The daily wake: a system timer with WakeSystem=true (a user's timer cannot wake the machine) one
// minute after the agent's run, so that a suspended computer measures on time. It resumes the
// computer from suspend only: a computer that is off stays off. The helper writes the timer; this
// class decides when to ask it and remembers, in the preferences, the agent time it asked for.
class WakeSchedule {
public:
    static constexpr std::string_view storageKey = "wake.schedule";
    static constexpr std::string_view helperPath = "/usr/libexec/ranquill/ranquill-wake";
    static constexpr std::string_view actionPath =
        "/usr/share/polkit-1/actions/app.ranquill.wake.policy";
    static constexpr std::string_view timerPath = "/etc/systemd/system/ranquill-wake.timer";
    // pkexec's exit status when the user dismisses the prompt.
    static constexpr int dismissedStatus = 126;

    // `timer`: where the helper writes the timer (`timerPath` but in tests).
    WakeSchedule(Preferences& preferences, PrivilegedHelper& helper,
                 std::filesystem::path timer = std::filesystem::path(timerPath));

    // One minute after `agent`, across midnight: 23:59 wakes at 00:00.
    static DailyTime wakeTime(DailyTime agent);
    // The helper's arguments that set the wake for the agent's time: "HH:MM" of the wake time.
    static std::vector<std::string> installArguments(DailyTime agent);
    // The time of day of a timer's "OnCalendar=*-*-* HH:MM[:SS]" line.
    static std::optional<DailyTime> clock(std::string_view timerText);
    // None without a timer; ours when it wakes at the wake time of the stored agent time; other
    // for any other timer, with its calendar line.
    static WakeState state(const std::optional<std::string>& timerText,
                           const std::optional<DailyTime>& stored);
    // True only when ours is installed for another agent time than `agent`.
    static bool needsMoving(const WakeState& state, const std::optional<DailyTime>& stored,
                            DailyTime agent);

    WakeState read() const;
    // The agent time the wake was installed for: "HH:MM" in the preferences.
    std::optional<DailyTime> stored() const;
    void store(const std::optional<DailyTime>& agent);

    // Sets or moves the wake for the agent's time. Throws `taken` without asking the helper when
    // the timer is another's, `helperMissing` without asking it when it is not in place, and the
    // helper's failure otherwise; the stored time changes only on success.
    void install(DailyTime agent);
    // Removes our wake; never another's, whose stored time is only forgotten.
    void remove();

private:
    void runHelper(const std::vector<std::string>& arguments);

    Preferences& m_preferences;
    PrivilegedHelper& m_helper;
    std::filesystem::path m_timer;
};

} // namespace tallisk
