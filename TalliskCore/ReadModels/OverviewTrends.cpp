/*
 * Reads the two parts of a trend panel one after the other, over one and the same set of
 * competitors. The shorter overload builds that set and passes it to the longer one, which a
 * caller that already holds the set can use directly.
 */
#include "ReadModels/OverviewTrends.h"

#include "Competitors/AppCompetitors.h"
#include "Storage/StorageError.h"

namespace tallisk {

OverviewTrends OverviewTrends::read(const TalliskDatabase& database, const TrackedApp& app,
                                    Day today)
{
    if (!app.id) throw StorageError::corrupt("app without id");
    // Both panels draw the same competitors: their relations are built once.
    return read(database, app, today, AppCompetitors::of(app, database, today));
}

OverviewTrends OverviewTrends::read(const TalliskDatabase& database, const TrackedApp& app,
                                    Day today, const std::set<std::int64_t>& competitors,
                                    const std::vector<TrackingRow>* trackings)
{
    // Repeated because this overload can be entered directly; the dereference of the id below
    // relies on it.
    if (!app.id) throw StorageError::corrupt("app without id");
    auto days = TopTenDays::read(database, app, today, competitors, trackings);
    auto rating = RatingChart::read(database, app, today, competitors);
    return OverviewTrends{*app.id, std::move(days), std::move(rating)};
}

} // namespace tallisk
