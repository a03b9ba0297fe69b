/*
 * Checks, against in-memory databases, which apps reach the first ten places over a range of days,
 * how competitor links are kept, and when the data mark changes. Rows go in through small helpers
 * or plain SQL and are read back through TalliskDatabase. The top-ten and competitor tests share a
 * fixture that seeds two apps and three phrases before each test. Most mark tests start from one
 * prepared database, take the mark, make a change and compare, so anything written before that
 * first reading cannot count as the change.
 */
#include "Records/BetterKeywords.h"
#include "Records/PopularityRow.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "Storage/StorageSeeds.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::at;

// Two apps on three phrases of one market.
void seedPhrases(Connection& c)
{
    testing::insertApp(c, 1);
    testing::insertApp(c, 2);
    c.execute(R"(
        INSERT INTO market (id, store, country, language) VALUES (1, 'ios', 'fr', 'fr');
        INSERT INTO concept (id, label) VALUES (1, 'budget');
        INSERT INTO phrase (id, concept_id, market_id, text) VALUES
            (1, 1, 1, 'budget'), (2, 1, 1, 'budget app'), (3, 1, 1, 'budget planner');
    )");
}

// Writes one raw observation row. Sample -1 is what the tests below use for a final reading; a
// reading that found no place carries an empty rank.
void observe(Connection& c, std::string_view day, std::int64_t appID, std::int64_t phraseID,
             std::int64_t sample, std::string_view status, std::optional<std::int64_t> rank)
{
    Statement s(c, "INSERT INTO observation (day, app_id, phrase_id, sample, status_kind, rank, "
                   "measured_at, source) VALUES (?, ?, ?, ?, ?, ?, ?, 'native')");
    // The measuring time follows from the sample: -1 gives at(99), which the last mark test
    // expects as 08:01:39, 99 seconds past 08:00:00.
    s.bindAll(day, appID, phraseID, sample, status, rank, at(static_cast<int>(sample) + 100));
    s.run();
}

// Returns the text of the statements that start on the connection while work runs. Tracing is
// switched on inside the read, so anything the read runs before calling the lambda is not in the
// list.
std::vector<std::string> statementsWhile(TalliskDatabase& database,
                                         const std::function<void(Connection&)>& work)
{
    std::vector<std::string> texts;
    database.read([&](Connection& c) {
        sqlite3_trace_v2(
            c.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* context, void* statement, void*) {
                // sqlite3_sql returns the text as prepared, with its ? marks in place. The
                // expanded form would show the bound values and hide whether they were bound or
                // written in.
                static_cast<std::vector<std::string>*>(context)->push_back(
                    sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
                return 0;
            },
            &texts);
        work(c);
        // The trace holds a pointer to the local texts, so it has to be switched off before this
        // function returns.
        sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    });
    return texts;
}

class TopTen : public ::testing::Test {
protected:
    void SetUp() override { database.write(seedPhrases); }
    // GoogleTest builds a new fixture for each test, so rows written by one test do not reach
    // another.
    TalliskDatabase database = TalliskDatabase::inMemory();
    // Both ends count: a reading on March 1 or on March 3 lies inside the range.
    const Day from{2026, 3, 1};
    const Day to{2026, 3, 3};
};

TEST_F(TopTen, ownRanksCountFinalMeasuredReadingsOfTenOrBetter)
{
    database.write([](Connection& c) {
        // App 1 stands at 11, 10 and 11 on the three days; the single day at 10 is enough to count
        // it for phrase 1.
        observe(c, "2026-03-01", 1, 1, -1, "measured", 11);
        observe(c, "2026-03-02", 1, 1, -1, "measured", 10);
        observe(c, "2026-03-03", 1, 1, -1, "measured", 11);
        observe(c, "2026-03-03", 2, 1, -1, "measured", 1);
        // Phrase 2 gets no app: app 2 has 11 as its final rank and its rank 2 belongs to sample 0,
        // while app 1's rank 3 is only suspect.
        observe(c, "2026-03-02", 2, 2, -1, "measured", 11);
        observe(c, "2026-03-02", 2, 2, 0, "measured", 2);
        observe(c, "2026-03-02", 1, 2, -1, "suspect", 3);
        observe(c, "2026-03-02", 1, 3, -1, "notRanked", std::nullopt);
        // These two first places for phrase 3 lie one day before and one day after the range.
        observe(c, "2026-02-28", 1, 3, -1, "measured", 1);
        observe(c, "2026-03-04", 2, 3, -1, "measured", 1);
    });
    const std::map<std::int64_t, std::set<std::int64_t>> expected{{1, {1, 2}}};
    EXPECT_EQ(database.topTenResults(from, to, {1, 2, 3}), expected);
    // A phrase without a result has no key at all, rather than a key with an empty set.
    EXPECT_EQ(database.topTenResults(from, to, {2, 3}),
              (std::map<std::int64_t, std::set<std::int64_t>>{}));
    EXPECT_EQ(database.topTenResults(Day{2026, 2, 28}, Day{2026, 2, 28}, {3}),
              (std::map<std::int64_t, std::set<std::int64_t>>{{3, {1}}}));
    EXPECT_TRUE(database.topTenResults(to, from, {1, 2, 3}).empty());
}

