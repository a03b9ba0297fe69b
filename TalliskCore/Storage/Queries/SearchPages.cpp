/*
 * Stores the search page seen for a phrase on a day, one row per entry, and reads it back in rank
 * order. saveSerp replaces a whole page, fillSerpNames later supplies names for entries stored
 * without one, and recordSearch writes everything learned from one search through a single
 * connection: observations, then the page, then the apps seen.
 */
#include "Records/RankObservation.h"
#include "Records/SearchPage.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

void TalliskDatabase::insertSerp(Connection& c, Day day, std::int64_t phraseID,
                                 const std::vector<SearchEntry>& entries)
{
    // A page is always written whole, so a shorter list leaves nothing of the old one.
    Statement clear(c, "DELETE FROM serp WHERE day = ? AND phrase_id = ?");
    clear.bindAll(day.string(), phraseID);
    clear.run();

    Statement s(c, "INSERT INTO serp (day, phrase_id, rank, store_id, name, subtitle) VALUES (?, "
                   "?, ?, ?, ?, ?)");
    std::int64_t rank = 0;
    for (const auto& entry : entries) {
        // One prepared statement serves all the rows. SQLite refuses new bindings on a statement
        // that has been stepped and not reset.
        s.reset();
        // The rank is the place in the list, counted from 1: the first entry raises 0 to 1 before
        // it is bound.
        s.bindAll(day.string(), phraseID, ++rank, entry.id, entry.name, entry.subtitle);
        s.run();
    }
}

void TalliskDatabase::saveSerp(Day day, std::int64_t phraseID,
                               const std::vector<SearchEntry>& entries)
{
    write([&](Connection& c) { insertSerp(c, day, phraseID, entries); });
}

std::vector<SearchEntry> TalliskDatabase::serp(Connection& c, Day day, std::int64_t phraseID)
{
    // Entries carry no rank of their own, so their order in the result is what conveys it. An
    // empty result can mean a page saved without entries or no page at all.
    Statement s(c, "SELECT * FROM serp WHERE day = ? AND phrase_id = ? ORDER BY rank");
    s.bindAll(day.string(), phraseID);
    std::vector<SearchEntry> entries;
    while (s.step()) {
        entries.push_back(SearchEntry{.id = s.text("store_id"),
                                      .name = s.text("name"),
                                      .subtitle = s.optionalText("subtitle")});
    }
    return entries;
}

std::vector<SearchEntry> TalliskDatabase::serp(Day day, std::int64_t phraseID) const
{
    return read([&](Connection& c) { return serp(c, day, phraseID); });
}

// Touches only rows whose name is still empty, so a name that came with the page is kept. One pair
// fills the app's rows under every phrase of that day, and an ID that is on no page changes
// nothing.
void TalliskDatabase::fillSerpNames(Connection& c, Day day,
                                    const std::map<std::string, std::string>& names)
{
    Statement s(c, "UPDATE serp SET name = ? WHERE day = ? AND store_id = ? AND name = ''");
    for (const auto& [storeID, name] : names) {
        s.reset();
        s.bindAll(name, day.string(), storeID);
        s.run();
    }
}

void TalliskDatabase::fillSerpNames(Day day, const std::map<std::string, std::string>& names)
{
    write([&](Connection& c) { fillSerpNames(c, day, names); });
}

void TalliskDatabase::recordSearch(Connection& c, const std::vector<RankObservation>& observations,
                                   const std::optional<SerpTop>& top,
                                   const std::vector<StoreApp>& storeApps)
{
    // Observations before the page: a page is never kept without what was measured from it.
    for (const auto& observation : observations)
        insert(c, observation);
    // Without a top, the page already stored stays as it is. A top with no entries is different:
    // it clears that page.
    if (top) insertSerp(c, top->day, top->phraseID, top->entries);
    insertStoreApps(c, storeApps);
}

void TalliskDatabase::recordSearch(const std::vector<RankObservation>& observations,
                                   const std::optional<SerpTop>& top,
                                   const std::vector<StoreApp>& storeApps)
{
    write([&](Connection& c) { recordSearch(c, observations, top, storeApps); });
}

} // namespace tallisk
