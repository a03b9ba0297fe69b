#pragma once

#include <array>
#include <string_view>

namespace tallisk {

// The phases of a measurement run that can fail apart from the rank samples.
enum class RunPhase {
    closing, // writing the results of past days
    listings,
    checks,
    names, // saving the names of the day's top 10
};

inline constexpr std::array kAllRunPhases{RunPhase::closing, RunPhase::listings, RunPhase::checks,
                                          RunPhase::names};

// The phase's name in log lines and as the subject of its alert.
constexpr std::string_view rawValue(RunPhase phase)
{
    switch (phase) {
    case RunPhase::closing:
        return "closing";
    case RunPhase::listings:
        return "listings";
    case RunPhase::checks:
        return "checks";
    case RunPhase::names:
        return "names";
    }
    return "closing";
}

// The side sources of a run that can fail for days while ranks are still measured.
enum class SideSource {
    listingsAppStore,
    listingsGooglePlay,
    crossCheck, // the App Store's web search, which cross-checks its ranks
};

} // namespace tallisk
