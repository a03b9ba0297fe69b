#pragma once

#include "ReadModels/TopTenDays.h"
#include "Records/Day.h"
#include "Records/Hue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The geometry and words of the chart of keywords in the top ten each day, worked out from the
// read model alone so that the drawing only scales it: day columns across the unit width, the
// count axis, the date labels, the listing-change marks, the summary and the "measured since"
// note. Horizontal positions are fractions of the plot's width (0 left, 1 right); only `place`
// works in points, since label widths are only known there.
struct TopTenChartLayout {
    struct Column {
        Day day;
        double x0 = 0;
        double x1 = 0;
        std::optional<std::int64_t> top10; // none when the day has no reading
        std::optional<std::int64_t> top3;
        bool gap = false; // missed, as opposed to not measured yet

        bool operator==(const Column&) const = default;
    };

    // Which side of a date label sits on its anchor point.
    enum class Anchor { leading, center, trailing };

    struct DateLabel {
        double x = 0;
        std::string text;
        Anchor anchor = Anchor::leading;

        bool operator==(const DateLabel&) const = default;
    };

    struct Event {
        std::string id;
        Day day;
        double x = 0; // the middle of the event's day column
        Hue hue = Hue::ink;
        std::string label;

        bool operator==(const Event&) const = default;
    };

    // Where one event's label goes: a row from 0, after the marker (`leading`) or before it, and
    // its horizontal extent in points.
    struct Placement {
        std::int64_t row = 0;
        bool leading = true;
        double from = 0;
        double to = 0;

        bool operator==(const Placement&) const = default;
    };

    using Measure = std::function<double(std::string_view)>;

    std::int64_t span = 0;
    std::vector<Column> columns; // oldest first, touching, filling the unit width
    std::int64_t top = 1;        // the count at the top of the axis, at least 1
    std::vector<std::int64_t> ticks;
    std::vector<DateLabel> dates;
    std::vector<Event> events;
    std::string summary;
    std::optional<std::string> since;

    // The layout of the last `span` days; all countries when `country` is none.
    TopTenChartLayout(const TopTenDays& days, std::int64_t span,
                      const std::optional<std::string>& country);

    // The column under the unit position `x`, clamped to the first and last; none without columns.
    std::optional<Column> column(double x) const;
    // The hover callout's lines: the day's reading, then the labels of that day's events.
    std::vector<std::string> reading(const Column& column) const;
    // Labels laid out in `rows` rows of a chart `width` points wide so that none comes within
    // `padding` of another in its row, keyed by event id. A label that finds no room is left out.
    static std::map<std::string, Placement> place(const std::vector<Event>& events, double width,
                                                  std::int64_t rows, double padding,
                                                  const Measure& measure);

    bool operator==(const TopTenChartLayout&) const = default;
};

// "leading", "center", "trailing".
std::string_view rawValue(TopTenChartLayout::Anchor anchor);

} // namespace tallisk
