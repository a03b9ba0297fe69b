/*
 * Loads the trackings and finals that several read models share for one app and day. `read` first
 * asks `historyStart` how far back the finals must go, then fetches both lists inside a single
 * database read.
 */
#include "ReadModels/DayReads.h"

#include "ReadModels/Today.h"
#include "ReadModels/Watchlist.h"
#include "Records/Experiment.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>

namespace tallisk {

Day DayReads::historyStart(const TalliskDatabase& database, const TrackedApp& app, Day today)
{
    // `read` relies on this check as well: it calls this method before it dereferences the app's
    // id.
    if (!app.id) throw StorageError::corrupt("app without id");
    // The traces reach furthest back, unless an experiment's days before its change reach
    // further.
    const Day traceStart = today.adding(-(ReadModels::kTraceDays - 1));
    // The earlier of two days is the longer history, hence `min` here and below.
    Day start = std::min(traceStart, today.adding(-(ReadModels::kMoveWindow + 8)));
    const Day oldestExperiment = today.adding(-Watchlist::kExperimentDays);
    const auto experiments = database.experiments(*app.id);
    // One experiment opened on the oldest day or later is enough to widen the span.
    if (std::any_of(experiments.begin(), experiments.end(),
                    [&](const Experiment& e) { return e.openedOn >= oldestExperiment; })) {
        start = std::min(start, today.adding(-Watchlist::kExperimentHistoryDays));
    }
    return start;
}

DayReads DayReads::read(const TalliskDatabase& database, const TrackedApp& app, Day today)
{
    const Day from = historyStart(database, app, today);
    return database.read([&](Connection& c) {
        return DayReads{TalliskDatabase::trackings(c), from, History(c, *app.id, from, today)};
    });
}

} // namespace tallisk
