#pragma once

#include "ReadModels/History.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <vector>

namespace tallisk {

class TalliskDatabase;

// What the day page's read models share within one load, read once in one snapshot and handed to
// each of them: every tracking, and the app's finals over the longest span any of them looks at
// (the today page's traces, or an open experiment's days before its change). Each reader looks up
// only days of its own span, so the wider history gives the figures its own read would.
struct DayReads {
    std::vector<TrackingRow> trackings; // every tracking, as TalliskDatabase::trackings orders them
    Day from;                           // the first day of `history`
    History history;                    // the app's finals from `from` through the day

    // The first day of the app's finals the today page looks at on `today`.
    static Day historyStart(const TalliskDatabase& database, const TrackedApp& app, Day today);
    // Throws StorageError "app without id" for an unsaved app, and what the database throws.
    static DayReads read(const TalliskDatabase& database, const TrackedApp& app, Day today);
};

} // namespace tallisk
