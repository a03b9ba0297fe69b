#pragma once

#include <array>
#include <optional>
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

inline constexpr std::array kAllSideSources{SideSource::listingsAppStore,
                                            SideSource::listingsGooglePlay, SideSource::crossCheck};

// "listings:ios", "listings:android", "crosscheck": the subject of its alerts and the key of its
// failing streak.
constexpr std::string_view rawValue(SideSource source)
{
    switch (source) {
    case SideSource::listingsAppStore:
        return "listings:ios";
    case SideSource::listingsGooglePlay:
        return "listings:android";
    case SideSource::crossCheck:
        return "crosscheck";
    }
    return "crosscheck";
}

// Exact match of a raw value; none for anything else.
constexpr std::optional<SideSource> sideSourceFromRaw(std::string_view raw)
{
    for (const auto source : kAllSideSources)
        if (rawValue(source) == raw) return source;
    return std::nullopt;
}

} // namespace tallisk
