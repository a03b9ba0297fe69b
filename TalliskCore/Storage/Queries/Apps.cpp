/*
 * Stores the tracked apps, the concepts, and the phrases that belong to a concept and a market.
 * Adding follows one pattern: an insert that tolerates an existing row, then a select by the
 * natural key, so that the caller gets the stored id whether the row is new or old. Phrases reach
 * their market through marketID, which creates the market row on first use. Reading a store name
 * that is not recognised throws, and so fails the whole list.
 */
#include "Records/Concept.h"
#include "Records/Phrase.h"
#include "Records/TrackedApp.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

// The id of the market with this store, country and language, created when no row has them. A
// stored row keeps its storefront id and its enabled flag.
std::int64_t marketID(Connection& c, const Market& market)
{
    Statement insert(c, "INSERT OR IGNORE INTO market (store, country, language, storefront_id) "
                        "VALUES (?, ?, ?, ?)");
    insert.bindAll(rawValue(market.store), market.country, market.language, market.storefrontID);
    insert.run();
    // The id is looked up because an ignored insert creates no row, and SQLite's last insert id
    // would then belong to some earlier one.
    Statement select(c, "SELECT id FROM market WHERE store = ? AND country = ? AND language = ?");
    select.bindAll(rawValue(market.store), market.country, market.language);
    select.step();
    return select.int64("id");
}

} // namespace

// Shared by apps and upsert, so both read a row the same way. Any non-zero is_mine counts as true,
// and a missing label stays absent.
TrackedApp TalliskDatabase::app(const Statement& row)
{
    const auto store = storeFromRaw(row.text("store"));
    if (!store) throw StorageError::corrupt("app store");
    return TrackedApp{row.int64("id"),           *store,
                      row.text("store_id"),      row.text("name"),
                      row.int64("is_mine") != 0, row.optionalText("label")};
}

std::vector<TrackedApp> TalliskDatabase::apps(Connection& c)
{
    Statement s(c, "SELECT * FROM app ORDER BY id");
    std::vector<TrackedApp> found;
    while (s.step())
        found.push_back(app(s));
    return found;
}

std::vector<TrackedApp> TalliskDatabase::apps() const
{
    return read([](Connection& c) { return apps(c); });
}

TrackedApp TalliskDatabase::upsert(Connection& c, const TrackedApp& app)
{
    // The name and is_mine always take the new values, but a label only when one is given: with
    // "Main" stored, no label keeps "Main" and "Beta" replaces it. So a label can't be cleared by
    // leaving it out.
    Statement insert(
        c, "INSERT INTO app (store, store_id, name, is_mine, label) VALUES (?, ?, ?, ?, ?)\n"
           "ON CONFLICT (store, store_id) DO UPDATE SET name = excluded.name, "
           "is_mine = excluded.is_mine,\n"
           "    label = COALESCE(excluded.label, app.label)");
    insert.bindAll(rawValue(app.store), app.storeID, app.name, app.isMine, app.label);
    insert.run();
    // Reads the row back because the result must carry the stored id and the label that COALESCE
    // chose. The id in the app passed in is not used.
    Statement select(c, "SELECT * FROM app WHERE store = ? AND store_id = ?");
    select.bindAll(rawValue(app.store), app.storeID);
    select.step();
    // Qualified because the parameter named app hides the member function.
    return TalliskDatabase::app(select);
}

TrackedApp TalliskDatabase::upsert(const TrackedApp& app)
{
    return write([&](Connection& c) { return upsert(c, app); });
}

// An id without a row deletes nothing and raises no error.
void TalliskDatabase::deleteApp(std::int64_t id)
{
    write([&](Connection& c) {
        Statement s(c, "DELETE FROM app WHERE id = ?");
        s.bind(1, id);
        s.run();
    });
}

std::vector<Concept> TalliskDatabase::concepts(Connection& c)
{
    Statement s(c, "SELECT id, label FROM concept ORDER BY label");
    std::vector<Concept> found;
    while (s.step())
        found.push_back(Concept{s.int64("id"), s.text("label")});
    return found;
}

std::vector<Concept> TalliskDatabase::concepts() const
{
    return read([](Connection& c) { return concepts(c); });
}

// Adding the same label again returns the concept that already has it, with the same id.
Concept TalliskDatabase::addConcept(Connection& c, std::string_view label)
{
    Statement insert(c, "INSERT OR IGNORE INTO concept (label) VALUES (?)");
    insert.bind(1, label);
    insert.run();
    Statement select(c, "SELECT id FROM concept WHERE label = ?");
    select.bind(1, label);
    select.step();
    return Concept{select.int64("id"), std::string(label)};
}

Concept TalliskDatabase::addConcept(std::string_view label)
{
    return write([&](Connection& c) { return addConcept(c, label); });
}

std::vector<Phrase> TalliskDatabase::phrases(Connection& c)
{
    // The inner join attaches each phrase's market, and a phrase whose market row is absent would
    // not be listed.
    Statement s(c,
                "SELECT phrase.id, phrase.concept_id, phrase.text, market.store, market.country, "
                "market.language, market.storefront_id\n"
                "FROM phrase JOIN market ON market.id = phrase.market_id ORDER BY phrase.id");
    std::vector<Phrase> found;
    while (s.step()) {
        const auto store = storeFromRaw(s.text("store"));
        if (!store) throw StorageError::corrupt("market store");
        found.push_back(Phrase{
            s.int64("id"), s.int64("concept_id"),
            Market{*store, s.text("country"), s.text("language"), s.optionalText("storefront_id")},
            s.text("text")});
    }
    return found;
}

std::vector<Phrase> TalliskDatabase::phrases() const
{
    return read([](Connection& c) { return phrases(c); });
}

// A text belongs to one concept within a market. If the market already has the text under concept
// 3, adding it with concept 5 changes nothing and returns concept 3, so callers must look at the
// returned conceptID. The returned market is the caller's own, so its storefront id can differ
// from the stored one.
Phrase TalliskDatabase::addPhrase(Connection& c, std::int64_t conceptID, const Market& market,
                                  std::string_view text)
{
    // Must come first: both the insert and the lookup below need the market's row id.
    const auto marketRow = marketID(c, market);
    Statement insert(c,
                     "INSERT OR IGNORE INTO phrase (concept_id, market_id, text) VALUES (?, ?, ?)");
    insert.bindAll(conceptID, marketRow, text);
    insert.run();
    Statement select(c, "SELECT id, concept_id FROM phrase WHERE market_id = ? AND text = ?");
    select.bindAll(marketRow, text);
    select.step();
    return Phrase{select.int64("id"), select.int64("concept_id"), market, std::string(text)};
}

Phrase TalliskDatabase::addPhrase(std::int64_t conceptID, const Market& market,
                                  std::string_view text)
{
    return write([&](Connection& c) { return addPhrase(c, conceptID, market, text); });
}

} // namespace tallisk
