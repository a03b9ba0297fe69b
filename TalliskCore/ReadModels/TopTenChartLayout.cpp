/*
 * Turns the counts and listing changes of a `TopTenDays` into chart positions and texts. The
 * constructor does this once: the columns come first, because the date labels and event marks take
 * their positions from them, and the axis follows from the highest count. `column` and `reading`
 * then answer a hover from the stored values. `place` is separate and static, as it needs the
 * drawn width and a text measure.
 */
#include "ReadModels/TopTenChartLayout.h"

#include "Strings/OverviewScale.h"
#include "Strings/TextHelpers.h"

#include <algorithm>
#include <array>

namespace tallisk {

namespace {

// The steps of the count axis, smallest first: the first that needs at most four intervals wins.
constexpr std::array<std::int64_t, 10> kTopTenTickSteps{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
// Four intervals mean at most five ticks, counting zero. A highest count above 4000 goes past
// this, because the largest step is 1000.
constexpr std::int64_t kTopTenMaxIntervals = 4;
// A label stands this far from its marker, in points.
constexpr double kTopTenLabelGap = 4;

// Whole-number division rounded up, for `a` from 0 and `b` above 0: 7 by 2 is (7 + 1) / 2 = 4.
std::int64_t ceilingOfRatio(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}

struct LabelExtent {
    double from = 0;
    double to = 0;
};

// The comparison is strict: with a padding of 4, a label that ends at 50 still collides with one
// that starts at 54.
bool clearOfLabels(const LabelExtent& candidate, const std::vector<LabelExtent>& placed,
                   double padding)
{
    return std::all_of(placed.begin(), placed.end(), [&](const LabelExtent& other) {
        return candidate.to + padding < other.from || candidate.from - padding > other.to;
    });
}

} // namespace

std::string_view rawValue(TopTenChartLayout::Anchor anchor)
{
    switch (anchor) {
    case TopTenChartLayout::Anchor::leading:
        return "leading";
    case TopTenChartLayout::Anchor::center:
        return "center";
    case TopTenChartLayout::Anchor::trailing:
        return "trailing";
    }
    return "leading";
}

TopTenChartLayout::TopTenChartLayout(const TopTenDays& days, std::int64_t span,
                                     const std::optional<std::string>& country)
    : span(span)
{
    const auto points = days.points(span, country);
    const double n = points.empty() ? 1.0 : double(points.size());
    columns.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& point = points[i];
        // Both edges are worked out from the index, not by adding up widths, so neighbours share
        // exactly the same edge. Of four days, the second runs from 0.25 to 0.5.
        columns.push_back(Column{point.day, double(i) / n, double(i + 1) / n, point.top10,
                                 point.top3, point.gap});
    }

    std::int64_t highest = 0;
    for (const auto& point : points) {
        if (point.top10) highest = std::max(highest, *point.top10);
    }
    // A chart of zeros, or without readings, still gets an axis from 0 to 1.
    if (highest < 2) highest = 1;
    std::int64_t step = kTopTenTickSteps.back();
    // For a highest count of 23, the steps 1, 2 and 5 need 23, 12 and 5 intervals, and 10 needs 3:
    // the axis ends at 30 with ticks at 0, 10, 20 and 30.
    for (const auto candidate : kTopTenTickSteps) {
        if (ceilingOfRatio(highest, candidate) <= kTopTenMaxIntervals) {
            step = candidate;
            break;
        }
    }
    top = std::max(step * ceilingOfRatio(highest, step), step);
    for (std::int64_t tick = 0; tick <= top; tick += step)
        ticks.push_back(tick);

    if (!columns.empty()) {
        dates.push_back({0, Strings::shortDay(columns.front().day), Anchor::leading});
        for (std::size_t i = 1; i < columns.size(); ++i) {
            const auto& column = columns[i];
            if (column.day.day != 1) continue;
            const double middle = (column.x0 + column.x1) * 0.5;
            // A month start close to either end would collide with the end labels.
            if (middle > 0.1 && middle < 0.9)
                dates.push_back({middle, Strings::shortDay(column.day), Anchor::center});
        }
        dates.push_back({1.0, Strings::shortDay(columns.back().day), Anchor::trailing});
    }

