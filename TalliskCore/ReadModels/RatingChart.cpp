#include "ReadModels/RatingChart.h"

#include "Competitors/AppCompetitors.h"
#include "Storage/TalliskDatabase.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tallisk {

namespace {

constexpr std::int64_t kDaysBeforeToday = RatingChart::weekCount * 7 - 1;
// The chart reads a week before its first day: the first week's added count starts there. The
// country's choice needs no more: a country chosen for a chart has a reading in the last days
// before the freshest one, and a freshest reading before the chart's first day draws no chart.
constexpr std::int64_t kDaysReadBeforeChart = 7;

void sortByDay(std::vector<RatingReading>& readings)
{
    std::stable_sort(readings.begin(), readings.end(),
                     [](const RatingReading& a, const RatingReading& b) { return a.day < b.day; });
}

// The last counted reading of `series` (oldest first) from `from` through `to`.
const RatingReading* lastCounted(const std::vector<RatingReading>& series, Day from, Day to)
{
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        if (it->day >= from && it->day <= to && it->count) return &*it;
    }
    return nullptr;
}

std::vector<RatingChart::Week> weeksOf(const std::vector<RatingReading>& series, Day first)
{
    std::vector<RatingChart::Week> weeks;
    for (std::int64_t j = 0; j < RatingChart::weekCount; ++j) {
        const Day start = first.adding(7 * j);
        const Day last = start.adding(6);
        RatingChart::Week week{start, last, std::nullopt};
        const auto* end = lastCounted(series, start, last);
        const auto* before = lastCounted(series, start.adding(-7), start.adding(-1));
        if (end && before && *end->count >= *before->count)
            week.added = *end->count - *before->count;
        weeks.push_back(week);
    }
    return weeks;
}

std::string sortName(const TrackedApp& app)
{
    return lowercased(app.displayName());
}

std::optional<RatingChart::Competitor> competitorOf(const TalliskDatabase& database,
                                                    const std::set<std::int64_t>& ids,
                                                    const std::string& country, Day first,
                                                    Day today)
{
    if (ids.empty()) return std::nullopt;
    const auto apps = database.apps();
    std::vector<TrackedApp> candidates;
    std::set<std::int64_t> seen;
    for (const auto& other : apps)
        if (other.id && ids.contains(*other.id) && seen.insert(*other.id).second)
            candidates.push_back(other);
    std::vector<std::pair<std::string, TrackedApp>> named;
    for (auto& candidate : candidates)
        named.emplace_back(sortName(candidate), std::move(candidate));
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return *a.second.id < *b.second.id;
    });

    std::optional<RatingChart::Competitor> taken;
    for (auto& [name, candidate] : named) {
        auto byCountry = database.ratingReadings(*candidate.id, first, today);
        const auto found = byCountry.find(country);
        if (found == byCountry.end() || found->second.empty()) continue;
        auto readings = std::move(found->second);
        sortByDay(readings);
        const std::int64_t count = readings.back().count.value_or(0);
        // A taken app whose latest reading has no count yields to any later one with readings.
        if (!taken || !taken->readings.back().count || *taken->readings.back().count < count)
            taken = RatingChart::Competitor{candidate, std::move(readings)};
    }
    return taken;
}

// `competitors` null: the app's relations are built here, once the chart is known to exist, since
// they cost more than the chart.
std::optional<RatingChart> chartOf(const TalliskDatabase& database, const TrackedApp& app,
                                   Day today, const std::set<std::int64_t>* competitors)
{
    if (!app.id) return std::nullopt;
    const Day first = today.adding(-kDaysBeforeToday);
    const auto all = database.ratingReadings(*app.id, first.adding(-kDaysReadBeforeChart), today);
    const auto trend = RatingHistory::trend(all);
    if (!trend) return std::nullopt;

    std::vector<RatingReading> series;
    if (const auto found = all.find(trend->country); found != all.end()) series = found->second;
    sortByDay(series);
    std::vector<RatingReading> readings;
    for (const auto& reading : series)
        if (reading.day >= first) readings.push_back(reading);
    if (readings.empty()) return std::nullopt;

    RatingChart chart;
    chart.appID = *app.id;
    chart.country = trend->country;
    chart.first = first;
    chart.today = today;
    chart.weeks = weeksOf(series, first);
    if (readings.front().day < readings.back().day)
        chart.change = RatingHistory::between(readings.front(), readings.back());
    chart.readings = std::move(readings);
    const auto ids = competitors ? *competitors : AppCompetitors::of(app, database, today);
    chart.competitor = competitorOf(database, ids, chart.country, first, today);
    // Readings kept from before the chart's first day would lie before the read.
    if (series.front().day > first &&
        database.firstRatingDay(*app.id, chart.country, today) == series.front().day)
        chart.keptSince = series.front().day;
    return chart;
}

} // namespace

std::optional<RatingChart> RatingChart::read(const TalliskDatabase& database, const TrackedApp& app,
                                             Day today)
{
    return chartOf(database, app, today, nullptr);
}

std::optional<RatingChart> RatingChart::read(const TalliskDatabase& database, const TrackedApp& app,
                                             Day today, const std::set<std::int64_t>& competitors)
{
    return chartOf(database, app, today, &competitors);
}

} // namespace tallisk