TEST_F(TopTen, searchPagesGiveTheStoreIdsOfTheFirstTen)
{
    database.write([](Connection& c) {
        // For phrase 1, a is in the first ten on two days but is listed once, b just makes it at
        // 10, and c misses at 11. Phrase 2 has rows only outside the range.
        c.execute(R"(
            INSERT INTO serp (day, phrase_id, rank, store_id, name) VALUES
                ('2026-03-01', 1, 1, 'a', 'A'), ('2026-03-03', 1, 10, 'b', 'B'),
                ('2026-03-02', 1, 11, 'c', 'C'), ('2026-03-02', 1, 2, 'a', 'A'),
                ('2026-02-28', 2, 1, 'd', 'D'), ('2026-03-04', 2, 1, 'e', 'E'),
                ('2026-03-02', 3, 4, 'f', 'F');
        )");
    });
    const std::map<std::int64_t, std::set<std::string>> expected{{1, {"a", "b"}}};
    // Phrase 3 has an app at place 4 within the range but is not asked for, so it must not appear.
    EXPECT_EQ(database.topTenApps(from, to, {1, 2}), expected);
    EXPECT_TRUE(database.topTenApps(to, from, {1, 2, 3}).empty());
}

TEST_F(TopTen, phraseIdsAreBoundAsOneArrayNeverWrittenIntoTheStatement)
{
    const auto texts = statementsWhile(database, [&](Connection& c) {
        TalliskDatabase::topTenResults(c, from, to, {3, 1, 2});
        TalliskDatabase::topTenApps(c, from, to, {3, 1, 2});
        // An empty list of phrases must run no statement, which is why three calls leave two
        // texts.
        TalliskDatabase::topTenApps(c, from, to, {});
    });
    ASSERT_EQ(texts.size(), 2U);
    for (const auto& text : texts) {
        // json_each turns the one bound array into rows, so the text stays the same however many
        // ids are asked for.
        EXPECT_NE(text.find("phrase_id IN (SELECT value FROM json_each(?))"), std::string::npos)
            << text;
        EXPECT_EQ(text.find("1,2,3"), std::string::npos) << text;
    }
}

TEST_F(TopTen, competitorLinksKeepTheirFirstDayAndNeverLinkAnAppToItself)
{
    database.write([](Connection& c) { testing::insertApp(c, 3); });
    EXPECT_TRUE(database.competitorLinks().empty());
    // The first argument is the competitor, the second the app it belongs to. Linking app 1 to
    // itself is ignored without an error.
    database.recordCompetitor(1, 1, from);
    EXPECT_TRUE(database.competitorLinks().empty());

    database.recordCompetitor(2, 1, from);
    // Recording the same pair again must leave March 1 in place; the count at the end looks for
    // exactly that row.
    database.recordCompetitor(2, 1, to);
    database.recordCompetitor(3, 1, to);
    database.recordCompetitor(1, 3, to);
    const std::map<std::int64_t, std::set<std::int64_t>> expected{{1, {2, 3}}, {3, {1}}};
    EXPECT_EQ(database.competitorLinks(), expected);
    EXPECT_EQ(database.read([](Connection& c) {
        return testing::countRows(c, "SELECT count(*) FROM competitor_app WHERE app_id = 1 AND "
                                     "competitor_id = 2 AND since = '2026-03-01'");
    }),
              1);
}

TEST(DataMark, ofAnEmptyDatabaseIsNineteenEmptyValues)
{
    // Eighteen bars part the nineteen values. The last one, the week, is empty here, so the mark
    // ends in a bar.
    EXPECT_EQ(TalliskDatabase::inMemory().dataMark(),
              "0|0||0.0|0|0|0||0|0|0|0|0|0|0.0|0|0.0|0:0:0.0|");
}

