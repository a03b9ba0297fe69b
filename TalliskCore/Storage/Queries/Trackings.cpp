/*
 * Reads and changes which app follows which phrase, and since which day. trackings joins each pair
 * to its app, phrase, concept and market and leaves out markets that are not enabled, while
 * allTrackings returns the bare pairs of every market. Stores and days are parsed on the way out,
 * and one that cannot be parsed ends the whole read with a corrupt error instead of skipping the
 * row.
 */
#include "Records/Tracking.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

// Shared by the single and the batch form of track. Under a uniqueness constraint on the pair,
// tracking it again keeps the existing row and its first since day.
constexpr std::string_view kTrackSQL =
    "INSERT OR IGNORE INTO tracking (app_id, phrase_id, since) VALUES (?, ?, ?)";

// Depends on the aliases in the SELECT of trackings: app and market both have a column called
// store, and a name that occurs twice would resolve to the leftmost one.
TrackingRow trackingRow(const Statement& row)
{
    const auto appStore = storeFromRaw(row.text("app_store"));
    const auto marketStore = storeFromRaw(row.text("market_store"));
    const auto since = Day::parse(row.text("since"));
    if (!appStore || !marketStore || !since) throw StorageError::corrupt("tracking row");
    // Read once and used twice, so the phrase and its concept carry the same id.
    const auto conceptID = row.int64("concept_id");
    return TrackingRow{TrackedApp{row.int64("app_id"), *appStore, row.text("store_id"),
                                  row.text("name"), row.int64("is_mine") != 0,
                                  row.optionalText("app_label")},
                       Phrase{row.int64("phrase_id"), conceptID,
                              Market{*marketStore, row.text("country"), row.text("language"),
                                     row.optionalText("storefront_id")},
                              row.text("text")},
                       Concept{conceptID, row.text("concept_label")}, *since};
}

} // namespace

std::vector<TrackingRow> TalliskDatabase::trackings(Connection& c)
{
    Statement s(c, "SELECT app.id AS app_id, app.store AS app_store, app.store_id, app.name, "
                   "app.is_mine, app.label AS app_label,\n"
                   "       phrase.id AS phrase_id, phrase.text, concept.id AS concept_id, "
                   "concept.label AS concept_label,\n"
                   "       market.store AS market_store, market.country, market.language, "
                   "market.storefront_id,\n"
                   "       tracking.since\n"
                   "FROM tracking\n"
                   "JOIN app ON app.id = tracking.app_id\n"
                   "JOIN phrase ON phrase.id = tracking.phrase_id\n"
                   "JOIN concept ON concept.id = phrase.concept_id\n"
                   "JOIN market ON market.id = phrase.market_id\n"
                   "WHERE market.enabled = 1\n"
                   "ORDER BY app.id, concept_label, market.country, phrase.text");
    std::vector<TrackingRow> rows;
    while (s.step())
        rows.push_back(trackingRow(s));
    return rows;
}

std::vector<TrackingRow> TalliskDatabase::trackings() const
{
    return read([](Connection& c) { return trackings(c); });
}

std::vector<Tracking> TalliskDatabase::allTrackings(Connection& c)
{
    Statement s(c, "SELECT app_id, phrase_id, since FROM tracking ORDER BY app_id, phrase_id");
    std::vector<Tracking> trackings;
    while (s.step()) {
        const auto since = Day::parse(s.text("since"));
        if (!since) throw StorageError::corrupt("tracking row");
        trackings.push_back(Tracking{s.int64("app_id"), s.int64("phrase_id"), *since});
    }
    return trackings;
}

void TalliskDatabase::track(Connection& c, std::int64_t appID, std::int64_t phraseID, Day since)
{
    Statement s(c, kTrackSQL);
    s.bindAll(appID, phraseID, since.string());
    s.run();
}

void TalliskDatabase::track(std::int64_t appID, std::int64_t phraseID, Day since)
{
    write([&](Connection& c) { track(c, appID, phraseID, since); });
}

// Sends all the phrases through one write call and one prepared statement. An empty list returns
// before any write starts.
void TalliskDatabase::track(std::int64_t appID, const std::vector<std::int64_t>& phraseIDs,
                            Day since)
{
    if (phraseIDs.empty()) return;
    write([&](Connection& c) {
        Statement s(c, kTrackSQL);
        for (const auto phraseID : phraseIDs) {
            s.bindAll(appID, phraseID, since.string());
            s.run();
            // SQLite refuses new bindings on a statement that was stepped and not reset, so
            // without this the second phrase would fail.
            s.reset();
        }
    });
}

// Removing a pair that is not tracked deletes no row and is not an error.
void TalliskDatabase::untrack(Connection& c, std::int64_t appID, std::int64_t phraseID)
{
    Statement s(c, "DELETE FROM tracking WHERE app_id = ? AND phrase_id = ?");
    s.bindAll(appID, phraseID);
    s.run();
}

void TalliskDatabase::untrack(std::int64_t appID, std::int64_t phraseID)
{
    write([&](Connection& c) { untrack(c, appID, phraseID); });
}

// A phrase without a row and a row without a used phrase give the same answer, nullopt. No order
// is set, so the first matching row decides.
std::optional<std::int64_t> TalliskDatabase::usedPhrase(Connection& c, std::int64_t phraseID)
{
    Statement s(c, "SELECT used_phrase_id FROM local_word WHERE phrase_id = ? AND used_phrase_id "
                   "IS NOT NULL");
    s.bind(1, phraseID);
    if (!s.step()) return std::nullopt;
    return s.int64("used_phrase_id");
}

} // namespace tallisk
