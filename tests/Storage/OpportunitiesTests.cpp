/*
 * Exercises the weekly store of keyword finds in TalliskDatabase, together with the suggestion
 * lists kept per prefix and the count of competitors per search term. A find is filed under app,
 * market, week and a key derived from its term, and the tests check which row a later save or
 * popularity update reaches, in what order lists come back and what pruning removes. A few tests
 * change rows by raw SQL to see whether the reads fall back or throw on contents they do not know.
 */
#include "Records/BetterKeywords.h"
#include "Records/CompetitorTerm.h"
#include "Records/Demand.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "Storage/StorageSeeds.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::at;
using testing::countRows;

// The week a find is filed under, which is separate from the day it was found: found() uses 2
// March. Adding 7 gives 2026-03-08, the following week.
const Day kWeek{2026, 3, 1};

// Fills the find by position, so the values must follow the field order of Found. Popularity is
// empty and estimated is false, so a test can tell a later popularity update from what the save
// itself wrote.
BetterKeywords::Found found(std::string term, std::optional<std::int64_t> rank = 12)
{
    return {std::move(term),
            BetterKeywords::Source::competitor,
            true,
            rank,
            250,
            std::nullopt,
            35,
            std::nullopt,
            false,
            Day{2026, 3, 2}};
}

// GoogleTest builds a new fixture object for each test, so the database starts empty apart from
// the two apps.
class Opportunities : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.write([](Connection& c) {
            testing::insertApp(c, 1);
            testing::insertApp(c, 2);
        });
    }

    // Counts in the table itself, so it also sees rows that the reading methods would filter out
    // or refuse. The condition is pasted into the SQL as it stands and must be a complete
    // expression; the default of 1 holds for each row.
    std::int64_t rows(std::string_view where = "1")
    {
        return database.read([&](Connection& c) {
            return countRows(c, "SELECT count(*) FROM keyword_opportunity WHERE " +
                                    std::string(where));
        });
    }

    TalliskDatabase database = TalliskDatabase::inMemory();
    const Market france = Market::appStore("fr", "fr");
};

// Case, accents and repeated blanks do not count in the term key, so "Budget  Plannér" takes over
// the row of "budget planner". The second find has no popularity, and the comparison fails if the
// 30 of the first one is still there.
TEST_F(Opportunities, anotherWrittenFormOfAKeywordReplacesItsRowWhole)
{
    auto first = found("budget planner", 12);
    first.popularity = 30;
    first.estimated = true;
    database.saveOpportunity(first, 1, france, kWeek, at(0));

    BetterKeywords::Found second{"Budget  Plannér",
                                 BetterKeywords::Source::topTen,
                                 true,
                                 std::nullopt,
                                 250,
                                 std::string("budget planer"),
                                 std::nullopt,
                                 std::nullopt,
                                 false,
                                 Day{2026, 3, 4}};
    database.saveOpportunity(second, 1, france, kWeek, at(60));

    EXPECT_EQ(database.opportunities(1, france, kWeek), std::vector{second});
    // The time must be that of the second save. A find without popularity has NULL in estimated,
    // although its field is false.
    EXPECT_EQ(rows("searched_at = '2026-03-02 08:01:00.000' AND estimated IS NULL"), 1);
    // Another week, market or app is another opportunity.
    database.saveOpportunity(first, 1, france, kWeek.adding(7), at(0));
    // The country is the same and only the language differs, which is enough for a separate row.
    // One replaced row and three new ones make four.
    database.saveOpportunity(first, 1, Market::appStore("fr", "en"), kWeek, at(0));
    database.saveOpportunity(first, 2, france, kWeek, at(0));
    EXPECT_EQ(rows(), 4);
}

TEST_F(Opportunities, popularityIsSetOnTheRowOfTheSameTermKeyOnly)
{
    database.saveOpportunity(found("budget planner"), 1, france, kWeek, at(0));
    EXPECT_EQ(rows("popularity IS NULL AND estimated IS NULL"), 1);
    EXPECT_FALSE(database.opportunities(1, france, kWeek).front().estimated);

    database.setOpportunityPopularity(44, true, "BUDGET   PLANNÉR", 1, france, kWeek);
    auto expected = found("budget planner");
    expected.popularity = 44;
    expected.estimated = true;
    EXPECT_EQ(database.opportunities(1, france, kWeek), std::vector{expected});

    // Neither call finds a row: "savings" was never saved, and "budget planner" has none in the
    // next week. The unchanged mark and row count show that setting a popularity neither inserts a
    // row nor counts as a change then.
    const auto mark = database.dataMark();
    database.setOpportunityPopularity(70, false, "savings", 1, france, kWeek);
    database.setOpportunityPopularity(70, false, "budget planner", 1, france, kWeek.adding(7));
    EXPECT_EQ(database.dataMark(), mark);
    EXPECT_EQ(rows(), 1);
}

