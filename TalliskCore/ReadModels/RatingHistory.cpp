#include "ReadModels/RatingHistory.h"

#include "ReadModels/Grid.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tallisk {

namespace {

// How far a country's latest reading may trail the freshest country's and still be chosen.
constexpr std::int64_t kFreshDays = 3;
// The readings a trend keeps before its latest one.
constexpr std::int64_t kKeptDays = 31;
// How far before today the trends of all apps read: the month and its slack, and a week more.
constexpr std::int64_t kTrendsReadDays = 38;

// The latest reading of a list: the greatest day, the first in list order among equal days.
const RatingReading& latestOf(const std::vector<RatingReading>& readings)
{
    const RatingReading* latest = &readings.front();
    for (const auto& reading : readings)
        if (reading.day > latest->day) latest = &reading;
    return *latest;
}

} // namespace

std::vector<SeriesPoint> RatingTrend::trace() const
{
    const Day last = latest().day;
    Day start = last.adding(-RatingHistory::month);
    if (readings.front().day > start) start = readings.front().day;
    std::map<Day, const RatingReading*> byDay;
    for (const auto& reading : readings)
        byDay[reading.day] = &reading;
    std::vector<SeriesPoint> points;
    for (const Day day : start.through(last)) {
        SeriesPoint point{day, std::nullopt};
        if (const auto found = byDay.find(day); found != byDay.end()) {
            const auto value = std::llround((5 - found->second->rating) * 100);
            point.status = ObservationStatus::measured(value);
        }
        points.push_back(point);
    }
    return points;
}

namespace RatingHistory {

std::map<std::int64_t, RatingTrend> trends(Connection& c, Day today)
{
    std::map<std::int64_t, RatingTrend> byApp;
    for (const auto& [appID, byCountry] :
         TalliskDatabase::ratingReadings(c, today.adding(-kTrendsReadDays))) {
        if (auto found = trend(byCountry)) byApp.emplace(appID, std::move(*found));
    }
    return byApp;
}

std::map<std::int64_t, RatingTrend> trends(const TalliskDatabase& database, Day today)
{
    return database.read([&](Connection& c) { return trends(c, today); });
}

std::optional<RatingTrend> trend(const std::map<std::string, std::vector<RatingReading>>& byCountry)
{
    std::map<std::string, const RatingReading*> latest;
    for (const auto& [country, readings] : byCountry)
        if (!readings.empty()) latest.emplace(country, &latestOf(readings));
    if (latest.empty()) return std::nullopt;

    Day newest = latest.begin()->second->day;
    for (const auto& [country, reading] : latest)
        newest = std::max(newest, reading->day);
    std::set<std::string> candidates;
    for (const auto& [country, reading] : latest)
        if (reading->day >= newest.adding(-kFreshDays)) candidates.insert(country);

    std::optional<std::string> chosen;
    std::int64_t most = 0;
    for (const auto& country : ReadModels::sortedCountries(candidates)) {
        const std::int64_t count = latest.at(country)->count.value_or(0);
        if (!chosen || count > most) {
            chosen = country;
            most = count;
        }
    }

    auto series = byCountry.at(*chosen);
    std::stable_sort(series.begin(), series.end(),
                     [](const RatingReading& a, const RatingReading& b) { return a.day < b.day; });
    const RatingReading last = series.back();
    RatingTrend result{*chosen, {}, std::nullopt, std::nullopt};
    for (const auto& reading : series)
        if (reading.day >= last.day.adding(-kKeptDays)) result.readings.push_back(reading);
    result.week = change(series, last, week);
    result.month = change(series, last, month);
    return result;
}

std::optional<RatingChange> change(const std::vector<RatingReading>& series,
                                   const RatingReading& to, std::int64_t days)
{
    const Day since = to.day.adding(-days);
    const Day earliest = since.adding(-kFreshDays);
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        if (it->day >= earliest && it->day <= since) return between(*it, to);
    }
    return std::nullopt;
}

RatingChange between(const RatingReading& earlier, const RatingReading& later)
{
    const int digits = earlier.exact && later.exact ? 2 : 1;
    const double factor = digits == 2 ? 100 : 10;
    // Each average is rounded before the subtraction, halves away from zero: what the figures
    // show is what the change adds up.
    const auto a = std::llround(later.rating * factor);
    const auto b = std::llround(earlier.rating * factor);
    std::optional<std::int64_t> count;
    if (later.count && earlier.count) count = *later.count - *earlier.count;
    return RatingChange{static_cast<double>(a - b) / factor, digits, count, earlier.day};
}

} // namespace RatingHistory

} // namespace tallisk
