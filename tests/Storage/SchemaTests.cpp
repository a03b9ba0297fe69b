/*
 * Checks the schema with raw SQL instead of the record types, so the assertions rest on columns,
 * defaults and foreign key actions. One test migrates a file part of the way, inserts old rows and
 * closes it, then opens the same path through TalliskDatabase and reads what the later steps made
 * of them. The other fills an in-memory database and deletes parent rows to see what happens to
 * their children.
 */
#include "Storage/Migrations.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// The span refers to the elements of migrations() and copies nothing. count must not exceed the
// number of steps, because subspan does not check it.
std::span<const Migration> firstSteps(std::size_t count)
{
    return migrations().subspan(0, count);
}

// Returns a zero-based position. An unknown name throws, so a renamed step stops the test instead
// of migrating to the wrong depth.
std::size_t stepIndex(std::string_view name)
{
    const auto steps = migrations();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].name == name) return i;
    throw std::logic_error("no such migration");
}

// Rows written by an older build survive every later step and read with the later defaults.
TEST(Schema, upgradeKeepsOlderRowsAndFillsRatingsFromListings)
{
    testing::TemporaryFolder folder;
    const auto path = folder / "tallisk.sqlite";
    {
        // The block destroys this connection before TalliskDatabase opens the same path.
        Connection c(path.string(), Connection::Mode::readWrite, 1s);
        // The index becomes a count by adding one: a step at index 2 needs the first 3 steps to be
        // included.
        migrate(c, firstSteps(stepIndex("v3") + 1));
        // Each snapshot is one case for the rating step: a rating without a count, a rating with a
        // count, a zero rating, a zero count, text that is not JSON, and fields without a rating.
        c.execute(R"(
            INSERT INTO app (id, store, store_id, name) VALUES (1, 'ios', '1', 'A');
            INSERT INTO proposal (app_id, store, country, locale, created_at, model, facts_hash,
                facts, fields, targets, dropped, why, findings, input_tokens, output_tokens,
                cache_write_tokens, cache_read_tokens)
                VALUES (1, 'ios', 'us', 'en-US', '2026-01-01 00:00:00.000', 'm', 'h', '{}', '{}',
                        '[]', '[]', '[]', '[]', 1, 2, 3, 4);
            INSERT INTO popularity (week, country, term, popularity, fetched_at)
                VALUES ('2026-01-05', 'us', 'budget', 40, '2026-01-05 00:00:00.000');
            INSERT INTO snapshot (day, app_id, country, fields, taken_at) VALUES
                ('2026-01-01', 1, 'us', '{"fields":{"rating":"4.5"}}', '2026-01-01 00:00:00.000'),
                ('2026-01-02', 1, 'us', '{"fields":{"rating":"4.2","ratingCount":"1200"}}',
                 '2026-01-02 00:00:00.000'),
                ('2026-01-03', 1, 'us', '{"fields":{"rating":"0"}}', '2026-01-03 00:00:00.000'),
                ('2026-01-04', 1, 'us', '{"fields":{"rating":"4.0","ratingCount":"0"}}',
                 '2026-01-04 00:00:00.000'),
                ('2026-01-05', 1, 'us', 'not json', '2026-01-05 00:00:00.000'),
                ('2026-01-06', 1, 'us', '{"fields":{"name":"A"}}', '2026-01-06 00:00:00.000');
        )");
    }
    // Nothing else runs between the old rows and the reads below, so opening the database has to
    // apply the remaining steps.
    TalliskDatabase database(path, 15s);
    database.read([](Connection& c) {
        Statement proposal(c, "SELECT removed, description FROM proposal");
        // A failed ASSERT returns from this lambda only, not from the test body.
        ASSERT_TRUE(proposal.step());
        EXPECT_EQ(proposal.text("removed"), "[]");
        EXPECT_TRUE(proposal.isNull("description"));

        Statement popularity(c, "SELECT source FROM popularity");
        ASSERT_TRUE(popularity.step());
        EXPECT_EQ(popularity.text("source"), "appleads");

        Statement ratings(c,
                          "SELECT day, rating, rating_count, exact FROM rating_day ORDER BY day");
        ASSERT_TRUE(ratings.step());
        EXPECT_EQ(ratings.text("day"), "2026-01-01");
        EXPECT_DOUBLE_EQ(ratings.real("rating"), 4.5);
        // A count the listing did not give stays NULL, so it cannot be mistaken for zero ratings.
        EXPECT_TRUE(ratings.isNull("rating_count"));
        EXPECT_EQ(ratings.int64("exact"), 0);
        ASSERT_TRUE(ratings.step());
        EXPECT_EQ(ratings.text("day"), "2026-01-02");
        EXPECT_EQ(ratings.int64("rating_count"), 1200);
        // Only the first two days give a row. The other four are skipped, and the malformed JSON
        // must not make the migration fail.
        EXPECT_FALSE(ratings.step());
    });
}

