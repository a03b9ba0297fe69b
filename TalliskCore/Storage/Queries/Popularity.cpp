/*
 * Stores and reads popularity figures for search terms by country and week and, in a table of
 * their own, estimates by store, country and day. Lookups of a figure take the newest week or day
 * and give nothing when no row matches. Two kinds of figures share the popularity table:
 * savePopularity overwrites what is there, while saveImportedPopularity only fills gaps, so the
 * order in which the two run does not change which one stays. Terms and countries are folded
 * before they are bound, on saving and on lookup alike, and new queries must do the same or they
 * miss their rows.
 */
#include "Records/PopularityEstimate.h"
#include "Records/PopularityReading.h"
#include "Records/PopularityRow.h"
#include "Storage/Detail/RowValues.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

namespace tallisk {

std::optional<std::int64_t> TalliskDatabase::popularity(Connection& c, std::string_view term,
                                                        std::string_view country)
{
    // The newest week wins, not the latest fetch, so an older week that is filled in afterwards
    // does not displace a newer figure.
    Statement s(c, "SELECT popularity FROM popularity WHERE term = ? AND country = ? "
                   "ORDER BY week DESC LIMIT 1");
    s.bindAll(lowercased(term), lowercased(country));
    if (!s.step()) return std::nullopt;
    return s.int64("popularity");
}

std::optional<std::int64_t> TalliskDatabase::popularity(std::string_view term,
                                                        std::string_view country) const
{
    return read([&](Connection& c) { return popularity(c, term, country); });
}

std::optional<PopularityReading>
TalliskDatabase::popularityReading(Connection& c, std::string_view term, std::string_view country)
{
    // Filter and order are the same as in popularity, so both report the same figure for a term
    // and country; a change to one belongs in the other too.
    Statement s(c, "SELECT popularity, week, source, fetched_at FROM popularity "
                   "WHERE term = ? AND country = ? ORDER BY week DESC LIMIT 1");
    s.bindAll(lowercased(term), lowercased(country));
    if (!s.step()) return std::nullopt;
    // Only an import is marked otherwise; every other text is a store-ads figure.
    const auto source = popularitySourceFromRaw(s.text("source")) == PopularitySource::astro
                            ? PopularitySource::astro
                            : PopularitySource::appleAds;
    return PopularityReading{s.int64("popularity"), s.text("week"), source,
                             detail::instantColumn(s, "fetched_at", "popularity")};
}

std::optional<PopularityReading> TalliskDatabase::popularityReading(std::string_view term,
                                                                    std::string_view country) const
{
    return read([&](Connection& c) { return popularityReading(c, term, country); });
}

// REPLACE removes the conflicting row and writes a new one, which is why a column left out of the
// list falls back to its default. An upsert with DO UPDATE would instead keep the old import mark
// beside the new figure.
void TalliskDatabase::savePopularity(Connection& c, std::span<const PopularityRow> rows,
                                     Instant fetchedAt)
{
    // The source column is left to its default: a store-ads figure replaces an imported one.
    Statement s(c, "INSERT OR REPLACE INTO popularity (week, country, term, popularity, in_genre, "
                   "rank_in_genre, fetched_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const PopularityRow& row : rows) {
        // SQLite takes no new bindings on a statement that has run and has not been reset.
        s.reset();
        s.bindAll(row.week, lowercased(row.country), lowercased(row.term), row.popularity,
                  row.inGenre, row.rankInGenre, fetchedAt);
        s.run();
    }
}

void TalliskDatabase::savePopularity(std::span<const PopularityRow> rows, Instant fetchedAt)
{
    write([&](Connection& c) { savePopularity(c, rows, fetchedAt); });
}

void TalliskDatabase::saveImportedPopularity(Connection& c,
                                             std::span<const ImportedPopularity> figures,
                                             PopularitySource source)
{
    // OR IGNORE passes over a figure whose key is already stored, whatever the source of the
    // stored one: with 40 in place, an import of 55 for the same week, country and term leaves 40.
    // It also skips a row that breaks a NOT NULL or CHECK rule, without an error. The genre
    // columns are not named and take their defaults.
    Statement s(c, "INSERT OR IGNORE INTO popularity (week, country, term, popularity, "
                   "fetched_at, source) VALUES (?, ?, ?, ?, ?, ?)");
    for (const ImportedPopularity& figure : figures) {
        s.reset();
        // Each imported figure brings its own reading time for fetched_at, where savePopularity
        // gives one time to the whole batch.
        s.bindAll(figure.week, lowercased(figure.country), lowercased(figure.term),
                  figure.popularity, figure.readAt, rawValue(source));
        s.run();
    }
}

bool TalliskDatabase::hasPopularity(Connection& c, std::string_view week, std::string_view country,
                                    std::string_view term)
{
    // EXISTS yields exactly one row holding 0 or 1, so the result of step needs no test. The week
    // must match exactly; a figure for another week does not count, though popularity would return
    // it.
    Statement s(c, "SELECT EXISTS (SELECT 1 FROM popularity WHERE week = ? AND country = ? AND "
                   "term = ?)");
    s.bindAll(week, lowercased(country), lowercased(term));
    s.step();
    return s.int64(0) != 0;
}

void TalliskDatabase::saveImportedPopularity(std::span<const ImportedPopularity> figures,
                                             PopularitySource source)
{
    write([&](Connection& c) { saveImportedPopularity(c, figures, source); });
}

std::optional<PopularityEstimate> TalliskDatabase::popularityEstimate(Connection& c,
                                                                      std::string_view term,
                                                                      Store store,
                                                                      std::string_view country)
{
    // This table is keyed by termKey, not by lowercased as the popularity table is.
    // savePopularityEstimate uses the same key, and the two foldings must not be mixed, or a saved
    // estimate may not be found again.
    Statement s(c, "SELECT day, value, letters, place, typed FROM popularity_estimate "
                   "WHERE store = ? AND country = ? AND term = ? ORDER BY day DESC LIMIT 1");
    s.bindAll(rawValue(store), lowercased(country), termKey(term));
    if (!s.step()) return std::nullopt;
    // letters, place and typed may each be missing and stay empty then, rather than turning into 0
    // or empty text.
    return PopularityEstimate{s.int64("value"), s.optionalInt64("letters"),
                              s.optionalInt64("place"), s.optionalText("typed"),
                              detail::dayColumn(s, "day", "estimate day")};
}

std::optional<PopularityEstimate>
TalliskDatabase::popularityEstimate(std::string_view term, Store store,
                                    std::string_view country) const
{
    return read([&](Connection& c) { return popularityEstimate(c, term, store, country); });
}

// The row is filed under the estimate's own day, which is what popularityEstimate sorts by. The
// time in at is stored beside it and plays no part in that choice.
void TalliskDatabase::savePopularityEstimate(Connection& c, const PopularityEstimate& estimate,
                                             std::string_view term, Store store,
                                             std::string_view country, Instant at)
{
    Statement s(c, "INSERT OR REPLACE INTO popularity_estimate (store, country, term, day, value, "
                   "letters, place, typed, estimated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.bindAll(rawValue(store), lowercased(country), termKey(term), estimate.day.string(),
              estimate.value, estimate.letters, estimate.place, estimate.typed, at);
    s.run();
}

void TalliskDatabase::savePopularityEstimate(const PopularityEstimate& estimate,
                                             std::string_view term, Store store,
                                             std::string_view country, Instant at)
{
    write([&](Connection& c) { savePopularityEstimate(c, estimate, term, store, country, at); });
}

} // namespace tallisk
