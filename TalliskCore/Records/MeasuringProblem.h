#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The fix the window offers with a measuring problem.
struct MeasuringFix {
    enum class Case { resaveKeys, moveToApplications, openLoginItems, reinstall, measureNow };

    Case fixCase = Case::measureNow;
    std::vector<std::string> accounts; // `resaveKeys`: the keychain accounts to store again

    bool operator==(const MeasuringFix&) const = default;
};

// Why the daily measurement is not doing its job, as the window's banner tells it.
struct MeasuringProblem {
    enum class Kind {
        keychain,            // the background agent cannot read some keychain items
        failed,              // the last run failed
        outsideApplications, // this copy is not the installed one
        backgroundOff,
        notInstalled,
        programMissing, // the agent points at a copy that is gone
        notLoaded,
        offline,
        silent, // the agent has not run since
    };

    Kind kind = Kind::silent;
    // `keychain`: the accounts that could not be read, whether the login keychain was locked, and
    // whether the refusal stops measuring.
    std::vector<std::string> accounts;
    bool locked = false;
    bool blocking = false;
    // `failed`: the reason, when known.
    std::optional<std::string> why;

    std::optional<std::chrono::system_clock::time_point> lastMeasured;
    std::optional<MeasuringFix> fix;

    bool operator==(const MeasuringProblem&) const = default;
};

} // namespace tallisk
