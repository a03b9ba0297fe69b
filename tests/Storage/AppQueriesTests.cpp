/*
 * Checks how apps, concepts and phrases are stored, matched and listed, and what goes when an app
 * is deleted, each test on its own in-memory database. Rows normally enter through upsert,
 * addConcept and addPhrase; raw SQL seeds the states a test wants to set exactly, such as unknown
 * store names or disabled markets. The deletion test compares row counts of the whole schema
 * before and after, and holds the hand-kept table list against the foreign keys the schema really
 * declares.
 */
#include "Records/Concept.h"
#include "Records/Phrase.h"
#include "Records/TrackedApp.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace tallisk {
namespace {

using testing::execute;
using testing::scalar;

// Leaves the id empty, as for an app not yet stored; upsert hands back the record with its id
// filled in.
TrackedApp newApp(Store store, std::string storeID, std::string name, bool isMine,
                  std::optional<std::string> label)
{
    return TrackedApp{std::nullopt,    store,  std::move(storeID),
                      std::move(name), isMine, std::move(label)};
}

// Fails the test when the call returns normally, and otherwise wants both the corrupt case and the
// exact detail text. An exception of another type is not caught here and fails the test by
// escaping.
void expectCorrupt(const std::function<void()>& call, std::string_view what)
{
    try {
        call();
        ADD_FAILURE() << "read a corrupt row";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.errorCase(), StorageError::Case::corrupt);
        EXPECT_EQ(error.detail(), what);
    }
}

TEST(AppQueries, upsertFindsTheAppByStoreAndStoreIDAndKeepsALabelNotReplaced)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_TRUE(database.apps().empty());
    const auto first = database.upsert(newApp(Store::appStore, "123", "Budget", true, "Mine"));
    ASSERT_TRUE(first.id.has_value());

    // The id passed in is ignored; no label keeps the stored one, and the flag can go back.
    auto update = newApp(Store::appStore, "123", "Budget Pro", false, std::nullopt);
    // An id that was honoured would give a result with 999, or a second app; the comparison below
    // expects the id from the first insert.
    update.id = 999;
    EXPECT_EQ(database.upsert(update),
              (TrackedApp{first.id, Store::appStore, "123", "Budget Pro", false, "Mine"}));
    // An empty label is a label, and an empty name a name.
    EXPECT_EQ(database.upsert(newApp(Store::appStore, "123", "", false, "")),
              (TrackedApp{first.id, Store::appStore, "123", "", false, ""}));

    // Same store ID, other store: the two together are the key, so this is a second app and not an
    // update of the first.
    const auto twin = database.upsert(newApp(Store::iPad, "123", "Budget", true, std::nullopt));
    EXPECT_NE(twin.id, first.id);
    const auto apps = database.apps();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].id, first.id);
    EXPECT_EQ(apps[1], twin);
}

TEST(AppQueries, conceptsAreExactLabelsInByteOrder)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_TRUE(database.concepts().empty());
    const auto apple = database.addConcept("apple");
    // Adding a label that exists returns the stored record, id included, so callers can add
    // without looking first.
    EXPECT_EQ(database.addConcept("apple"), apple);
    const auto capital = database.addConcept("Apple");
    EXPECT_NE(capital.id, apple.id);
    const auto zoo = database.addConcept("Zoo");
    // Bytes order capitals before small letters: A is 0x41, Z is 0x5A and a is 0x61, which puts
    // Zoo ahead of apple. An order that ignores case would put Zoo last.
    EXPECT_EQ(database.concepts(), (std::vector<Concept>{capital, zoo, apple}));
}

