/*
 * Keeps keyword finds per app, market and week in keyword_opportunity, and suggested terms per
 * day, market and prefix in suggestion; it also ranks search terms by how many competitors hold a
 * place for them. Finds are addressed by termKey of the term instead of its raw text, so saving a
 * find and later setting its popularity must derive the key alike to meet in one row. A suggestion
 * list travels as one JSON array, coded in saveSuggestions and decoded in suggestionTerms. Each
 * overload without a Connection only wraps its counterpart in read or write.
 */
#include "Records/BetterKeywords.h"
#include "Records/CompetitorTerm.h"
#include "Records/Demand.h"
#include "Records/JSONCoding.h"
#include "Storage/Detail/RowValues.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace tallisk {

namespace {

// A list that is not a JSON array of strings reads as empty: the store is then simply asked again
// on another day.
std::vector<std::string> suggestionTerms(std::string_view text)
{
    // The false turns exceptions off: malformed text gives a discarded value, which is not an
    // array and so falls out at the next test.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array()) return {};
    std::vector<std::string> terms;
    terms.reserve(json.size());
    for (const auto& term : json) {
        // One entry of another type voids the whole list, so ["a", 1] reads as empty and not as
        // "a" alone.
        if (!term.is_string()) return {};
        terms.push_back(term.get<std::string>());
    }
    return terms;
}

} // namespace

