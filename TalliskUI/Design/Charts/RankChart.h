#pragma once

#include "ReadModels/History.h"
#include "Records/Calendar.h"
#include "Records/ChangeEvent.h"
#include "Records/Day.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The rank history of one phrase for the user's app, as the keyword page's chart draws it: the
// measured days in runs of consecutive measurements, the days without a measurement, the
// listing changes worth a rule and the rank scale. A plain value: every derived list is worked
// out afresh from the fields each time it is asked for.
struct RankChart {
    using Clock = std::chrono::system_clock;

    // One plotted day.
    struct Point {
        Day id;
        Clock::time_point date; // the start of the day in the chart's calendar
        std::int64_t rank = 0;
        std::int64_t segment = 0; // the run of consecutive measured days, from 1
        bool operator==(const Point&) const = default;
    };

    // A day without a measurement, a fixed 24 hours wide, with why.
    struct Gap {
        Clock::time_point start;
        Clock::time_point end;
        std::string label;
        bool operator==(const Gap&) const = default;
    };

    std::vector<SeriesPoint> series; // ascending days
    std::vector<ChangeEvent> changes;
    Calendar calendar = Calendar::utc();
    // The rank measured so far on a day whose measuring is not finished.
    std::optional<std::int64_t> provisional;

    // A day without a status neither adds a point nor breaks a run; any status other than a
    // measured rank ends the run.
    std::vector<Point> points() const;
    // The ranks of `points`, then `provisional` when there is one.
    std::vector<std::int64_t> ranks() const;
    // One per failed or skipped day.
    std::vector<Gap> gaps() const;
    // The changes dated on or after the first day shown whose field is not a metric one.
    std::vector<ChangeEvent> drawnChanges() const;
    // From the start of the first day to the end of the last; both `now` for an empty series.
    std::pair<Clock::time_point, Clock::time_point> xDomain(Clock::time_point now) const;
    // Where the provisional point stands: noon of the last day. None without a provisional rank
    // or without days.
    std::optional<Clock::time_point> provisionalDate() const;

    // The rank range the y axis shows, best rank first: {top, bottom}, both positive. A little
    // room is kept around the ranks, and at least five ranks are shown.
    static std::pair<std::int64_t, std::int64_t> scale(const std::vector<std::int64_t>& ranks);
    // The ranks that carry a tick, top first: the top of the scale, then every multiple of a step
    // that suits the span, down to the bottom.
    static std::vector<std::int64_t> ticks(const std::vector<std::int64_t>& ranks);
};

} // namespace tallisk
