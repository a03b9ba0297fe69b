/*
 * Stores an app's chart positions by day and reads them back over a range of days. It also tells
 * which charts were already read on a day, as a set of text keys. A caller builds the key for one
 * app, country and chart with chartReadKey and looks it up in the set from chartsRead; this works
 * because both build keys through readKey.
 */
#include "Records/ChartRank.h"
#include "Storage/Detail/RowValues.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

// App 7, country "us" and chart "x" give "7|us|x". The separator keeps neighbouring parts from
// running together.
std::string readKey(std::int64_t appID, std::string_view country, std::string_view chart)
{
    std::string key = std::to_string(appID);
    key += '|';
    key += country;
    key += '|';
    key += chart;
    return key;
}

} // namespace

std::string TalliskDatabase::chartReadKey(std::int64_t appID, std::string_view country,
                                          ChartKind chart)
{
    return readKey(appID, country, rawValue(chart));
}

void TalliskDatabase::saveChartRanks(Connection& c, std::span<const ChartRank> ranks)
{
    // Saving a reading that is already stored replaces its row, so a repeated read leaves the
    // newest values.
    Statement s(c, "INSERT OR REPLACE INTO chart_rank (day, app_id, country, chart, genre, "
                   "genre_name, rank, listed, read_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const ChartRank& rank : ranks) {
        // Reset comes first because SQLite refuses to bind to a statement that has run and not
        // been reset. On the first pass it has no effect.
        s.reset();
        s.bindAll(rank.day.string(), rank.appID, rank.country, rawValue(rank.chart), rank.genre,
                  rank.genreName, rank.rank, rank.listed, rank.readAt);
        s.run();
    }
}

void TalliskDatabase::saveChartRanks(std::span<const ChartRank> ranks)
{
    if (ranks.empty()) return;
    write([&](Connection& c) { saveChartRanks(c, ranks); });
}

std::vector<ChartRank> TalliskDatabase::chartRanks(Connection& c, std::int64_t appID, Day from,
                                                   Day to)
{
    // BETWEEN includes both days.
    Statement s(c, "SELECT day, app_id, country, chart, genre, genre_name, rank, listed, read_at "
                   "FROM chart_rank WHERE app_id = ? AND day BETWEEN ? AND ? "
                   "ORDER BY day, country, chart");
    s.bindAll(appID, from.string(), to.string());
    std::vector<ChartRank> ranks;
    while (s.step()) {
        const auto chart = chartKindFromRaw(s.text("chart"));
        // The record needs a known chart kind, so one unrecognised row fails the whole read.
        if (!chart) throw StorageError::corrupt("chart_rank");
        // The rank is optional, so a stored NULL comes back as no rank and not as 0.
        ranks.push_back(ChartRank{
            detail::dayColumn(s, "day", "chart_rank"), s.int64("app_id"), s.text("country"), *chart,
            s.int64("genre"), s.optionalText("genre_name"), s.optionalInt64("rank"),
            s.int64("listed"), detail::instantColumn(s, "read_at", "chart_rank")});
    }
    return ranks;
}

std::vector<ChartRank> TalliskDatabase::chartRanks(std::int64_t appID, Day from, Day to) const
{
    return read([&](Connection& c) { return chartRanks(c, appID, from, to); });
}

// Rows that differ only in genre fall together into one key. A row without a rank counts as well,
// so a chart where the app was not found is still known to have been read.
std::set<std::string> TalliskDatabase::chartsRead(Connection& c, Day day)
{
    Statement s(c, "SELECT app_id, country, chart FROM chart_rank WHERE day = ?");
    s.bind(1, day.string());
    std::set<std::string> keys;
    // The stored chart text goes into the key as it stands: the key only names what was read.
    while (s.step())
        keys.insert(readKey(s.int64("app_id"), s.text("country"), s.text("chart")));
    return keys;
}

std::set<std::string> TalliskDatabase::chartsRead(Day day) const
{
    return read([&](Connection& c) { return chartsRead(c, day); });
}

} // namespace tallisk