TEST(AppQueries, aTextBelongsToOneConceptWithinAMarket)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_TRUE(database.phrases().empty());
    const auto a = database.addConcept("budget");
    const auto b = database.addConcept("money");
    const auto france = Market::appStore("fr", "fr");
    // The comparison below includes the whole market. Without a storefront here it would not show
    // that addPhrase keeps one.
    ASSERT_TRUE(france.storefrontID.has_value());

    const auto first = database.addPhrase(*a.id, france, "budget");
    EXPECT_EQ(first, (Phrase{first.id, *a.id, france, "budget"}));
    // Concept a already holds this text in France, so asking for b changes nothing and returns a's
    // phrase. Callers must read conceptID from the result rather than assume the one they passed.
    EXPECT_EQ(database.addPhrase(*b.id, france, "budget"), first);
    // The same text in another market is another phrase.
    const auto play = database.addPhrase(*b.id, Market::googlePlay("fr", "fr"), "budget");
    EXPECT_NE(play.id, first.id);
    EXPECT_EQ(play.conceptID, *b.id);
    EXPECT_EQ(database.phrases(), (std::vector<Phrase>{first, play}));
}

TEST(AppQueries, anExistingMarketKeepsItsStoredRow)
{
    auto database = TalliskDatabase::inMemory();
    const auto keyword = database.addConcept("budget");
    // Seeded by SQL to fix the exact stored values: market 1 has its codes in upper case, while
    // market 2 has a storefront of its own and is switched off. Adding a phrase later must leave
    // all of that as it is.
    execute(database, R"(
        INSERT INTO market (id, store, country, language) VALUES (1, 'android', 'DE', 'DE');
        INSERT INTO phrase (concept_id, market_id, text) VALUES (1, 1, 'haushalt');
        INSERT INTO market (id, store, country, language, storefront_id, enabled)
            VALUES (2, 'ios', 'fr', 'fr', '143442-3,29', 0);
    )");
    // Differs from stored market 2 in the case of its country and in its storefront. It must still
    // match that row, as the count of two markets below confirms; a case-sensitive match would
    // insert a third.
    const Market other{Store::appStore, "FR", "fr", "999999"};
    const auto phrase = database.addPhrase(*keyword.id, other, "argent");
    // The phrase just added carries the market as the caller gave it, 999999 included. The stored
    // storefront appears only when the phrases are read back.
    EXPECT_EQ(phrase.market, other);

    const auto stored = database.phrases();
    ASSERT_EQ(stored.size(), 2u);
    // A market stored in upper case reads back lower case.
    EXPECT_EQ(stored[0].market.country, "de");
    EXPECT_EQ(stored[0].market.language, "de");
    // The stored storefront wins over the one passed to addPhrase.
    EXPECT_EQ(stored[1].market, (Market{Store::appStore, "fr", "fr", "143442-3,29"}));
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM market"), 2);
    // Using a disabled market for a new phrase must not switch it on again.
    EXPECT_EQ(scalar(database, "SELECT enabled FROM market WHERE id = 2"), 0);
}

TEST(AppQueries, aPhraseOfAMissingConceptFailsAndLeavesNoNewMarket)
{
    auto database = TalliskDatabase::inMemory();
    // Neither concept 42 nor the German market exists. The phrase cannot be stored, and the market
    // that would have been created for it must go with it, or failed adds would pile up unused
    // markets.
    EXPECT_THROW(database.addPhrase(42, Market::appStore("de", "de"), "budget"), StorageError);
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM market"), 0);
}

