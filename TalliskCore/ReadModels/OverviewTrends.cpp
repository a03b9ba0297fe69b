#include "ReadModels/OverviewTrends.h"

#include "Storage/StorageError.h"

namespace tallisk {

OverviewTrends OverviewTrends::read(const TalliskDatabase& database, const TrackedApp& app,
                                    Day today)
{
    if (!app.id) throw StorageError::corrupt("app without id");
    auto days = TopTenDays::read(database, app, today);
    auto rating = RatingChart::read(database, app, today);
    return OverviewTrends{*app.id, std::move(days), std::move(rating)};
}

} // namespace tallisk
