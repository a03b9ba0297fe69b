#pragma once

namespace tallisk {

// The phases of a measurement run that can fail apart from the rank samples.
enum class RunPhase {
    closing, // writing the results of past days
    listings,
    checks,
    names, // saving the names of the day's top 10
};

// The side sources of a run that can fail for days while ranks are still measured.
enum class SideSource {
    listingsAppStore,
    listingsGooglePlay,
    crossCheck, // the App Store's web search, which cross-checks its ranks
};

} // namespace tallisk