// One write that must move the mark. The name becomes part of the test's name, where GoogleTest
// accepts only letters, digits and underscores.
struct MarkCase {
    const char* name;
    std::function<void(TalliskDatabase&)> change;
};
void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

void sql(TalliskDatabase& database, std::string_view script)
{
    database.write([&](Connection& c) { c.execute(script); });
}

// A database holding some of everything the mark watches.
TalliskDatabase markedDatabase()
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        seedPhrases(c);
        observe(c, "2026-03-01", 1, 1, -1, "measured", 4);
        c.execute(R"(
            INSERT INTO tracking (app_id, phrase_id, since) VALUES (1, 1, '2026-03-01');
            INSERT INTO serp (day, phrase_id, rank, store_id, name) VALUES ('2026-03-01', 1, 1, 'a', 'A');
            INSERT INTO local_word (phrase_id, keep) VALUES (1, 0);
        )");
    });
    BetterKeywords::Found found{"budget", BetterKeywords::Source::suggested,
                                true,     4,
                                250,      std::nullopt,
                                20,       std::nullopt,
                                false,    Day{2026, 3, 1}};
    database.saveOpportunity(found, 1, Market::appStore("fr", "fr"), Day{2026, 3, 1}, at(0));
    database.setSetting("opportunities.week", "2026-03-01");
    return database;
}

class DataMarkMoves : public ::testing::TestWithParam<MarkCase> {};