TEST(AppQueries, combinedAddsCommitTogetherOrNotAtAll)
{
    auto database = TalliskDatabase::inMemory();
    // The static overloads take the connection of the write that is already open, so the three
    // adds share one transaction. The exception undoes them all and still reaches the caller with
    // its own type.
    EXPECT_THROW(database.write([](Connection& c) {
        const auto keyword = TalliskDatabase::addConcept(c, "budget");
        TalliskDatabase::addPhrase(c, *keyword.id, Market::appStore("us", "en"), "budget");
        TalliskDatabase::upsert(c, newApp(Store::appStore, "1", "A", true, std::nullopt));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_TRUE(database.concepts().empty());
    EXPECT_TRUE(database.phrases().empty());
    EXPECT_TRUE(database.apps().empty());
}

TEST(AppQueries, unknownStoreNamesFailTheWholeList)
{
    auto database = TalliskDatabase::inMemory();
    database.upsert(newApp(Store::appStore, "1", "Fine", true, std::nullopt));
    execute(database, R"(
        INSERT INTO app (store, store_id, name) VALUES ('itunes', '2', 'Odd');
        INSERT INTO concept (id, label) VALUES (1, 'budget');
        INSERT INTO market (id, store, country, language) VALUES (1, 'play', 'fr', 'fr');
        INSERT INTO phrase (concept_id, market_id, text) VALUES (1, 1, 'budget');
    )");
    // The schema accepts any store text, so the check happens on reading. The valid app named Fine
    // is not returned either: one bad row fails the call instead of being dropped quietly. The
    // detail tells an app's store from a market's.
    expectCorrupt([&] { database.apps(); }, "app store");
    expectCorrupt([&] { database.phrases(); }, "market store");
}

// Every table whose rows hang off an app by its id; deleting the app empties them of its rows.
const std::set<std::string> kPerAppTables{
    "app_brief",     "archived_listing",  "change_event",
    "chart_rank",    "competitor_app",    "experiment",
    "history_file",  "history_status",    "keyword_opportunity",
    "name_watch",    "observation",       "play_listing_traffic",
    "proposal",      "rating_day",        "review",
    "review_status", "search_traffic",    "snapshot",
    "their_keyword", "their_keyword_run", "tracking"};

// One row per per-app table for the app bound as ?1.
constexpr std::string_view kPerAppRows[] = {
    "INSERT INTO tracking (app_id, phrase_id, since) VALUES (?1, 1, '2026-03-01')",
    "INSERT INTO observation (day, app_id, phrase_id, sample, status_kind, rank, measured_at, "
    "source, run_id) VALUES ('2026-03-01', ?1, 1, 0, 'measured', 3, '2026-03-01 08:00:00.000', "
    "'appstore-native', 1)",
    "INSERT INTO snapshot (day, app_id, country, fields, taken_at) VALUES ('2026-03-01', ?1, 'fr', "
    "'{\"fields\":{}}', '2026-03-01 08:00:00.000')",
    "INSERT INTO change_event (app_id, country, field, day) VALUES (?1, 'fr', 'name', "
    "'2026-03-01')",
    "INSERT INTO experiment (change_id, app_id, country, opened_on, verdict_on) VALUES ((SELECT "
    "max(id) FROM change_event WHERE app_id = ?1), ?1, 'fr', '2026-03-01', '2026-03-29')",
    "INSERT INTO proposal (app_id, store, country, locale, created_at, model, facts_hash, facts, "
    "fields, targets, dropped, why, findings, input_tokens, output_tokens, cache_write_tokens, "
    "cache_read_tokens) VALUES (?1, 'ios', 'fr', 'fr-FR', '2026-03-01 08:00:00.000', 'm', 'h', "
    "'{}', '{}', '[]', '[]', '[]', '[]', 1, 1, 0, 0)",
    "INSERT INTO search_traffic (app_id, day, territory, metric, value, processing_date) VALUES "
    "(?1, '2026-03-01', 'FR', 'impressions', 10, '2026-03-02')",
    "INSERT INTO play_listing_traffic (app_id, day, traffic_source, search_term, visitors, "
    "acquisitions) VALUES (?1, '2026-03-01', 'search', 'budget', 5, 1)",
    "INSERT INTO archived_listing (app_id, captured_at, address, fields) VALUES (?1, "
    "'20200101000000', 'https://example.com/app', '{}')",
    "INSERT INTO history_status (app_id, source, status, checked_at) VALUES (?1, 'analytics', "
    "'ok', '2026-03-01 08:00:00.000')",
    "INSERT INTO history_file (source, file_id, app_id, read_at) VALUES ('analytics', 'file-' || "
    "?1, ?1, '2026-03-01 08:00:00.000')",
    "INSERT INTO chart_rank (day, app_id, country, chart, genre, rank, listed, read_at) VALUES "
    "('2026-03-01', ?1, 'fr', 'free', 6000, 4, 200, '2026-03-01 08:00:00.000')",
    "INSERT INTO their_keyword_run (app_id, competitor, country, day, started_at) VALUES (?1, "
    "'999', 'fr', '2026-03-01', '2026-03-01 08:00:00.000')",
    "INSERT INTO their_keyword (app_id, competitor, country, day, term, source, searched_at) "
    "VALUES (?1, '999', 'fr', '2026-03-01', 'budget', 'name', '2026-03-01 08:00:00.000')",
    "INSERT INTO rating_day (app_id, country, day, rating) VALUES (?1, 'fr', '2026-03-01', 4.5)",
    "INSERT INTO review (app_id, review_id, rating, title, body, author, written_at, read_at) "
    "VALUES (?1, 'r1', 5, 't', 'b', 'a', '2026-03-01 08:00:00.000', '2026-03-01 08:00:00.000')",
    "INSERT INTO review_status (app_id, status, checked_at) VALUES (?1, '{\"notConnected\":{}}', "
    "'2026-03-01 08:00:00.000')",
    "INSERT INTO name_watch (day, market, app_id, term, attempt, rank, store_id) VALUES "
    "('2026-03-01', 'ios:fr', ?1, 'Budget', 0, 1, '999')",
    "INSERT INTO keyword_opportunity (app_id, store, country, language, week, term_key, term, "
    "source, depth, found_on, searched_at) VALUES (?1, 'ios', 'fr', 'fr', '2026-03-01', 'budget', "
    "'budget', 'suggested', 250, '2026-03-01', '2026-03-01 08:00:00.000')",
    "INSERT INTO app_brief (app_id, text, updated_at) VALUES (?1, 'brief', "
    "'2026-03-01 08:00:00.000')",
};

// Takes the table names from the schema instead of a list, so a table added later is counted, and
// compared by the deletion test, without a change here.
std::map<std::string, std::int64_t> rowCounts(const TalliskDatabase& database)
{
    return database.read([](Connection& c) {
        std::map<std::string, std::int64_t> counts;
        Statement tables(c, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (tables.step()) {
            const auto table = tables.text("name");
            // Names from the schema itself.
            Statement count(c, "SELECT count(*) FROM \"" + table + "\"");
            // A count without grouping gives exactly one row, even for an empty table, so a single
            // step is enough and its result needs no check.
            count.step();
            counts[table] = count.int64(0);
        }
        return counts;
    });
}

TEST(AppQueries, deletingAnAppDeletesWhatHangsOffItAndNothingElse)
{
    auto database = TalliskDatabase::inMemory();
    const std::set<std::string> cascading = database.read([](Connection& c) {
        std::set<std::string> tables;
        // Lists the tables with a foreign key to app that cascades on delete. A new per-app table
        // makes the comparison below fail until it joins kPerAppTables, and a reference to app
        // declared without the cascade keeps its table out of this set.
        Statement s(c,
                    "SELECT DISTINCT m.name FROM sqlite_master AS m, "
                    "pragma_foreign_key_list(m.name) AS f "
                    "WHERE m.type = 'table' AND f.\"table\" = 'app' AND f.on_delete = 'CASCADE'");
        while (s.step())
            tables.insert(s.text("name"));
        return tables;
    });
    EXPECT_EQ(cascading, kPerAppTables);

    // Apps 1 and 2 will each get a full set of rows, and app 3 is there to be linked as a
    // competitor, in both directions with app 1. The serp, store_app and alert rows mention app 1
    // by its store ID 123 and not by its id, so they must outlive it. Market, concept, phrase and
    // run come first because the per-app rows refer to them.
    execute(database, R"(
        INSERT INTO app (id, store, store_id, name, is_mine) VALUES (1, 'ios', '123', 'Budget', 1);
        INSERT INTO app (id, store, store_id, name, is_mine) VALUES (2, 'ios', '456', 'Other', 1);
        INSERT INTO app (id, store, store_id, name) VALUES (3, 'ios', '789', 'Rival');
        INSERT INTO competitor_app (app_id, competitor_id, since) VALUES (1, 3, '2026-03-01');
        INSERT INTO competitor_app (app_id, competitor_id, since) VALUES (3, 1, '2026-03-01');
        INSERT INTO competitor_app (app_id, competitor_id, since) VALUES (2, 3, '2026-03-01');
        INSERT INTO market (id, store, country, language) VALUES (1, 'ios', 'fr', 'fr');
        INSERT INTO concept (id, label) VALUES (1, 'budget');
        INSERT INTO phrase (id, concept_id, market_id, text) VALUES (1, 1, 1, 'budget');
        INSERT INTO run (id, day, trigger, started_at) VALUES (1, '2026-03-01', 'manual',
                                                               '2026-03-01 08:00:00.000');
        INSERT INTO serp (day, phrase_id, rank, store_id, name) VALUES ('2026-03-01', 1, 1, '123',
                                                                        'Budget');
        INSERT INTO store_app (store, store_id, country, name, seen_at)
            VALUES ('ios', '123', 'fr', 'Budget', '2026-03-01 08:00:00.000');
        INSERT INTO setting (key, value) VALUES ('apps.unreleased', '1');
        INSERT INTO alert (day, kind, subject, message, created_at)
            VALUES ('2026-03-01', 'appNotFound', '123', 'm', '2026-03-01 08:00:00.000');
        INSERT INTO concept_note (concept_id, note, updated_at)
            VALUES (1, 'n', '2026-03-01 08:00:00.000');
        INSERT INTO local_word (phrase_id) VALUES (1);
    )");
    database.write([](Connection& c) {
        // The order of kPerAppRows matters: the experiment row looks up the newest change_event of
        // the same app, so that row must already be in. App 2 gets the same rows as app 1 to show
        // that a delete stays within one app.
        for (const std::int64_t app : {1, 2}) {
            for (const auto sql : kPerAppRows) {
                Statement s(c, sql);
                s.bind(1, app);
                s.run();
            }
        }
    });

    const auto before = rowCounts(database);
    // One row for each of the two apps is the least that makes the halving below mean something. A
    // table missing from kPerAppRows would have no rows and pass as 0 equal to 0; this check stops
    // that.
    for (const auto& table : kPerAppTables)
        EXPECT_GE(before.at(table), 2) << table;
    database.deleteApp(1);
    database.deleteApp(1); // nothing left to delete, and no error
    const auto after = rowCounts(database);

    // Walks the counts of the whole schema, so a table that is in no list but loses rows still
    // fails, in the last branch.
    for (const auto& [table, count] : before) {
        if (table == "app") {
            EXPECT_EQ(after.at(table), count - 1);
        } else if (table == "competitor_app") {
            // Links in either direction go; the other app's link stays.
            EXPECT_EQ(after.at(table), 1);
            // Of the three links, 1 to 3 and 3 to 1 involve the deleted app and go. The link from
            // 2 to 3 is left, so the one remaining app_id is 2.
            EXPECT_EQ(scalar(database, "SELECT app_id FROM competitor_app"), 2);
        } else if (kPerAppTables.contains(table)) {
            // Both apps put the same number of rows in each of these tables, so deleting one app
            // leaves half: 2 becomes 1. The count alone would not tell whose rows went, hence the
            // query for app 1 below.
            EXPECT_EQ(after.at(table), count / 2) << table;
            // Names from the list above.
            EXPECT_EQ(scalar(database, "SELECT count(*) FROM " + table + " WHERE app_id = 1"), 0)
                << table;
        } else {
            // Covers the rows shared between apps and those tied only to a store ID, which a
            // delete must not touch.
            EXPECT_EQ(after.at(table), count) << table;
        }
    }
    // The tracking row of app 1 pointed at this phrase. The cascade runs from app to tracking and
    // must not go on to the phrase or its concept.
    EXPECT_EQ(database.phrases().size(), 1u);
    EXPECT_EQ(database.concepts().size(), 1u);
}

} // namespace
} // namespace tallisk