TEST(Schema, laterTablesCascadeAndClearAsDeclared)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        c.execute(R"(
            INSERT INTO app (id, store, store_id, name, is_mine) VALUES (1, 'ios', '1', 'Mine', 1);
            INSERT INTO app (id, store, store_id, name) VALUES (2, 'ios', '2', 'Rival');
            INSERT INTO competitor_app (app_id, competitor_id, since) VALUES (1, 2, '2026-01-01');
            INSERT INTO market (id, store, country, language) VALUES (1, 'ios', 'de', 'de');
            INSERT INTO concept (id, label) VALUES (1, 'budget');
            INSERT INTO phrase (id, concept_id, market_id, text) VALUES (1, 1, 1, 'budget');
            INSERT INTO phrase (id, concept_id, market_id, text) VALUES (2, 1, 1, 'haushalt');
            INSERT INTO local_word (phrase_id, used_phrase_id, used_on) VALUES (1, 2, '2026-01-01');
            INSERT INTO local_word (phrase_id) VALUES (2);
            INSERT INTO niche_run (id, store, country, genre, day, started_at)
                VALUES (1, 'ios', 'us', 6000, '2026-01-01', '2026-01-01 00:00:00.000');
            INSERT INTO niche_phrase (run_id, ordinal, phrase, source, shared_by)
                VALUES (1, 0, 'budget', 'names', 2);
            INSERT INTO niche_idea (run_id, ordinal, title, phrases, why, asked_at)
                VALUES (1, 0, 't', '[]', 'w', '2026-01-01 00:00:00.000');
        )");
        // Phrase 2 is referenced in two ways: the local_word row it owns is deleted with it, while
        // the row of phrase 1 survives and only loses its used_phrase_id.
        c.execute("DELETE FROM phrase WHERE id = 2");
        Statement local(c, "SELECT phrase_id, used_phrase_id FROM local_word");
        ASSERT_TRUE(local.step());
        EXPECT_EQ(local.int64("phrase_id"), 1);
        EXPECT_TRUE(local.isNull("used_phrase_id"));
        EXPECT_FALSE(local.step());

        c.execute("DELETE FROM niche_run");
        for (const char* table : {"niche_phrase", "niche_idea"}) {
            // A table name cannot be bound as a parameter, so it is joined into the text from the
            // fixed list above.
            Statement count(c, std::string("SELECT count(*) FROM ") + table);
            count.step();
            EXPECT_EQ(count.int64(0), 0) << table;
        }

        // App 2 is the competitor in the link and app 1 stays, so the row can only go through
        // competitor_id.
        c.execute("DELETE FROM app WHERE id = 2");
        Statement links(c, "SELECT count(*) FROM competitor_app");
        links.step();
        EXPECT_EQ(links.int64(0), 0);
    });
}

} // namespace
} // namespace tallisk
