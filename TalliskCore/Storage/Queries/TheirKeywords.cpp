/*
 * Records runs that search terms for one app against one competitor in one country on one day, and
 * reads the results back. startTheirKeywordsRun creates the row that the failure count and the
 * finish time later update, so it has to come first; the terms go to a table of their own under
 * the same four values. Two further queries read other tables: the searches that show a given app,
 * and the opportunities stored for a week.
 */
#include "Records/BetterKeywords.h"
#include "Records/TheirKeywords.h"
#include "Storage/Detail/RowValues.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Text/UnicodeText.h"

namespace tallisk {

void TalliskDatabase::startTheirKeywordsRun(Connection& c, std::int64_t appID,
                                            std::string_view competitor, std::string_view country,
                                            Day day, Instant at)
{
    // When the table's key already holds such a run, IGNORE keeps the old row with its start,
    // failure count and finish, so starting again does not reset a run. The count itself is not
    // named here and begins at the column's default.
    Statement s(c, "INSERT OR IGNORE INTO their_keyword_run (app_id, competitor, country, day, "
                   "started_at) VALUES (?, ?, ?, ?, ?)");
    // The country is stored in lower case, and the other methods for these runs and their terms
    // lower it the same way. A method that bound it as given would miss the row for "US".
    s.bindAll(appID, competitor, lowercased(country), day.string(), at);
    s.run();
}

void TalliskDatabase::startTheirKeywordsRun(std::int64_t appID, std::string_view competitor,
                                            std::string_view country, Day day, Instant at)
{
    write([&](Connection& c) { startTheirKeywordsRun(c, appID, competitor, country, day, at); });
}

// Adds one inside the SQL, so the count need not be read first. If the run was never started, no
// row matches and the failure is not counted.
void TalliskDatabase::countTheirKeywordsFailure(Connection& c, std::int64_t appID,
                                                std::string_view competitor,
                                                std::string_view country, Day day)
{
    Statement s(c, "UPDATE their_keyword_run SET failed_searches = failed_searches + 1 "
                   "WHERE app_id = ? AND competitor = ? AND country = ? AND day = ?");
    s.bindAll(appID, competitor, lowercased(country), day.string());
    s.run();
}

void TalliskDatabase::countTheirKeywordsFailure(std::int64_t appID, std::string_view competitor,
                                                std::string_view country, Day day)
{
    write([&](Connection& c) { countTheirKeywordsFailure(c, appID, competitor, country, day); });
}

std::int64_t TalliskDatabase::theirKeywordsFailures(Connection& c, std::int64_t appID,
                                                    std::string_view competitor,
                                                    std::string_view country, Day day)
{
    Statement s(c, "SELECT failed_searches FROM their_keyword_run "
                   "WHERE app_id = ? AND competitor = ? AND country = ? AND day = ?");
    s.bindAll(appID, competitor, lowercased(country), day.string());
    // Gives 0 both for a run without failures and for no run at all; theirKeywordsRunFinished can
    // tell the two apart.
    return s.step() ? s.int64("failed_searches") : 0;
}

std::int64_t TalliskDatabase::theirKeywordsFailures(std::int64_t appID, std::string_view competitor,
                                                    std::string_view country, Day day) const
{
    return read(
        [&](Connection& c) { return theirKeywordsFailures(c, appID, competitor, country, day); });
}

void TalliskDatabase::saveTheirKeyword(Connection& c, const TheirKeywords::Searched& searched,
                                       std::int64_t appID, std::string_view competitor,
                                       std::string_view country, Day day, Instant at)
{
    // REPLACE deletes a row with the same key and inserts a new one, so a term searched again
    // keeps nothing of its earlier result, not even a rank that is now missing.
    Statement s(c, "INSERT OR REPLACE INTO their_keyword (app_id, competitor, country, day, term, "
                   "source, their_rank, your_rank,\n"
                   "                                      median_reviews, reviews_known, "
                   "searched_at)\n"
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Without a competition, the median and the known count are both stored as null. theirKeywords
    // relies on the null median to leave the competition out again.
    const auto& competition = searched.competition;
    s.bindAll(appID, competitor, lowercased(country), day.string(), searched.term,
              rawValue(searched.source), searched.theirRank, searched.yourRank,
              competition ? std::optional(competition->medianReviews) : std::nullopt,
              competition ? std::optional(competition->known) : std::nullopt, at);
    s.run();
}

void TalliskDatabase::saveTheirKeyword(const TheirKeywords::Searched& searched, std::int64_t appID,
                                       std::string_view competitor, std::string_view country,
                                       Day day, Instant at)
{
    write(
        [&](Connection& c) { saveTheirKeyword(c, searched, appID, competitor, country, day, at); });
}

// Only sets the time on a row that startTheirKeywordsRun made; without one nothing changes.
// Finishing again replaces the earlier time.
void TalliskDatabase::finishTheirKeywordsRun(Connection& c, std::int64_t appID,
                                             std::string_view competitor, std::string_view country,
                                             Day day, Instant at)
{
    Statement s(c, "UPDATE their_keyword_run SET finished_at = ? "
                   "WHERE app_id = ? AND competitor = ? AND country = ? AND day = ?");
    s.bindAll(at, appID, competitor, lowercased(country), day.string());
    s.run();
}

void TalliskDatabase::finishTheirKeywordsRun(std::int64_t appID, std::string_view competitor,
                                             std::string_view country, Day day, Instant at)
{
    write([&](Connection& c) { finishTheirKeywordsRun(c, appID, competitor, country, day, at); });
}

// Has three answers: no value when no run was started that day, false when one was started and not
// finished, and true when it has a finish time.
std::optional<bool> TalliskDatabase::theirKeywordsRunFinished(Connection& c, std::int64_t appID,
                                                              std::string_view competitor,
                                                              std::string_view country, Day day)
{
    Statement s(c, "SELECT finished_at FROM their_keyword_run "
                   "WHERE app_id = ? AND competitor = ? AND country = ? AND day = ?");
    s.bindAll(appID, competitor, lowercased(country), day.string());
    if (!s.step()) return std::nullopt;
    return !s.isNull("finished_at");
}

std::optional<bool> TalliskDatabase::theirKeywordsRunFinished(std::int64_t appID,
                                                              std::string_view competitor,
                                                              std::string_view country,
                                                              Day day) const
{
    return read([&](Connection& c) {
        return theirKeywordsRunFinished(c, appID, competitor, country, day);
    });
}

// Looks at when runs were started, so a day whose run never finished counts as well.
std::optional<Day> TalliskDatabase::lastTheirKeywordsDay(Connection& c, std::int64_t appID,
                                                         std::string_view competitor,
                                                         std::string_view country)
{
    Statement s(c, "SELECT MAX(day) FROM their_keyword_run "
                   "WHERE app_id = ? AND competitor = ? AND country = ?");
    s.bindAll(appID, competitor, lowercased(country));
    // MAX gives a row holding null when there are no runs, so it is the null check that catches
    // that case.
    if (!s.step() || s.isNull(0)) return std::nullopt;
    // A stored text that is no day counts as no run rather than as damage.
    return Day::parse(s.text(0));
}

std::optional<Day> TalliskDatabase::lastTheirKeywordsDay(std::int64_t appID,
                                                         std::string_view competitor,
                                                         std::string_view country) const
{
    return read([&](Connection& c) { return lastTheirKeywordsDay(c, appID, competitor, country); });
}

std::vector<TheirKeywords::Searched>
TalliskDatabase::theirKeywords(Connection& c, std::int64_t appID, std::string_view competitor,
                               std::string_view country, Day day)
{
    // Returns terms in the order they were searched. The rowid decides between terms with the same
    // time, so the order does not vary between reads.
    Statement s(c, "SELECT * FROM their_keyword "
                   "WHERE app_id = ? AND competitor = ? AND country = ? AND day = ? "
                   "ORDER BY searched_at, rowid");
    s.bindAll(appID, competitor, lowercased(country), day.string());
    std::vector<TheirKeywords::Searched> terms;
    while (s.step()) {
        TheirKeywords::Searched searched;
        searched.term = s.text("term");
        // A source this code does not know is read as suggested, which keeps the term in the list.
        searched.source = TheirKeywords::sourceFromRaw(s.text("source"))
                              .value_or(TheirKeywords::Source::suggested);
        searched.theirRank = s.optionalInt64("their_rank");
        searched.yourRank = s.optionalInt64("your_rank");
        // Only the median and the known count are stored; the level follows from the median.
        if (const auto median = s.optionalInt64("median_reviews")) {
            // The level is worked out on each read, so a change to Competition::levelOf also
            // applies to terms stored earlier. A missing known count becomes 0.
            searched.competition =
                Competition{*median, s.optionalInt64("reviews_known").value_or(0),
                            Competition::levelOf(*median)};
        }
        terms.push_back(std::move(searched));
    }
    return terms;
}

std::vector<TheirKeywords::Searched> TalliskDatabase::theirKeywords(std::int64_t appID,
                                                                    std::string_view competitor,
                                                                    std::string_view country,
                                                                    Day day) const
{
    return read([&](Connection& c) { return theirKeywords(c, appID, competitor, country, day); });
}

std::vector<std::string> TalliskDatabase::searchesShowing(Connection& c, std::string_view storeID,
                                                          const Market& market, Day since)
{
    // Grouping by phrase gives each search once, however many days it showed the app, placed by
    // its best rank since the given day, that day included. A phrase with ranks 7 and 3 sorts as
    // 3, ahead of one that only reached 5. The text settles ties.
    Statement s(c, "SELECT p.text FROM serp s JOIN phrase p ON p.id = s.phrase_id "
                   "JOIN market m ON m.id = p.market_id\n"
                   "WHERE s.store_id = ? AND m.store = ? AND m.country = ? AND s.day >= ?\n"
                   "GROUP BY p.id ORDER BY MIN(s.rank), p.text");
    // The market's country is compared as it stands, without the lowering that the run queries
    // apply.
    s.bindAll(storeID, rawValue(market.store), market.country, since.string());
    std::vector<std::string> texts;
    while (s.step())
        texts.push_back(s.text(0));
    return texts;
}

std::vector<std::string> TalliskDatabase::searchesShowing(std::string_view storeID,
                                                          const Market& market, Day since) const
{
    return read([&](Connection& c) { return searchesShowing(c, storeID, market, since); });
}

// The week is matched by its exact day text, so the caller must pass the same day the rows were
// stored under; another day of that week finds nothing.
std::vector<BetterKeywords::MarketFind> TalliskDatabase::scanRows(Connection& c, std::int64_t appID,
                                                                  Day week)
{
    Statement s(c, "SELECT * FROM keyword_opportunity WHERE app_id = ? AND week = ? "
                   "ORDER BY searched_at, rowid");
    s.bindAll(appID, week.string());
    std::vector<BetterKeywords::MarketFind> rows;
    while (s.step()) {
        // Each row is read in two parts, the market from its columns and the opportunity from the
        // same row, so both must be taken before the next step.
        Market market = detail::marketColumns(s, "opportunity store");
        rows.push_back({std::move(market), opportunity(s)});
    }
    return rows;
}

std::vector<BetterKeywords::MarketFind> TalliskDatabase::scanRows(std::int64_t appID,
                                                                  Day week) const
{
    return read([&](Connection& c) { return scanRows(c, appID, week); });
}

} // namespace tallisk
