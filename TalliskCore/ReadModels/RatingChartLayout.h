#pragma once

#include "ReadModels/RatingChart.h"
#include "Records/Day.h"
#include "Records/Hue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The figure texts and geometry of the overview's twelve-week rating chart, worked out from the
// read model alone so that the drawing only scales it: a vertical range fitted to the ratings, the
// app's and the competitor's daily ratings as line segments in the unit square, and one bar per
// week for the new ratings.
struct RatingChartLayout {
    // x over the 84 days of the chart (0 the start of its first day, 1 the end of its last), y
    // from `low` (0) to `high` (1).
    struct Point {
        double x = 0;
        double y = 0;

        bool operator==(const Point&) const = default;
    };

    struct Bar {
        double x0 = 0;
        double x1 = 0;
        double height = 0; // relative to the week with the most new ratings
        std::string help;

        bool operator==(const Bar&) const = default;
    };

    struct Move {
        std::string text;
        Hue hue = Hue::graphite;

        bool operator==(const Move&) const = default;
    };

    // The days the x axis spans.
    static constexpr std::int64_t kDays = 84;
    // A gap between readings of up to this many days is bridged by the line; a longer one breaks
    // it.
    static constexpr std::int64_t kBridgedDays = 4;

    std::string value;
    std::optional<Move> move;
    std::optional<std::string> competitorLegend;
    std::optional<std::string> keptSince;
    std::string place;
    double low = 0;
    double high = 0;
    std::string lowLabel;
    std::string highLabel;
    std::vector<std::vector<Point>> line; // segments, oldest first
    std::vector<std::vector<Point>> competitor;
    std::vector<Bar> bars;
    std::string summary;

    // The chart must hold at least one reading of the app.
    explicit RatingChartLayout(const RatingChart& chart);

    // Whole days from `from` to `to`, negative when `to` is earlier.
    static std::int64_t days(Day from, Day to);

    bool operator==(const RatingChartLayout&) const = default;
};

} // namespace tallisk
