#pragma once

#include "ReadModels/CategoryCharts.h"
#include "Records/Hue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {

// The texts and geometry of the category charts card's featured chart, worked out from one chart
// line so that the drawing only scales it: the header's title and scope, the rank and the week's
// move, a rank scale fitted to the measured days, the trace as segments in the unit square and the
// day slots to hatch. x runs from the oldest day (0) to the newest (1); y from `best` (0, top) to
// `worst` (1, bottom), so a better rank is drawn higher.
struct CategoryChartLayout {
    struct Point {
        double x = 0;
        double y = 0;

        bool operator==(const Point&) const = default;
    };

    struct Move {
        std::string text;
        Hue hue = Hue::graphite;

        bool operator==(const Move&) const = default;
    };

    // A day slot to hatch, from its left edge to its right edge in unit x.
    using Gap = std::pair<double, double>;

    std::string title;
    std::string scope;
    std::optional<std::int64_t> rank;
    std::optional<Move> move;
    std::int64_t best = 1;
    std::int64_t worst = 12;              // always at least best + 5
    std::vector<std::vector<Point>> line; // runs of consecutive measured days, oldest first
    std::vector<Gap> gaps;
    std::string summary;

    // `category`: the category's name as the card writes it. Reads nothing but its arguments and
    // the text catalogue.
    CategoryChartLayout(const ChartLine& line, std::string_view category);

    bool operator==(const CategoryChartLayout&) const = default;
};

} // namespace tallisk
