#pragma once

#include "Records/Concept.h"
#include "Records/Day.h"
#include "Records/Phrase.h"
#include "Records/TrackedApp.h"

#include <cstddef>
#include <cstdint>

namespace tallisk {

// An app measured on a phrase from its first day on.
struct Tracking {
    std::int64_t appID = 0;
    std::int64_t phraseID = 0;
    Day since;

    bool operator==(const Tracking&) const = default;
};

// A tracking with the app, phrase and concept it joins: the unit of work of the daily run.
struct TrackingRow {
    TrackedApp app;
    Phrase phrase;
    Concept concept_; // "concept" is a C++ keyword
    Day since;

    bool operator==(const TrackingRow&) const = default;
};

} // namespace tallisk

template <> struct std::hash<tallisk::TrackingRow> {
    std::size_t operator()(const tallisk::TrackingRow& row) const noexcept;
};
