#pragma once

#include "ReadModels/RatingChart.h"
#include "ReadModels/TopTenDays.h"

#include <cstdint>
#include <optional>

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

    bool operator==(const OverviewTrends&) const = default;
};

} // namespace tallisk
