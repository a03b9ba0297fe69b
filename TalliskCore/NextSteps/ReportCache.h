#pragma once

#include "NextSteps/NextStep.h"
#include "Records/DataMark.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace tallisk {

class TalliskDatabase;

namespace NextSteps {

// One own app's share of the report: what the computation builds from that app's data alone.
struct AppPart {
    std::vector<NextStep> steps; // the rules' steps in the order they give them, not yet sorted
    std::optional<BetterKeywords::Week> scan;
    std::set<Day> measured; // the days of the window with one of the app's final readings
    bool olderMeasurements = false;
    bool operator==(const AppPart&) const = default;
};

// What one computation leaves for the next: each own app's part with the data it rests on, so
// that the next computation redoes only the apps whose data moved. Used by one computation at a
// time, always with the same hooks.
struct ReportCache {
    // What every part rests on. A part is reused only while all of it stands, but for the
    // observations, whose rows added since are matched against the apps each part reads.
    struct Basis {
        const TalliskDatabase* db = nullptr;
        Day today;
        SplitDataMark mark; // read before anything else of the computation
        std::vector<TrackedApp> apps;
        std::vector<TrackingRow> trackings;
        std::set<std::int64_t> waiting; // phrases waiting for local words
        std::set<std::int64_t> unreleased;
        bool operator==(const Basis&) const = default;
    };
    struct Kept {
        std::set<std::int64_t> readings; // the apps whose readings the part reads
        AppPart part;
        bool operator==(const Kept&) const = default;
    };

    std::optional<Basis> basis;
    std::map<std::int64_t, Kept> apps; // by own app id
    // The apps whose part the latest computation made afresh.
    std::set<std::int64_t> computed;
};

} // namespace NextSteps

} // namespace tallisk
