/*
 * Works out the texts and unit-square geometry of a rating chart in a single pass of the
 * constructor. The order matters: the app's and the competitor's ratings together fix low and
 * high, and only then can readings become points, since each y is divided by that range. Both
 * lines share this range and the chart's first day, so they can be compared directly. The bars
 * have a scale of their own, set by the week with the most new ratings.
 */
#include "ReadModels/RatingChartLayout.h"

#include "Strings/OverviewScale.h"
#include "Strings/Ratings.h"
#include "Strings/TextHelpers.h"

#include <date/date.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tallisk {

namespace {

// Calendar days make the subtraction in days() right across month ends and leap years.
date::sys_days ratingCivilDays(Day day)
{
    return date::sys_days{date::year{static_cast<int>(day.year)} / static_cast<int>(day.month) /
                          static_cast<int>(day.day)};
}

std::string ratingFigureText(const RatingReading& reading)
{
    return Strings::decimal(reading.rating, reading.exact ? 2 : 1);
}

} // namespace

std::int64_t RatingChartLayout::days(Day from, Day to)
{
    return (ratingCivilDays(to) - ratingCivilDays(from)).count();
}

RatingChartLayout::RatingChartLayout(const RatingChart& chart)
{
    const RatingReading* latest = chart.latest();
    assert(latest != nullptr);
    // Where assert is compiled out, a chart without readings leaves value empty instead of
    // dereferencing null.
    if (latest) value = ratingFigureText(*latest);

    if (chart.change) {
        // RatingHistory::between subtracts already rounded figures, so two that look the same give
        // exactly 0 and the comparison below is reliable.
        const double change = chart.change->rating;
        move = Move{Strings::OverviewScale::ratingMove(change, chart.change->digits),
                    change > 0    ? Hue::gain
                    : change == 0 ? Hue::graphite
                                  : Hue::loss};
    }
    if (chart.competitor && !chart.competitor->readings.empty()) {
        competitorLegend = Strings::OverviewScale::competitorRating(
            chart.competitor->app.displayName(),
            ratingFigureText(chart.competitor->readings.back()));
    }
    if (chart.keptSince) keptSince = Strings::OverviewScale::keptSince(*chart.keptSince);
    place = Strings::OverviewScale::ratingIn(chart.country);

    std::vector<double> ratings;
    for (const auto& reading : chart.readings)
        ratings.push_back(reading.rating);
    if (chart.competitor) {
        for (const auto& reading : chart.competitor->readings)
            ratings.push_back(reading.rating);
    }
    // This window stands only when there are no ratings at all.
    double lo = 4.0;
    double hi = 5.0;
    if (!ratings.empty()) {
        const auto [smallest, largest] = std::minmax_element(ratings.begin(), ratings.end());
        // Rounds outward to whole tenths: ratings from 4.43 to 4.71 give 4.4 to 4.8.
        lo = std::floor(*smallest * 10) / 10;
        hi = std::ceil(*largest * 10) / 10;
    }
    // A flat rating still gets a window of two tenths around it, so the line sits mid-plot.
    if (hi - lo < 0.2) {
        // A flat 4.5 becomes 4.4 to 4.6.
        lo = std::floor((((lo + hi) * 0.5) - 0.1) * 10) / 10;
        hi = lo + 0.2;
    }
    low = std::max(lo, 0.0);
    // A flat 5.0 comes here as 4.9 to 5.1 and is cut to 4.9 to 5.0, so the range that divides each
    // y does not shrink to zero.
    high = std::min(std::max(hi, low + 0.1), 5.0);
    lowLabel = Strings::decimal(low, 1);
    highLabel = Strings::decimal(high, 1);

    const auto segments = [&](const std::vector<RatingReading>& readings) {
        std::vector<std::vector<Point>> result;
        const RatingReading* previous = nullptr;
        for (const auto& reading : readings) {
            // The half puts a point in the middle of its day: the first day lies at 0.5 / 84, the
            // last at 83.5 / 84.
            const Point point{(double(days(chart.first, reading.day)) + 0.5) / double(kDays),
                              (reading.rating - low) / (high - low)};
            // The first reading opens a segment too, so back() below has one to add to. Readings 4
            // days apart are joined, 5 days apart are not.
            if (!previous || days(previous->day, reading.day) > kBridgedDays) result.emplace_back();
            result.back().push_back(point);
            previous = &reading;
        }
        return result;
    };
    line = segments(chart.readings);
    if (chart.competitor) competitor = segments(chart.competitor->readings);

    std::int64_t most = 0;
    for (const auto& week : chart.weeks)
        most = std::max(most, week.added.value_or(0));
    const double n = double(chart.weeks.size());
    for (std::size_t i = 0; i < chart.weeks.size(); ++i) {
        const auto& week = chart.weeks[i];
        // A skipped week still uses up its index, so the other bars keep their places.
        if (!week.added) continue;
        // Each bar fills the middle 60% of its slot; with 12 weeks the first runs from 0.2 / 12 to
        // 0.8 / 12. When no week gained ratings, the height is 0 rather than 0 / 0.
        bars.push_back(Bar{(double(i) + 0.2) / n, (double(i) + 0.8) / n,
                           most > 0 ? double(*week.added) / double(most) : 0.0,
                           Strings::OverviewScale::weekBar(*week.added, week.first)});
    }

    summary = Strings::OverviewScale::ratingSummary(value, chart.country);
}

} // namespace tallisk
