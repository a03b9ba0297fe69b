#pragma once

#include "ReadModels/RatingHistory.h"
#include "Records/Day.h"
#include "Records/RatingReading.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// The overview's rating panel of one app: its average rating in its main country day by day over
// the last 12 weeks, the new ratings of each week, the competitor with the most ratings there and
// the move over the period.
struct RatingChart {
    static constexpr std::int64_t weekCount = 12;

    struct Week {
        Day first;
        Day last; // first + 6 days
        // The ratings gained over the week: its last counted reading against the last counted one
        // of the week before. None when either is missing or the count went down.
        std::optional<std::int64_t> added;

        bool operator==(const Week&) const = default;
    };

    struct Competitor {
        TrackedApp app;
        std::vector<RatingReading> readings; // in the chart's country and days; never empty

        bool operator==(const Competitor&) const = default;
    };

    std::int64_t appID = 0;
    std::string country;
    Day first; // 83 days before `today`: 84 days, 12 weeks
    Day today;
    std::vector<RatingReading> readings; // the app's, from `first` through `today`; never empty
    std::vector<Week> weeks;             // `weekCount` of them, the last ending on `today`
    std::optional<Competitor> competitor;
    // The first day of the app's history in the country, when it began after `first`.
    std::optional<Day> keptSince;
    // From the first to the last reading of `readings`, when they lie on different days.
    std::optional<RatingChange> change;

    const RatingReading* latest() const { return readings.empty() ? nullptr : &readings.back(); }

    // The chart of the app, or none when it has no id, no rating trend, or no reading in its
    // country within the 12 weeks. The app's history is one read; each competitor's is bounded by
    // the chart's days. Throws what the database throws.
    static std::optional<RatingChart> read(const TalliskDatabase& database, const TrackedApp& app,
                                           Day today);
    // The same with the app's competitors (AppCompetitors::of) already built for the page.
    static std::optional<RatingChart> read(const TalliskDatabase& database, const TrackedApp& app,
                                           Day today, const std::set<std::int64_t>& competitors);

    bool operator==(const RatingChart&) const = default;
};

} // namespace tallisk
