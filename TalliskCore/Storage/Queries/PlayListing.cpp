/*
 * Holds store-listing traffic per app in play_listing_traffic, one row for a day, traffic source
 * and search term, and sums it into totals by day or by search term. A save replaces one app's
 * whole month, so saving the same report again leaves the same totals. The overloads that take a
 * Connection run the SQL, and those without one wrap them in write or read, so a caller that
 * already has a connection can join several steps on it.
 */
#include "Records/Day.h"
#include "Records/PlayListing.h"
#include "Storage/Detail/RecentDays.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

std::vector<PlayListingTotal> listingTotalsOf(Statement& s)
{
    std::vector<PlayListingTotal> totals;
    while (s.step()) {
        // A day that does not parse costs its own total only; the rest of the list still comes
        // back.
        const auto day = Day::parse(s.text("day"));
        if (!day) continue;
        totals.push_back({*day, s.int64("visitors"), s.int64("acquisitions")});
    }
    return totals;
}

} // namespace

void TalliskDatabase::savePlayListing(Connection& c, std::int64_t appID, std::string_view month,
                                      const std::vector<PlayListingRow>& rows)
{
    // The delete has to run before the inserts, because the upsert below adds to what it finds: 40
    // visitors saved twice would otherwise read as 80. month is compared with the first seven
    // characters of the day, so it must look like 2024-05, which clears 2024-05-17 and leaves
    // 2024-06-01.
    Statement clear(c,
                    "DELETE FROM play_listing_traffic WHERE app_id = ? AND substr(day, 1, 7) = ?");
    clear.bindAll(appID, month);
    clear.run();
    // Repeated keys in one report add up, as the report's own lines do.
    Statement insert(c, "INSERT INTO play_listing_traffic (app_id, day, traffic_source, "
                        "search_term, visitors, acquisitions) VALUES (?, ?, ?, ?, ?, ?)\n"
                        "ON CONFLICT (app_id, day, traffic_source, search_term) DO UPDATE SET\n"
                        "    visitors = play_listing_traffic.visitors + excluded.visitors,\n"
                        "    acquisitions = play_listing_traffic.acquisitions + "
                        "excluded.acquisitions");
    for (const auto& row : rows) {
        const std::string day = row.day.string();
        // The same test as the delete's, so what is inserted is what the next save clears.
        if (std::string_view(day).substr(0, 7) != month) continue;
        insert.reset();
        // A row without a search term is stored as empty text and not as NULL. SQLite takes NULLs
        // in a unique key as different from each other, so ON CONFLICT would not match and
        // repeated rows would pile up. playSearchTerms leaves these rows out by the same empty
        // text.
        insert.bindAll(appID, day, row.trafficSource, row.searchTerm.value_or(std::string()),
                       row.visitors, row.acquisitions);
        insert.run();
    }
}

void TalliskDatabase::savePlayListing(std::int64_t appID, std::string_view month,
                                      const std::vector<PlayListingRow>& rows)
{
    write([&](Connection& c) { savePlayListing(c, appID, month, rows); });
}

std::vector<PlayListingTotal> TalliskDatabase::playListing(Connection& c, std::int64_t appID)
{
    Statement s(c, "SELECT day, SUM(visitors) AS visitors, SUM(acquisitions) AS acquisitions FROM "
                   "play_listing_traffic\nWHERE app_id = ? GROUP BY day ORDER BY day");
    s.bind(1, appID);
    return listingTotalsOf(s);
}

std::vector<PlayListingTotal> TalliskDatabase::recentPlayListing(Connection& c, std::int64_t appID,
                                                                 std::int64_t days)
{
    // DISTINCT is needed because one day has many rows, one for each source and search term. Both
    // statements are handed to recentDays with their places still unbound, along with the app and
    // the count of days.
    Statement latest(c, "SELECT DISTINCT day FROM play_listing_traffic WHERE app_id = ? AND "
                        "day < ? ORDER BY day DESC");
    Statement span(c, "SELECT day, SUM(visitors) AS visitors, SUM(acquisitions) AS acquisitions "
                      "FROM play_listing_traffic\nWHERE app_id = ? AND day >= ? AND day <= ? "
                      "GROUP BY day ORDER BY day");
    return detail::recentDays(latest, span, appID, days, listingTotalsOf);
}

std::vector<PlayListingTotal> TalliskDatabase::playListing(std::int64_t appID) const
{
    return read([&](Connection& c) { return playListing(c, appID); });
}

std::vector<PlaySearchTerm> TalliskDatabase::playSearchTerms(Connection& c, std::int64_t appID)
{
    // Sums run over all stored days. The term itself is the second sort key, so terms with equal
    // visitors keep a fixed order between reads.
    Statement s(c, "SELECT search_term, SUM(visitors) AS visitors, SUM(acquisitions) AS "
                   "acquisitions FROM play_listing_traffic\nWHERE app_id = ? AND search_term != '' "
                   "GROUP BY search_term ORDER BY SUM(visitors) DESC, search_term");
    s.bind(1, appID);
    std::vector<PlaySearchTerm> terms;
    while (s.step())
        terms.push_back({s.text("search_term"), s.int64("visitors"), s.int64("acquisitions")});
    return terms;
}

std::vector<PlaySearchTerm> TalliskDatabase::playSearchTerms(std::int64_t appID) const
{
    return read([&](Connection& c) { return playSearchTerms(c, appID); });
}

} // namespace tallisk
