#include "ReadModels/OverviewTrends.h"

#include "Competitors/AppCompetitors.h"
#include "Storage/StorageError.h"

namespace tallisk {

OverviewTrends OverviewTrends::read(const TalliskDatabase& database, const TrackedApp& app,
                                    Day today)
{
    if (!app.id) throw StorageError::corrupt("app without id");
    // Both panels draw the same competitors: their relations are built once.
    const auto competitors = AppCompetitors::of(app, database, today);
    auto days = TopTenDays::read(database, app, today, competitors);
    auto rating = RatingChart::read(database, app, today, competitors);
    return OverviewTrends{*app.id, std::move(days), std::move(rating)};
}

} // namespace tallisk
