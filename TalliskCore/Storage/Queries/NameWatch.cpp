/*
 * Keeps the ranked results of name searches and reads them back for an app over a range of days. A
 * search is identified by day, market, app and term, and saving one replaces all that was stored
 * for it, so an empty result list leaves no rows.
 */
#include "Records/NameResult.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

void TalliskDatabase::keepNameSearch(Connection& c, const std::vector<NameResult>& results, Day day,
                                     std::string_view market, std::int64_t appID,
                                     std::string_view term)
{
    const std::string dayText = day.string();
    // Clearing first matters when the new list is shorter: after ten rows, a save of six would
    // otherwise leave ranks 7 to 10 behind. The attempt is not part of the condition, so results
    // must hold all attempts to be kept; saving one alone drops the others.
    Statement clear(c, "DELETE FROM name_watch WHERE day = ? AND market = ? AND app_id = ? AND "
                       "term = ?");
    clear.bindAll(dayText, market, appID, term);
    clear.run();
    Statement insert(c, "INSERT OR REPLACE INTO name_watch (day, market, app_id, term, attempt, "
                        "rank, store_id, name, is_self)\n"
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& result : results) {
        // Day, market, app and term come from the arguments and not from the result's own fields,
        // so each new row falls under the search just cleared.
        insert.bindAll(dayText, market, appID, term, result.attempt, result.rank, result.storeID,
                       result.name, result.isSelf);
        insert.run();
        insert.reset();
    }
}

void TalliskDatabase::keepNameSearch(const std::vector<NameResult>& results, Day day,
                                     std::string_view market, std::int64_t appID,
                                     std::string_view term)
{
    write([&](Connection& c) { keepNameSearch(c, results, day, market, appID, term); });
}

std::vector<NameResult> TalliskDatabase::nameResults(Connection& c, std::int64_t appID, Day from,
                                                     Day to)
{
    // The first and the last day are both included, and the order keeps the results of one attempt
    // and term together by rank.
    Statement s(c, "SELECT * FROM name_watch WHERE app_id = ? AND day >= ? AND day <= ? "
                   "ORDER BY day, market, attempt, term, rank");
    s.bindAll(appID, from.string(), to.string());
    std::vector<NameResult> found;
    while (s.step()) {
        const auto day = Day::parse(s.text("day"));
        // One unreadable day fails the whole read, so the caller gets no partial list.
        if (!day) throw StorageError::corrupt("name_watch");
        found.push_back(NameResult{.day = *day,
                                   .market = s.text("market"),
                                   .appID = s.int64("app_id"),
                                   .term = s.text("term"),
                                   .attempt = s.integer("attempt"),
                                   .rank = s.integer("rank"),
                                   .storeID = s.text("store_id"),
                                   .name = s.optionalText("name"),
                                   .isSelf = s.int64("is_self") != 0});
    }
    return found;
}

std::vector<NameResult> TalliskDatabase::nameResults(std::int64_t appID, Day from, Day to) const
{
    return read([&](Connection& c) { return nameResults(c, appID, from, to); });
}

} // namespace tallisk
