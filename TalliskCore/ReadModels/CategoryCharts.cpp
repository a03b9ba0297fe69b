/*
 * Builds the card of an app's chart places from one database read. The readings are grouped by
 * country and chart, each group becomes a line with its weekly change and daily trace, and the
 * lines are gathered by country and sorted by place. The headline and the genre are picked last,
 * since the headline relies on that sorting.
 */
#include "ReadModels/CategoryCharts.h"

#include "ReadModels/Grid.h"
#include "Records/ChartRank.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace tallisk {

namespace {

// The change looks back a week from the window's first day too.
constexpr std::int64_t kWeek = 7;
// Larger than any real rank, so a chart without a place sorts behind all those with one.
constexpr std::int64_t kLastPlace = std::numeric_limits<std::int64_t>::max();

SeriesPoint pointOf(Day day, const ChartRank* reading)
{
    if (!reading) return SeriesPoint{day, std::nullopt};
    if (reading->rank) return SeriesPoint{day, ObservationStatus::measured(*reading->rank)};
    return SeriesPoint{day, ObservationStatus::notRanked(reading->listed)};
}

// None when the group has no reading from `from` on. Earlier readings still enter the map, because
// the change may need them, but cannot become the latest.
std::optional<ChartLine> lineOf(const std::vector<const ChartRank*>& group, Day from)
{
    const ChartRank* latest = nullptr;
    std::map<Day, const ChartRank*> byDay;
    for (const auto* reading : group) {
        byDay[reading->day] = reading;
        if (reading->day >= from && (!latest || reading->day > latest->day)) latest = reading;
    }
    if (!latest) return std::nullopt;

    ChartLine line{latest->country,   latest->chart, latest->genre,
                   latest->genreName, latest->rank,  latest->listed,
                   latest->day,       std::nullopt,  {}};
    // Needs a rank on both days, and exactly seven days apart: a neighbouring day is not taken
    // instead. From 12 to 8 gives 4, so a gain is positive.
    if (const auto before = byDay.find(latest->day.adding(-kWeek));
        before != byDay.end() && before->second->rank && latest->rank)
        line.change = *before->second->rank - *latest->rank;
    // The trace ends on the latest reading, not on today: read last on the 28th, it starts on the
    // 1st.
    for (const Day day : latest->day.adding(1 - CategoryCharts::days).through(latest->day)) {
        const auto found = byDay.find(day);
        line.trace.push_back(pointOf(day, found == byDay.end() ? nullptr : found->second));
    }
    return line;
}

std::int64_t placeOf(const std::optional<ChartLine>& line)
{
    return line && line->rank ? *line->rank : kLastPlace;
}

CategoryChartsCard emptyCard(std::int64_t appID, CategoryChartsCard::State state, Store store)
{
    return CategoryChartsCard{appID, state, std::nullopt, std::nullopt, {}, std::nullopt, store};
}

} // namespace

std::string ChartLine::id() const
{
    return country + "|" + std::string(rawValue(chart));
}

namespace CategoryCharts {

std::optional<CategoryChartsCard> card(const TalliskDatabase& database, const TrackedApp& app,
                                       Day today)
{
    if (!app.isMine || !app.id) return std::nullopt;
    // Both stores share the googlePlay state and are answered before the database is read.
    if (app.store == Store::mac || app.store == Store::googlePlay)
        return emptyCard(*app.id, CategoryChartsCard::State::googlePlay, app.store);

    const Day from = today.adding(1 - days);
    // `from` is 27 days before today and this start 8 days earlier. A line last read on `from`
    // itself needs the reading of 7 days before for its change.
    const auto readings = database.chartRanks(*app.id, from.adding(-(kWeek + 1)), today);
    // Holds pointers into `readings`, which must stay alive and unchanged until the lines are
    // built.
    std::map<std::pair<std::string, ChartKind>, std::vector<const ChartRank*>> groups;
    for (const auto& reading : readings)
        groups[{reading.country, reading.chart}].push_back(&reading);

    std::map<std::string, std::map<ChartKind, ChartLine>> lines;
    for (const auto& [key, group] : groups)
        if (auto line = lineOf(group, from)) lines[key.first].emplace(key.second, std::move(*line));
    if (lines.empty())
        return emptyCard(*app.id, CategoryChartsCard::State::waiting, Store::appStore);

    // The position in this order is kept with each country and settles ties in the sort below.
    std::set<std::string> codes;
    for (const auto& [country, charts] : lines)
        codes.insert(country);
    const auto ordered = ReadModels::sortedCountries(codes);

    std::vector<std::pair<std::size_t, CountryCharts>> countries;
    for (std::size_t position = 0; position < ordered.size(); ++position) {
        const auto& charts = lines.at(ordered[position]);
        const auto line = [&](ChartKind kind) -> std::optional<ChartLine> {
            const auto found = charts.find(kind);
            return found == charts.end() ? std::nullopt : std::optional(found->second);
        };
        // The free chart goes in first; the paid one replaces it only if read on a later day, so
        // free stays when both were read on the same day.
        CountryCharts country{ordered[position], line(ChartKind::topFree),
                              line(ChartKind::topGrossing)};
        // The main chart is the one read last: an app that went paid leaves the free chart.
        if (const auto paid = line(ChartKind::topPaid);
            paid && (!country.main || paid->day > country.main->day))
            country.main = paid;
        countries.emplace_back(position, std::move(country));
    }
    // The main chart decides before the grossing one: a country with main rank 5 comes before one
    // without a main rank that is first in grossing.
    std::stable_sort(countries.begin(), countries.end(), [](const auto& a, const auto& b) {
        return std::tuple(placeOf(a.second.main), placeOf(a.second.grossing), a.first) <
               std::tuple(placeOf(b.second.main), placeOf(b.second.grossing), b.first);
    });

    CategoryChartsCard card = emptyCard(*app.id, CategoryChartsCard::State::read, Store::appStore);
    for (auto& [position, country] : countries)
        card.countries.push_back(std::move(country));
    // The countries are already sorted by main rank, so the first one that has a rank holds the
    // lowest.
    for (const auto& country : card.countries) {
        if (country.main && country.main->rank) {
            card.best = country.main;
            break;
        }
    }
    // A grossing rank makes the headline only when no main chart has a place, however good it is.
    // On equal ranks the earlier country stays.
    if (!card.best) {
        for (const auto& country : card.countries)
            if (country.grossing && country.grossing->rank &&
                (!card.best || *country.grossing->rank < *card.best->rank))
                card.best = country.grossing;
    }
    // Never null after the loop, since an empty `lines` has already returned. Among lines read on
    // the same day, the first in map order gives the genre.
    const ChartLine* newest = nullptr;
    for (const auto& [country, charts] : lines)
        for (const auto& [kind, line] : charts)
            if (!newest || line.day > newest->day) newest = &line;
    card.genre = newest->genre;
    card.genreName = newest->genreName;
    return card;
}

} // namespace CategoryCharts

} // namespace tallisk