TEST_F(Opportunities, weekListComesInSearchOrder)
{
    database.saveOpportunity(found("c"), 1, france, kWeek, at(20));
    database.saveOpportunity(found("a"), 1, france, kWeek, at(10));
    database.saveOpportunity(found("b"), 1, france, kWeek, at(20));
    database.saveOpportunity(found("other market"), 1, Market::googlePlay("fr", "fr"), kWeek,
                             at(0));

    std::vector<std::string> terms;
    for (const auto& find : database.opportunities(1, france, kWeek))
        terms.push_back(find.term);
    // The search time decides, so "a" at 10 comes first. "c" and "b" share time 20, and "c" leads
    // because it was saved earlier, not by alphabet. The find of the other market has the earliest
    // time and would stand in front if it leaked in.
    EXPECT_EQ(terms, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_TRUE(database.opportunities(2, france, kWeek).empty());
}

TEST_F(Opportunities, recentKeepsTheNewestFindOfEachMarketAndTermKey)
{
    const Market english = Market::appStore("fr", "en");
    const Market play = Market::googlePlay("fr", "fr");
    auto older = found("Budget");
    older.day = Day{2026, 2, 23};
    database.saveOpportunity(older, 1, france, Day{2026, 2, 22}, at(0));
    auto newer = found("budget", 3);
    newer.day = Day{2026, 3, 2};
    database.saveOpportunity(newer, 1, france, kWeek, at(0));
    database.saveOpportunity(newer, 1, english, kWeek, at(5));
    auto latest = found("savings");
    latest.day = Day{2026, 3, 3};
    database.saveOpportunity(latest, 1, play, kWeek, at(0));
    auto tooOld = found("ancient");
    tooOld.day = Day{2026, 2, 1};
    database.saveOpportunity(tooOld, 1, france, Day{2026, 2, 1}, at(0));
    database.saveOpportunity(latest, 2, france, kWeek, at(0));

    // "Budget" and "budget" share a key in the French market, so only the newer find with rank 3
    // remains there, while the English market keeps its own. The find of 1 February lies before
    // the limit. The newest day comes first and the search time only breaks ties: 3 March at 0
    // precedes 2 March at 5, which precedes 2 March at 0.
    const auto recent = database.recentOpportunities(1, Day{2026, 2, 20});
    const std::vector<BetterKeywords::MarketFind> expected{
        {play, latest}, {english, newer}, {france, newer}};
    EXPECT_EQ(recent, expected);
    ASSERT_EQ(recent.size(), 3U);
    EXPECT_EQ(recent.back().market.storefrontID, "143442");
}

TEST_F(Opportunities, unreadableRowsFailTheWholeRead)
{
    database.saveOpportunity(found("budget"), 1, france, kWeek, at(0));
    database.saveOpportunity(found("savings"), 1, france, kWeek, at(1));
    database.write([](Connection& c) {
        c.execute("UPDATE keyword_opportunity SET source = 'weekly' WHERE term = 'budget'");
    });
    // An unknown source does not fail the read but becomes suggested. The unknown store below is
    // treated more strictly.
    EXPECT_EQ(database.opportunities(1, france, kWeek).front().source,
              BetterKeywords::Source::suggested);

    database.write([](Connection& c) {
        c.execute("UPDATE keyword_opportunity SET store = 'play' WHERE term = 'budget'");
    });
    try {
        // This read takes no market, so it has to turn the stored store back into one, and the one
        // bad row stops it although the other is sound.
        database.recentOpportunities(1, kWeek);
        FAIL() << "an unknown store was read";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.errorCase(), StorageError::Case::corrupt);
        EXPECT_EQ(error.detail(), "opportunity store");
    }

    database.write([](Connection& c) {
        // The text has the form of a date, but February 2026 ends on the 28th, so checking the
        // form alone would let it through.
        c.execute("UPDATE keyword_opportunity SET store = 'ios', found_on = '2026-02-30' "
                  "WHERE term = 'savings'");
    });
    try {
        database.opportunities(1, france, kWeek);
        FAIL() << "a day that does not exist was read";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.detail(), "opportunity day");
    }
}