// Counting rows would not be enough for these cases: changing the rank from 4 to 5 in place leaves
// one observation, and the mark has to move all the same.
TEST_P(DataMarkMoves, whenMeasuredDataChanges)
{
    auto database = markedDatabase();
    const auto before = database.dataMark();
    GetParam().change(database);
    EXPECT_NE(database.dataMark(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DataMarkMoves,
    ::testing::Values(
        MarkCase{"observationAdded",
                 [](TalliskDatabase& d) {
                     d.write(
                         [](Connection& c) { observe(c, "2026-03-02", 1, 1, -1, "measured", 4); });
                 }},
        MarkCase{"rankCorrectedInPlace",
                 [](TalliskDatabase& d) { sql(d, "UPDATE observation SET rank = 5"); }},
        MarkCase{
            "trackingMovedToAnotherPhrase",
            [](TalliskDatabase& d) {
                // The number of trackings stays 1, so the mark must also depend on which phrase is
                // tracked.
                sql(d,
                    "DELETE FROM tracking; "
                    "INSERT INTO tracking (app_id, phrase_id, since) VALUES (1, 2, '2026-03-01')");
            }},
        MarkCase{"searchPageStored",
                 [](TalliskDatabase& d) {
                     sql(d, "INSERT INTO serp (day, phrase_id, rank, store_id, name) "
                            "VALUES ('2026-03-02', 1, 1, 'a', 'A')");
                 }},
        MarkCase{"listingStored",
                 [](TalliskDatabase& d) {
                     sql(d, "INSERT INTO snapshot (day, app_id, country, fields, taken_at) "
                            "VALUES ('2026-03-02', 1, 'fr', '{}', '2026-03-02 08:00:00.000')");
                 }},
        MarkCase{"changeRecorded",
                 [](TalliskDatabase& d) {
                     sql(d, "INSERT INTO change_event (id, app_id, country, field, day) "
                            "VALUES (1, 1, 'fr', 'name', '2026-03-02')");
                 }},
        MarkCase{
            "appAdded",
            [](TalliskDatabase& d) { d.write([](Connection& c) { testing::insertApp(c, 9); }); }},
        MarkCase{"localWordKept",
                 [](TalliskDatabase& d) { sql(d, "UPDATE local_word SET keep = 1"); }},
        MarkCase{"localWordUsed",
                 [](TalliskDatabase& d) { sql(d, "UPDATE local_word SET used_phrase_id = 3"); }},
        MarkCase{"storeAdsFigureSaved",
                 [](TalliskDatabase& d) {
                     const std::vector<PopularityRow> rows{
                         {"budget", "fr", "2026-03-01", 40, {}, {}, {}}};
                     d.savePopularity(rows, at(0));
                 }},
        MarkCase{"opportunityPopularitySet",
                 [](TalliskDatabase& d) {
                     // The opportunity was saved as "budget"; the mark has to move although the
                     // text given here starts with a capital.
                     d.setOpportunityPopularity(30, false, "Budget", 1,
                                                Market::appStore("fr", "fr"), Day{2026, 3, 1});
                 }},
        MarkCase{
            "opportunitySavedAgain",
            [](TalliskDatabase& d) {
                // These are the values markedDatabase already saved. Only the time differs, at(9)
                // instead of at(0), and that alone must move the mark.
                BetterKeywords::Found found{"budget", BetterKeywords::Source::suggested,
                                            true,     4,
                                            250,      std::nullopt,
                                            20,       std::nullopt,
                                            false,    Day{2026, 3, 1}};
                d.saveOpportunity(found, 1, Market::appStore("fr", "fr"), Day{2026, 3, 1}, at(9));
            }},
        MarkCase{"opportunityWeekSet",
                 [](TalliskDatabase& d) { d.setSetting("opportunities.week", "2026-03-08"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataMark, experimentAndProposalIdsMoveIt)
{
    auto database = markedDatabase();
    // The experiment names this event as change 1, so it goes in first, and before the mark is
    // taken, so that only the experiment can move it.
    sql(database, "INSERT INTO change_event (id, app_id, country, field, day) "
                  "VALUES (1, 1, 'fr', 'name', '2026-03-02')");
    auto before = database.dataMark();
    sql(database, "INSERT INTO experiment (change_id, app_id, country, opened_on, verdict_on) "
                  "VALUES (1, 1, 'fr', '2026-03-02', '2026-03-30')");
    EXPECT_NE(database.dataMark(), before);

    before = database.dataMark();
    sql(database, R"(INSERT INTO proposal (app_id, store, country, locale, created_at, model,
        facts_hash, facts, fields, targets, dropped, why, findings, input_tokens, output_tokens,
        cache_write_tokens, cache_read_tokens) VALUES (1, 'ios', 'fr', 'fr-FR',
        '2026-03-02 08:00:00.000', 'm', 'h', '{}', '{}', '[]', '[]', '', '[]', 0, 0, 0, 0))");
    EXPECT_NE(database.dataMark(), before);
}

// The counts and the rank total come from tallies kept as rows come and go: a row replaced on
// conflict counts once, with its new rank, and removed rows leave the tallies.
TEST(DataMark, keepsItsCountsAsRowsAreReplacedAndRemoved)
{
    auto database = markedDatabase();
    // The observations' count and rank total: the first and the fourth values.
    const auto counts = [&] {
        std::vector<std::string> values;
        std::stringstream mark(database.dataMark());
        for (std::string value; std::getline(mark, value, '|');)
            values.push_back(value);
        return values.at(0) + "|" + values.at(3);
    };
    EXPECT_EQ(counts(), "1|4.0");
    // Same day, app, phrase and sample as the prepared row, so it takes that row's place: rank 4
    // goes out and 7 comes in. Adding without taking away would give 2|11.0.
    sql(database, "INSERT OR REPLACE INTO observation (day, app_id, phrase_id, sample, "
                  "status_kind, rank, measured_at, source) VALUES ('2026-03-01', 1, 1, -1, "
                  "'measured', 7, '2026-03-01 09:00:00.000', 'native')");
    EXPECT_EQ(counts(), "1|7.0");
    // A reading without a rank raises the count to 2 and adds nothing to the total.
    database.write([](Connection& c) { observe(c, "2026-03-02", 1, 2, -1, "not_ranked", {}); });
    EXPECT_EQ(counts(), "2|7.0");
    sql(database, "DELETE FROM observation WHERE phrase_id = 1");
    EXPECT_EQ(counts(), "1|0.0");
    // Removing the app removes its rows through the foreign key.
    sql(database, "DELETE FROM app WHERE id = 1");
    EXPECT_EQ(counts(), "0|0.0");
}

TEST(DataMark, writesTotalsAsRealsAndTheWeekAsItStands)
{
    auto database = markedDatabase();
    database.setOpportunityPopularity(30, false, "budget", 1, Market::appStore("fr", "fr"),
                                      Day{2026, 3, 1});
    // The rank total, 4.0, keeps its decimal although the ranks are whole numbers. The popularity
    // of 30 set above ends the group 1:1:30.0, and the week closes the mark as the text that was
    // stored.
    EXPECT_EQ(database.dataMark(),
              "1|1|2026-03-02 08:01:39.000|4.0|1|1|0||0|1|2|0|0|0|1.0|1|0.0|1:1:30.0|2026-03-01");
}

} // namespace
} // namespace tallisk