void TalliskDatabase::saveOpportunity(Connection& c, const BetterKeywords::Found& found,
                                      std::int64_t appID, const Market& market, Day week,
                                      Instant at)
{
    // A clash on a unique key replaces the entire row. Saving a find again without a popularity
    // therefore also clears one that setOpportunityPopularity had filled in.
    Statement s(c, "INSERT OR REPLACE INTO keyword_opportunity (app_id, store, country, language, "
                   "week, term_key, term, source, answered, rank, depth, corrected, difficulty, "
                   "popularity, estimated, found_on, searched_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // estimated says what kind of figure popularity is, so without one it is NULL too.
    std::optional<bool> estimated;
    if (found.popularity) estimated = found.estimated;
    s.bindAll(appID, rawValue(market.store), market.country, market.language, week.string(),
              termKey(found.term), found.term, rawValue(found.source), found.answered, found.rank,
              found.depth, found.corrected, found.difficulty, found.popularity, estimated,
              found.day.string(), at);
    s.run();
}

void TalliskDatabase::saveOpportunity(const BetterKeywords::Found& found, std::int64_t appID,
                                      const Market& market, Day week, Instant at)
{
    write([&](Connection& c) { saveOpportunity(c, found, appID, market, week, at); });
}

void TalliskDatabase::setOpportunityPopularity(Connection& c, std::int64_t popularity,
                                               bool estimated, std::string_view term,
                                               std::int64_t appID, const Market& market, Day week)
{
    // An UPDATE creates nothing: if no row matches the app, market, week and key, nothing is
    // stored and no error is raised here. Popularity and estimated are set together, so a figure
    // always arrives with its kind.
    Statement s(c, "UPDATE keyword_opportunity SET popularity = ?, estimated = ? "
                   "WHERE app_id = ? AND store = ? AND country = ? AND language = ? AND week = ? "
                   "AND term_key = ?");
    s.bindAll(popularity, estimated, appID, rawValue(market.store), market.country, market.language,
              week.string(), termKey(term));
    s.run();
}

void TalliskDatabase::setOpportunityPopularity(std::int64_t popularity, bool estimated,
                                               std::string_view term, std::int64_t appID,
                                               const Market& market, Day week)
{
    write([&](Connection& c) {
        setOpportunityPopularity(c, popularity, estimated, term, appID, market, week);
    });
}

std::vector<BetterKeywords::Found> TalliskDatabase::opportunities(Connection& c, std::int64_t appID,
                                                                  const Market& market, Day week)
{
    // Finds come in the order they were searched, and rowid settles those that share the same
    // instant.
    Statement s(c, "SELECT * FROM keyword_opportunity "
                   "WHERE app_id = ? AND store = ? AND country = ? AND language = ? AND week = ? "
                   "ORDER BY searched_at, rowid");
    s.bindAll(appID, rawValue(market.store), market.country, market.language, week.string());
    std::vector<BetterKeywords::Found> found;
    while (s.step())
        found.push_back(opportunity(s));
    return found;
}

std::vector<BetterKeywords::Found>
TalliskDatabase::opportunities(std::int64_t appID, const Market& market, Day week) const
{
    return read([&](Connection& c) { return opportunities(c, appID, market, week); });
}

std::vector<BetterKeywords::MarketFind>
TalliskDatabase::recentOpportunities(Connection& c, std::int64_t appID, Day since)
{
    // Newest first is what makes the filter below work, as it keeps the first row it meets for
    // each market and term.
    Statement s(c, "SELECT * FROM keyword_opportunity WHERE app_id = ? AND found_on >= ? "
                   "ORDER BY found_on DESC, searched_at DESC, rowid DESC");
    s.bindAll(appID, since.string());
    std::vector<BetterKeywords::MarketFind> recent;
    std::unordered_set<std::string> seen;
    while (s.step()) {
        Market market = detail::marketColumns(s, "opportunity store");
        // insert reports false for a pair already seen, so of a term found in two different weeks
        // only the later find is returned. The same term in another market has another key and is
        // kept as well.
        if (!seen.insert(Demand::cacheKey(market) + "|" + s.text("term_key")).second) continue;
        recent.push_back({std::move(market), opportunity(s)});
    }
    return recent;
}

std::vector<BetterKeywords::MarketFind> TalliskDatabase::recentOpportunities(std::int64_t appID,
                                                                             Day since) const
{
    return read([&](Connection& c) { return recentOpportunities(c, appID, since); });
}

void TalliskDatabase::pruneOpportunities(Connection& c, Day before)
{
    // The week given is kept and only earlier ones go. The comparison is on text, so it too needs
    // Day::string to sort by date.
    Statement s(c, "DELETE FROM keyword_opportunity WHERE week < ?");
    s.bind(1, before.string());
    s.run();
}

void TalliskDatabase::pruneOpportunities(Day before)
{
    write([&](Connection& c) { pruneOpportunities(c, before); });
}

BetterKeywords::Found TalliskDatabase::opportunity(const Statement& row)
{
    BetterKeywords::Found found;
    found.day = detail::dayColumn(row, "found_on", "opportunity day");
    // NULL, as stored when there is no popularity, reads as false; the flag means something only
    // when popularity is set.
    found.estimated = row.optionalInt64("estimated").value_or(0) != 0;
    found.term = row.text("term");
    // A source name that is not recognised falls back to suggested, so it does not stop the read.
    found.source = BetterKeywords::sourceFromRaw(row.text("source"))
                       .value_or(BetterKeywords::Source::suggested);
    found.answered = row.int64("answered") != 0;
    found.rank = row.optionalInt64("rank");
    found.depth = row.int64("depth");
    found.corrected = row.optionalText("corrected");
    found.difficulty = row.optionalInt64("difficulty");
    found.popularity = row.optionalInt64("popularity");
    return found;
}

void TalliskDatabase::saveSuggestions(Connection& c, Day day, std::string_view market,
                                      std::string_view prefix, std::span<const std::string> terms,
                                      Instant at)
{
    // Copied into a vector because the JSON array is built from one; the order of the terms is
    // kept. An empty span is stored as an empty array, so the prefix still gets its row.
    const std::string coded =
        compactJSON(nlohmann::json(std::vector<std::string>(terms.begin(), terms.end())));
    Statement s(c, "INSERT OR REPLACE INTO suggestion (day, market, prefix, terms, fetched_at) "
                   "VALUES (?, ?, ?, ?, ?)");
    s.bindAll(day.string(), market, prefix, coded, at);
    s.run();
}

void TalliskDatabase::saveSuggestions(Day day, std::string_view market, std::string_view prefix,
                                      std::span<const std::string> terms, Instant at)
{
    write([&](Connection& c) { saveSuggestions(c, day, market, prefix, terms, at); });
}

std::map<std::string, std::vector<std::string>>
TalliskDatabase::suggestionLists(Connection& c, std::string_view market, Day since)
{
    // The order matters: each later day overwrites the list of the same prefix, so the newest one
    // wins, even if it is empty. With three terms on one day and none on the next, the prefix ends
    // up with an empty list.
    Statement s(c, "SELECT prefix, terms FROM suggestion WHERE market = ? AND day >= ? "
                   "ORDER BY day");
    s.bindAll(market, since.string());
    std::map<std::string, std::vector<std::string>> lists;
    while (s.step())
        lists[s.text("prefix")] = suggestionTerms(s.text("terms"));
    return lists;
}

std::map<std::string, std::vector<std::string>>
TalliskDatabase::suggestionLists(std::string_view market, Day since) const
{
    return read([&](Connection& c) { return suggestionLists(c, market, since); });
}

std::map<std::string, std::vector<std::string>>
TalliskDatabase::suggestions(Connection& c, Day day, std::string_view market)
{
    // Covers a single day, with no falling back to older ones. A prefix without a row is absent
    // from the map, while one saved without terms is there with an empty list.
    Statement s(c, "SELECT prefix, terms FROM suggestion WHERE day = ? AND market = ?");
    s.bindAll(day.string(), market);
    std::map<std::string, std::vector<std::string>> lists;
    while (s.step())
        lists[s.text("prefix")] = suggestionTerms(s.text("terms"));
    return lists;
}

std::map<std::string, std::vector<std::string>>
TalliskDatabase::suggestions(Day day, std::string_view market) const
{
    return read([&](Connection& c) { return suggestions(c, day, market); });
}

std::vector<CompetitorTerm> TalliskDatabase::competitorSearches(Connection& c, std::int64_t appID,
                                                                std::string_view country, Day since)
{
    // Spellings that differ only in ASCII case form one group, and MIN(term) picks which of them
    // is shown. DISTINCT counts a competitor once however many days or spellings it appears with,
    // and rows without their_rank are ignored. Two competitors ranking for a term on five days
    // each give 2, not 10. Terms with equal counts are sorted by their text.
    Statement s(c,
                "SELECT MIN(term) AS term, COUNT(DISTINCT competitor) AS apps FROM their_keyword "
                "WHERE app_id = ? AND country = ? AND day >= ? AND their_rank IS NOT NULL "
                "GROUP BY lower(term) ORDER BY apps DESC, MIN(term)");
    // The country is lowercased before the comparison, so it matches only rows that hold it in
    // lower case.
    s.bindAll(appID, lowercased(country), since.string());
    std::vector<CompetitorTerm> searches;
    while (s.step())
        searches.push_back({s.text("term"), s.int64("apps")});
    return searches;
}

std::vector<CompetitorTerm>
TalliskDatabase::competitorSearches(std::int64_t appID, std::string_view country, Day since) const
{
    return read([&](Connection& c) { return competitorSearches(c, appID, country, since); });
}

} // namespace tallisk