    // The map points into `columns`, which must not grow or shrink while it is in use.
    std::map<Day, const Column*> byDay;
    for (const auto& column : columns)
        byDay.emplace(column.day, &column);
    for (const auto& event : days.events(span, country)) {
        const auto found = byDay.find(event.day);
        // An event takes its position from its day's column, so one without a column is left out.
        if (found == byDay.end()) continue;
        const double middle = (found->second->x0 + found->second->x1) * 0.5;
        events.push_back(Event{event.id(), event.day, middle,
                               event.isYours() ? Hue::ink : Hue::graphite, event.label()});
    }

    // Days without a reading are skipped, so the summary compares the first and last days that
    // have one.
    std::vector<std::int64_t> counts;
    for (const auto& point : points) {
        if (point.top10) counts.push_back(*point.top10);
    }
    summary = counts.empty()
                  ? std::string(Strings::OverviewScale::noDayYet())
                  : Strings::OverviewScale::chartSummary(span, counts.front(), counts.back());

    // With a first measurement on the 10th, a chart that starts on the 1st gets the note and one
    // that starts on the 10th does not.
    if (!days.measuredBefore && days.firstMeasured && !points.empty() &&
        points.front().day < *days.firstMeasured)
        since = Strings::OverviewScale::measuredSince(*days.firstMeasured);
}

std::optional<TopTenChartLayout::Column> TopTenChartLayout::column(double x) const
{
    if (columns.empty()) return std::nullopt;
    const auto n = std::int64_t(columns.size());
    const double scaled = x * double(n);
    // Clamped in floating point first: a far-off position must not overflow the integer.
    const auto index = std::int64_t(std::clamp(scaled, 0.0, double(n - 1)));
    return columns[std::size_t(std::clamp<std::int64_t>(index, 0, n - 1))];
}

std::vector<std::string> TopTenChartLayout::reading(const Column& column) const
{
    std::vector<std::string> lines;
    if (column.top10 && column.top3)
        lines.push_back(
            Strings::OverviewScale::dayReading(column.day, *column.top10, *column.top3));
    else if (column.gap)
        lines.push_back(Strings::OverviewScale::dayGap(column.day));
    else
        lines.push_back(Strings::OverviewScale::dayWaiting(column.day));
    for (const auto& event : events) {
        if (event.day == column.day) lines.push_back(event.label);
    }
    return lines;
}

// Events are served in the order given, and each takes the lowest row with room, after its marker
// if possible, else before it. Where space is short the earlier events win: the newest ones, in
// the order `TopTenDays::read` leaves them.
std::map<std::string, TopTenChartLayout::Placement>
TopTenChartLayout::place(const std::vector<Event>& events, double width, std::int64_t rows,
                         double padding, const Measure& measure)
{
    std::map<std::string, Placement> placements;
    if (events.empty() || rows <= 0) return placements;
    std::vector<std::vector<LabelExtent>> placed(static_cast<std::size_t>(rows));
    for (const auto& event : events) {
        const double p = event.x * width;
        const double w = measure(event.label);
        // In a chart 100 points wide, a marker at 90 with a label of 20 would reach 114 after the
        // marker, so the label goes before it, from 66 to 86.
        const LabelExtent after{p + kTopTenLabelGap, p + kTopTenLabelGap + w};
        const LabelExtent before{p - kTopTenLabelGap - w, p - kTopTenLabelGap};
        const auto fits = [width](const LabelExtent& e) { return e.to <= width && e.from >= 0; };
        for (std::int64_t row = 0; row < rows; ++row) {
            auto& taken = placed[std::size_t(row)];
            std::optional<std::pair<LabelExtent, bool>> chosen;
            if (fits(after) && clearOfLabels(after, taken, padding))
                chosen = std::pair{after, true};
            else if (fits(before) && clearOfLabels(before, taken, padding))
                chosen = std::pair{before, false};
            if (!chosen) continue;
            taken.push_back(chosen->first);
            placements[event.id] =
                Placement{row, chosen->second, chosen->first.from, chosen->first.to};
            break;
        }
    }
    return placements;
}

} // namespace tallisk
