#pragma once

#include "Records/Day.h"
#include "Records/RankObservation.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tallisk {

class Connection;
class TalliskDatabase;

// One day of a trace: the day's final outcome, whatever it was, or none when the day has none.
struct SeriesPoint {
    Day day;
    std::optional<ObservationStatus> status;

    bool operator==(const SeriesPoint&) const = default;
};

// The day's final readings (sample -1) of one app over a span of days, by phrase and day: what
// every page compares days with. Only a measured final counts as a reading; the other outcomes
// are kept but never returned by the lookups. A plain value, built for one request.
struct History {
    std::map<std::int64_t, std::map<Day, RankObservation>> finals;

    History() = default;
    // Files the finals under their phrase and day; of two for one phrase and day the later wins.
    explicit History(std::vector<RankObservation> observations);
    // One read of the app's finals from `from` through `to`. Throws what the database throws.
    History(const TalliskDatabase& database, std::int64_t appID, Day from, Day to);
    History(Connection& c, std::int64_t appID, Day from, Day to);

    // The current reading: today's final when measured, else yesterday's when measured, never
    // an older one.
    std::optional<RankObservation> latestObservation(std::int64_t phraseID, Day today) const;
    // The current reading's day and rank.
    std::optional<std::pair<Day, std::int64_t>> latest(std::int64_t phraseID, Day today) const;
    // The measured reading about `window` days before `before`: the target day, then one day
    // either side, then two, always strictly before `before`.
    std::optional<RankObservation> baseObservation(std::int64_t phraseID, Day before,
                                                   std::int64_t window) const;
    // Every final of the days `from` through `to` the history holds, whatever its outcome, by
    // phrase and then day.
    std::vector<RankObservation> between(Day from, Day to) const;
    // Whether two measured readings' sample ranges share a rank: such readings count as no move.
    static bool overlaps(const RankObservation& a, const RankObservation& b);

    bool operator==(const History&) const = default;

private:
    const RankObservation* measuredOn(std::int64_t phraseID, Day day) const;
};

} // namespace tallisk
