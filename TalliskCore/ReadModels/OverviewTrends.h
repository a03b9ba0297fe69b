#pragma once

#include "ReadModels/RatingChart.h"
#include "ReadModels/TopTenDays.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace tallisk {

// The overview's trend panel of one app: its top-ten days and its rating chart, read once per load
// of the page.
struct OverviewTrends {
    std::int64_t appID = 0;
    TopTenDays days;
    std::optional<RatingChart> rating;

    // Throws StorageError corrupt for an app without id, before any read, and what the database
    // throws: no half-built trends.
    static OverviewTrends read(const TalliskDatabase& database, const TrackedApp& app, Day today);
    // The same with the app's competitors (AppCompetitors::of) already built for the page, and
    // when given every tracking, read already for it.
    static OverviewTrends read(const TalliskDatabase& database, const TrackedApp& app, Day today,
                               const std::set<std::int64_t>& competitors,
                               const std::vector<TrackingRow>* trackings = nullptr);

    bool operator==(const OverviewTrends&) const = default;
};

} // namespace tallisk