TEST_F(Opportunities, pruneGoesByWeekWhateverTheDayFound)
{
    auto lateFind = found("found late");
    lateFind.day = Day{2026, 3, 5};
    database.saveOpportunity(lateFind, 1, france, Day{2026, 2, 22}, at(0));
    database.saveOpportunity(found("this week"), 1, france, kWeek, at(0));
    database.saveOpportunity(found("next week"), 2, france, kWeek.adding(7), at(0));

    // The late find goes because its week, 22 February, lies before the limit, even though it was
    // found on 5 March. The week equal to the limit stays, and so does the later one of app 2.
    database.pruneOpportunities(kWeek);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(rows("week < '2026-03-01'"), 0);
}

TEST_F(Opportunities, suggestionListsKeepTheLatestDayOfEachPrefix)
{
    const std::string key = Demand::cacheKey(france);
    const std::vector<std::string> first{"budget", "budget app"};
    const std::vector<std::string> second{"budget planner"};
    database.saveSuggestions(Day{2026, 3, 1}, key, "bud", first, at(0));
    database.saveSuggestions(Day{2026, 3, 2}, key, "bud", second, at(0));
    database.saveSuggestions(Day{2026, 3, 2}, key, "sav", first, at(0));
    database.saveSuggestions(Day{2026, 3, 2}, key, "sav", second, at(5)); // replaces
    database.saveSuggestions(Day{2026, 2, 27}, key, "old", first, at(0));
    database.saveSuggestions(Day{2026, 3, 2}, "android:fr:fr", "pla", first, at(0));
    database.saveSuggestions(Day{2026, 3, 2}, key, "bad", {}, at(0));
    database.write([](Connection& c) {
        c.execute("UPDATE suggestion SET terms = '[\"a\", 2]' WHERE prefix = 'bad'");
    });

    // "bud" keeps only its list of 2 March, "old" lies before the first day asked for, and "pla"
    // belongs to another key. The list of "bad" holds a number among its terms and reads as empty
    // instead of throwing.
    const std::map<std::string, std::vector<std::string>> expected{
        {"bud", second}, {"sav", second}, {"bad", {}}};
    EXPECT_EQ(database.suggestionLists(key, Day{2026, 3, 1}), expected);
    // Older days stay in the table and are only left out on reading. The first list is still
    // stored for "bud" of 1 March, "old" and "pla"; the one for "sav" was replaced on its own day.
    EXPECT_EQ(database.read([](Connection& c) {
        return countRows(
            c, "SELECT count(*) FROM suggestion WHERE terms = '[\"budget\",\"budget app\"]'");
    }),
              3);
}

TEST_F(Opportunities, competitorSearchesGroupByAsciiCaseAndCountCompetitors)
{
    database.write([](Connection& c) {
        c.execute(R"(
            INSERT INTO their_keyword (app_id, competitor, country, day, term, source, their_rank,
                                       searched_at) VALUES
                (1, 'c1', 'fr', '2026-03-01', 'Budget', 'name', 3, '2026-03-01 08:00:00.000'),
                (1, 'c2', 'fr', '2026-03-01', 'budget', 'name', 8, '2026-03-01 08:00:00.000'),
                (1, 'c2', 'fr', '2026-03-02', 'budget', 'name', 9, '2026-03-02 08:00:00.000'),
                (1, 'c3', 'fr', '2026-03-01', 'budget', 'name', NULL, '2026-03-01 08:00:00.000'),
                (1, 'c1', 'fr', '2026-03-01', 'Été', 'name', 4, '2026-03-01 08:00:00.000'),
                (1, 'c2', 'fr', '2026-03-01', 'été', 'name', 4, '2026-03-01 08:00:00.000'),
                (1, 'c1', 'fr', '2026-03-01', 'zebra', 'name', 1, '2026-03-01 08:00:00.000'),
                (1, 'c1', 'fr', '2026-03-01', 'alpha', 'name', 1, '2026-03-01 08:00:00.000'),
                (1, 'c1', 'fr', '2026-02-01', 'older', 'name', 1, '2026-02-01 08:00:00.000'),
                (1, 'c1', 'de', '2026-03-01', 'andere', 'name', 1, '2026-03-01 08:00:00.000'),
                (2, 'c1', 'fr', '2026-03-01', 'theirs', 'name', 1, '2026-03-01 08:00:00.000');
        )");
    });
    // "Budget" counts c1 and c2: c2 appears on two days but counts once, and c3 has no rank and
    // does not count. Only ASCII letters are folded, so "Été" and "été" stay apart. Higher counts
    // come first, then the order of the bytes, which puts the accented terms after "zebra".
    const std::vector<CompetitorTerm> expected{
        {"Budget", 2}, {"alpha", 1}, {"zebra", 1}, {"Été", 1}, {"été", 1}};
    EXPECT_EQ(database.competitorSearches(1, "FR", Day{2026, 3, 1}), expected);
}

} // namespace
} // namespace tallisk
