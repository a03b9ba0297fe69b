/*
 * Stores the daily search figures of an app by territory and metric, and reads them back as one
 * total per day. Saving replaces whole days, but only the metrics the given report carries, so
 * reports with different metrics can fill the same day side by side. Each row keeps its processing
 * date, which stops an earlier-processed report from overwriting a later one. Both reading paths
 * build their SQL from the same pieces and turn the rows into totals with searchTotalsOf.
 */
#include "Records/Day.h"
#include "Records/SearchTrafficCount.h"
#include "Storage/Detail/RecentDays.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Text/Concatenation.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

namespace tallisk {

namespace {

// "(?, ?)" for two metrics, "(?)" for one: the placeholders of the report's metric list.
std::string placeholders(std::size_t count)
{
    // A count of 0 gives "()", which SQLite accepts as a list that matches nothing.
    std::string list = "(";
    for (std::size_t i = 0; i < count; ++i)
        list += i == 0 ? "?" : ", ?";
    return list + ")";
}

// The day's three metrics side by side, summed over territories: grouped by day alone, the
// rows come in the key's order and need no sorting. Unknown metrics are left out.
constexpr std::string_view kDailyTotals =
    "SELECT day, SUM(CASE metric WHEN 'impressions' THEN value END) AS impressions, "
    "SUM(CASE metric WHEN 'page_views' THEN value END) AS page_views, "
    "SUM(CASE metric WHEN 'first_downloads' THEN value END) AS first_downloads "
    "FROM search_traffic WHERE app_id = ? ";
// Kept apart from the select so that recentSearchTraffic can put its day range between them:
// conditions have to come before GROUP BY.
constexpr std::string_view kKnownMetrics =
    "AND metric IN ('impressions', 'page_views', 'first_downloads') GROUP BY day";

std::vector<SearchTrafficTotal> searchTotalsOf(Statement& s)
{
    std::vector<SearchTrafficTotal> totals;
    while (s.step()) {
        const auto day = Day::parse(s.text("day"));
        if (!day) continue;
        // A sum is null when the day has no row for that metric, and it is reported as 0.
        totals.push_back({*day, s.optionalInt64("impressions").value_or(0),
                          s.optionalInt64("page_views").value_or(0),
                          s.optionalInt64("first_downloads").value_or(0)});
    }
    return totals;
}

// Fits statements whose first two placeholders are the app and the day, followed by the list from
// placeholders. With two metrics, the index goes from 2 to 3 and then 4, so the list must have
// been built for the same number of metrics.
void bindDayOfReport(Statement& s, std::int64_t appID, const std::string& day,
                     std::span<const SearchTrafficCount::Metric> reportMetrics)
{
    s.bindAll(appID, day);
    int index = 2;
    for (const auto metric : reportMetrics)
        s.bind(++index, rawValue(metric));
}

} // namespace

// The days in covering are the ones rewritten, whether or not they have counts; counts for other
// days are ignored. If covering holds Monday and Tuesday and only Monday has counts, Tuesday's
// figures for this report's metrics are removed. Without covering, only days that appear in the
// counts are touched, so a missing day keeps what it had.
void TalliskDatabase::saveSearchTraffic(Connection& c, std::int64_t appID, AppleReport report,
                                        const std::vector<SearchTrafficCount>& counts,
                                        const std::optional<std::set<Day>>& covering,
                                        Day processingDate)
{
    const auto reportMetrics = metrics(report);
    // Holds pointers into counts, which must stay unchanged until the inserts are done.
    std::map<Day, std::vector<const SearchTrafficCount*>> byDay;
    for (const auto& count : counts)
        byDay[count.day].push_back(&count);
    std::set<Day> days;
    if (covering)
        days = *covering;
    else
        for (const auto& [day, dayCounts] : byDay)
            days.insert(day);

    const std::string list = placeholders(reportMetrics.size());
    Statement newest(c, "SELECT MAX(processing_date) FROM search_traffic WHERE app_id = ? AND "
                        "day = ? AND metric IN " +
                            list);
    Statement clear(c, "DELETE FROM search_traffic WHERE app_id = ? AND day = ? AND metric IN " +
                           list);
    Statement insert(c, "INSERT INTO search_traffic (app_id, day, territory, metric, value, "
                        "processing_date) VALUES (?, ?, ?, ?, ?, ?)");
    // Compared as text with the stored dates, so it relies on Day::string sorting in date order.
    // An equal date is not earlier: processing the same date again rewrites the day.
    const std::string processed = processingDate.string();
    for (const auto& day : days) {
        const std::string dayText = day.string();
        newest.reset();
        bindDayOfReport(newest, appID, dayText, reportMetrics);
        std::optional<std::string> stored;
        // MAX gives a row even for a day never stored, so the null check is what tells a new day
        // from a known one.
        if (newest.step() && !newest.isNull(0)) stored = newest.text(0);
        // Ends the read before the rows of the same table are deleted and inserted.
        newest.reset();
        // A day already written by a later-processed instance keeps its figures.
        if (stored && processed < *stored) continue;
        // Clears before looking for counts, so that a covered day without any ends up empty
        // instead of keeping old figures.
        clear.reset();
        bindDayOfReport(clear, appID, dayText, reportMetrics);
        clear.run();
        const auto found = byDay.find(day);
        if (found == byDay.end()) continue;
        for (const auto* count : found->second) {
            // The clear removed only this report's metrics. A count of another metric would land
            // among rows that were left in place, so it is skipped.
            if (std::ranges::find(reportMetrics, count->metric) == reportMetrics.end()) continue;
            insert.reset();
            insert.bindAll(appID, dayText, count->territory, rawValue(count->metric), count->value,
                           processed);
            insert.run();
        }
    }
}

void TalliskDatabase::saveSearchTraffic(std::int64_t appID, AppleReport report,
                                        const std::vector<SearchTrafficCount>& counts,
                                        const std::optional<std::set<Day>>& covering,
                                        Day processingDate)
{
    write([&](Connection& c) {
        saveSearchTraffic(c, appID, report, counts, covering, processingDate);
    });
}

std::vector<SearchTrafficTotal> TalliskDatabase::searchTraffic(Connection& c, std::int64_t appID)
{
    Statement s(c, concatenated({kDailyTotals, kKnownMetrics}));
    s.bind(1, appID);
    return searchTotalsOf(s);
}

// Prepares two statements for detail::recentDays: one lists the app's days before a bound day,
// newest first, and the other totals an inclusive range of days. Its placeholders come in the
// order app, first day, last day, because the range is inserted after the app condition.
std::vector<SearchTrafficTotal>
TalliskDatabase::recentSearchTraffic(Connection& c, std::int64_t appID, std::int64_t days)
{
    Statement latest(c, "SELECT DISTINCT day FROM search_traffic WHERE app_id = ? AND day < ? "
                        "ORDER BY day DESC");
    Statement span(c, concatenated({kDailyTotals, "AND day >= ? AND day <= ? ", kKnownMetrics}));
    return detail::recentDays(latest, span, appID, days, searchTotalsOf);
}

std::vector<SearchTrafficTotal> TalliskDatabase::searchTraffic(std::int64_t appID) const
{
    return read([&](Connection& c) { return searchTraffic(c, appID); });
}

} // namespace tallisk
