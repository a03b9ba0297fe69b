#include "ReadModels/CategoryChartLayout.h"

#include "Strings/Charts.h"
#include "Strings/OverviewScale.h"
#include "Strings/Text.h"

#include <algorithm>

namespace tallisk {

namespace {

// The scale keeps a margin of at least two places around the measured ranks, never goes above
// rank 1, and spans at least five places.
constexpr std::int64_t kLeastMargin = 2;
constexpr std::int64_t kLeastSpan = 5;

std::optional<std::int64_t> measuredRank(const SeriesPoint& point)
{
    if (!point.status) return std::nullopt;
    const auto* measured = point.status->as<ObservationStatus::Measured>();
    return measured ? std::optional(measured->rank) : std::nullopt;
}

// A day the chart should have been read and was not: nothing read, a failed or a skipped reading.
// Not ranked, corrected and suspect days were read; they only break the line.
bool unread(const SeriesPoint& point)
{
    if (!point.status) return true;
    const auto statusCase = point.status->statusCase();
    return statusCase == ObservationStatus::Case::failed ||
           statusCase == ObservationStatus::Case::skipped;
}

CategoryChartLayout::Move placesMove(std::int64_t change)
{
    const Hue hue = change > 0 ? Hue::gain : change < 0 ? Hue::loss : Hue::graphite;
    return {Strings::OverviewScale::placesMove(change), hue};
}

} // namespace

CategoryChartLayout::CategoryChartLayout(const ChartLine& chart, std::string_view category)
    : title(Strings::OverviewScale::chartTitle(category, Strings::Charts::chart(chart.chart))),
      scope(Strings::OverviewScale::chartScope(chart.country, CategoryCharts::days)),
      rank(chart.rank)
{
    if (chart.change) move = placesMove(*chart.change);

    std::vector<std::int64_t> ranks;
    for (const SeriesPoint& point : chart.trace)
        if (const auto measured = measuredRank(point)) ranks.push_back(*measured);
    const auto [lowest, highest] = std::minmax_element(ranks.begin(), ranks.end());
    const std::int64_t lo = ranks.empty() ? 1 : *lowest;
    const std::int64_t hi = ranks.empty() ? 10 : *highest;
    const std::int64_t pad = std::max((hi - lo) / 6, kLeastMargin);
    best = std::max<std::int64_t>(lo - pad, 1);
    worst = std::max(hi + pad, best + kLeastSpan);

    const double n = chart.trace.empty() ? 1.0 : double(chart.trace.size());
    const auto firstRead =
        std::find_if(chart.trace.begin(), chart.trace.end(),
                     [](const SeriesPoint& point) { return point.status.has_value(); }) -
        chart.trace.begin();
    bool open = false;
    for (std::size_t i = 0; i < chart.trace.size(); ++i) {
        const SeriesPoint& point = chart.trace[i];
        const double left = double(i) / n;
        const double right = double(i + 1) / n;
        if (const auto measured = measuredRank(point)) {
            const Point at{(left + right) * 0.5, double(*measured - best) / double(worst - best)};
            if (open)
                line.back().push_back(at);
            else
                line.push_back({at});
            open = true;
            continue;
        }
        open = false;
        // Days up to the first reading are before the chart was read at all: not hatched.
        if (std::ptrdiff_t(i) > firstRead && unread(point)) gaps.emplace_back(left, right);
    }

    summary = ranks.empty()
                  ? title
                  : Strings::OverviewScale::chartSummary(title, Strings::digits(ranks.front()),
                                                         Strings::digits(ranks.back()));
}

} // namespace tallisk
