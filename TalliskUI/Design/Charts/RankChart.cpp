/*
 * Derives the plotted points, gaps, changes and axis ranges of a rank chart from its fields. Days
 * become times through the same calendar throughout, so points, bands and the x range share one
 * time axis. ranks gathers what the y axis must cover, and ticks calls scale itself, so both agree
 * when given the same ranks.
 */
#include "Charts/RankChart.h"

#include "Records/ListingField.h"
#include "Strings/Status.h"

#include <algorithm>

namespace tallisk {

namespace {

// A gap is a fixed 24 hours, not a calendar day: a day that loses an hour to daylight saving
// still draws a full band.
constexpr std::chrono::seconds kGapLength{86'400};
// Added to the start of the day, so after a morning clock change it reads 11:00 or 13:00.
constexpr std::chrono::seconds kNoon{43'200};
// The explanation of a day without a measurement names no depth; any cap reads the same.
constexpr std::int64_t kGapCap = 250;

struct Span {
    std::int64_t lo;
    std::int64_t hi;
    std::int64_t pad;
};

// No ranks give 1 to 10. A lone rank 7 gives 7 to 11 with a pad of 1, which scale widens to 6 to
// 12.
Span spanOf(const std::vector<std::int64_t>& ranks)
{
    std::int64_t lo = 1;
    std::int64_t hi = 10;
    if (!ranks.empty()) {
        const auto [least, most] = std::minmax_element(ranks.begin(), ranks.end());
        lo = *least;
        hi = *most;
    }
    hi = std::max(hi, lo + 4);
    const std::int64_t pad = std::max<std::int64_t>((hi - lo) / 12, 1);
    return {lo, hi, pad};
}

// A day without a status is not a gap, just as it does not break a run in points.
bool missing(const SeriesPoint& point)
{
    if (!point.status) return false;
    const auto which = point.status->statusCase();
    return which == ObservationStatus::Case::failed || which == ObservationStatus::Case::skipped;
}

} // namespace

std::vector<RankChart::Point> RankChart::points() const
{
    std::vector<Point> out;
    std::int64_t segment = 0;
    bool inRun = false;
    for (const auto& point : series) {
        if (!point.status) continue;
        const auto* measured = point.status->as<ObservationStatus::Measured>();
        if (!measured) {
            inRun = false;
            continue;
        }
        // Measured, failed, measured yields segments 1 and 2; with a day lacking a status in
        // between, both stay in 1.
        if (!inRun) ++segment;
        inRun = true;
        out.push_back({point.day, point.day.startDate(calendar), measured->rank, segment});
    }
    return out;
}

std::vector<std::int64_t> RankChart::ranks() const
{
    std::vector<std::int64_t> out;
    for (const auto& point : points())
        out.push_back(point.rank);
    // Included so that a scale built from this list has room for the provisional point.
    if (provisional) out.push_back(*provisional);
    return out;
}

std::vector<RankChart::Gap> RankChart::gaps() const
{
    std::vector<Gap> out;
    for (const auto& point : series) {
        if (!missing(point)) continue;
        const auto start = point.day.startDate(calendar);
        out.push_back(
            {start, start + kGapLength, Strings::Status::explanation(point.status, kGapCap)});
    }
    return out;
}

std::vector<ChangeEvent> RankChart::drawnChanges() const
{
    std::vector<ChangeEvent> out;
    for (const auto& change : changes) {
        // Only the lower end is cut; an empty series keeps changes of any date.
        if (!series.empty() && change.day < series.front().day) continue;
        if (isMetric(change.field)) continue;
        out.push_back(change);
    }
    return out;
}

std::pair<RankChart::Clock::time_point, RankChart::Clock::time_point>
RankChart::xDomain(Clock::time_point now) const
{
    if (series.empty()) return {now, now};
    // Ends where a gap band on the last day would end.
    return {series.front().day.startDate(calendar),
            series.back().day.startDate(calendar) + kGapLength};
}

std::optional<RankChart::Clock::time_point> RankChart::provisionalDate() const
{
    if (!provisional || series.empty()) return std::nullopt;
    return series.back().day.startDate(calendar) + kNoon;
}

std::pair<std::int64_t, std::int64_t> RankChart::scale(const std::vector<std::int64_t>& ranks)
{
    const Span span = spanOf(ranks);
    return {std::max<std::int64_t>(1, span.lo - span.pad), span.hi + span.pad};
}

// Ranks 3 to 40 scale to 1 to 43; that span of 42 takes a step of 10 and gives 1, 10, 20, 30, 40.
std::vector<std::int64_t> RankChart::ticks(const std::vector<std::int64_t>& ranks)
{
    const auto [top, bottom] = scale(ranks);
    const std::int64_t span = bottom - top;
    std::int64_t step = 100;
    if (span <= 10)
        step = 2;
    else if (span < 26)
        step = 5;
    else if (span < 61)
        step = 10;
    else if (span < 121)
        step = 20;
    else if (span < 251)
        step = 50;
    std::vector<std::int64_t> out{top};
    // Starts at the first multiple above the top, so the top is not listed twice.
    for (std::int64_t tick = (top / step + 1) * step; tick <= bottom; tick += step)
        out.push_back(tick);
    return out;
}

} // namespace tallisk
