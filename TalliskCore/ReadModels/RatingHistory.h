#pragma once

#include "ReadModels/History.h"
#include "Records/Day.h"
#include "Records/RatingChange.h"
#include "Records/RatingReading.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class Connection;
class TalliskDatabase;

// The rating of one app in its main country: the fresh country with the most ratings.
struct RatingTrend {
    std::string country; // lower case, as stored
    // The country's readings from 31 days before the latest through the latest, oldest first;
    // never empty.
    std::vector<RatingReading> readings;
    std::optional<RatingChange> week;
    std::optional<RatingChange> month;

    const RatingReading& latest() const { return readings.back(); }
    // One point per day of the last 28 days (fewer when the readings start later): the rating as a
    // rank-like value, 0 for 5 stars and 400 for 1, so that higher is better as on rank charts.
    std::vector<SeriesPoint> trace() const;

    bool operator==(const RatingTrend&) const = default;
};

namespace RatingHistory {

inline constexpr std::int64_t week = 7;
inline constexpr std::int64_t month = 28;

// Every app's trend, from one read of the last 38 days of all apps; an app without readings in
// them has none. Throws what the database throws.
std::map<std::int64_t, RatingTrend> trends(const TalliskDatabase& database, Day today);
std::map<std::int64_t, RatingTrend> trends(Connection& c, Day today);
// The trend of one app's readings by country (each list oldest first); none without readings.
std::optional<RatingTrend>
trend(const std::map<std::string, std::vector<RatingReading>>& byCountry);
// The move to `to` from the latest reading of `series` (oldest first) that lies `days` days
// before it, or up to 3 days earlier; none when no reading lies there.
std::optional<RatingChange> change(const std::vector<RatingReading>& series,
                                   const RatingReading& to, std::int64_t days);
// The move between two readings by the rules of `change`, whatever the days between them.
RatingChange between(const RatingReading& earlier, const RatingReading& later);

} // namespace RatingHistory

} // namespace tallisk
