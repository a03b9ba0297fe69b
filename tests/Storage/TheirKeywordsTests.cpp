/*
 * Checks how keyword research is stored and read back: runs of searching a competitor's terms, the
 * terms found, the phrases whose searches show an app, and a week's opportunities. Most tests save
 * through the database's own methods and compare the records they return. Raw SQL steps in where a
 * test needs values that those methods would not write, or needs many rows at once. Several tests
 * add rows that miss a query by a single column, to show that each part of the key counts.
 */
#include "Records/BetterKeywords.h"
#include "Records/TheirKeywords.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "Storage/StorageSeeds.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::at;

// The day shared by the run and term tests. The time at(0) falls on it, at 08:00, as the
// started_at check below shows.
const Day kTheirKeywordsDay{2026, 3, 2};

// Each test gets a new fixture, and so an empty in-memory database with apps 1 and 2, to which the
// saved runs and terms belong.
class TheirKeywordsRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.write([](Connection& c) {
            testing::insertApp(c, 1);
            testing::insertApp(c, 2);
        });
    }
    TalliskDatabase database = TalliskDatabase::inMemory();
};

// The finished state has three values: nullopt when there is no run, false once it has started and
// true when it is done.
TEST_F(TheirKeywordsRuns, aRunMovesFromAbsentToStartedToFinished)
{
    EXPECT_EQ(database.theirKeywordsRunFinished(1, "c1", "fr", kTheirKeywordsDay), std::nullopt);
    EXPECT_EQ(database.lastTheirKeywordsDay(1, "c1", "fr"), std::nullopt);

    database.startTheirKeywordsRun(1, "c1", "FR", kTheirKeywordsDay, at(0));
    // A repeated start, with the country in another case and a later time, neither adds a row nor
    // moves the first start time. The count below finds one row, under the lower-case country.
    database.startTheirKeywordsRun(1, "c1", "fr", kTheirKeywordsDay, at(30));
    EXPECT_EQ(database.theirKeywordsRunFinished(1, "c1", "fr", kTheirKeywordsDay), false);
    EXPECT_EQ(database.read([](Connection& c) {
        return testing::countRows(c, "SELECT count(*) FROM their_keyword_run WHERE country = 'fr' "
                                     "AND started_at = '2026-03-02 08:00:00.000'");
    }),
              1);

    database.finishTheirKeywordsRun(1, "c1", "Fr", kTheirKeywordsDay, at(60));
    // Starting a finished run again must not reopen it.
    database.startTheirKeywordsRun(1, "c1", "fr", kTheirKeywordsDay, at(90));
    EXPECT_EQ(database.theirKeywordsRunFinished(1, "c1", "FR", kTheirKeywordsDay), true);

    // Finishing a run never started changes nothing.
    database.finishTheirKeywordsRun(1, "c1", "fr", kTheirKeywordsDay.adding(1), at(60));
    EXPECT_EQ(database.theirKeywordsRunFinished(1, "c1", "fr", kTheirKeywordsDay.adding(1)),
              std::nullopt);

    // None of these three may change the answer: the first is an earlier day, and the other two
    // are later but belong to another competitor or another app.
    database.startTheirKeywordsRun(1, "c1", "fr", kTheirKeywordsDay.adding(-3), at(0));
    database.startTheirKeywordsRun(1, "c2", "fr", kTheirKeywordsDay.adding(5), at(0));
    database.startTheirKeywordsRun(2, "c1", "fr", kTheirKeywordsDay.adding(5), at(0));
    EXPECT_EQ(database.lastTheirKeywordsDay(1, "c1", "FR"), kTheirKeywordsDay);

    database.write([](Connection& c) {
        // As text, 'later' sorts after any date that begins with a digit, so it becomes the last
        // day. It cannot be read as a date, and the result is nullopt even though the run of 27
        // February is still there.
        c.execute("UPDATE their_keyword_run SET day = 'later' WHERE app_id = 1 AND competitor = "
                  "'c1' AND day = '2026-03-02'");
    });
    EXPECT_EQ(database.lastTheirKeywordsDay(1, "c1", "fr"), std::nullopt);
}

TEST_F(TheirKeywordsRuns, termsComeBackInSearchOrderWithTheirCompetition)
{
    const TheirKeywords::Searched budget{"budget", TheirKeywords::Source::name, 3, std::nullopt,
                                         Competition{100, 8, Competition::Level::medium}};
    const TheirKeywords::Searched savings{"savings", TheirKeywords::Source::yours, std::nullopt, 12,
                                          std::nullopt};
    TheirKeywords::Searched budgetAgain = budget;
    budgetAgain.theirRank = 2;
    // Saving a term again replaces its row and moves it to the later time. Budget goes from at(0)
    // to at(10), level with savings but saved after it, so the order is savings, then budget with
    // rank 2.
    database.saveTheirKeyword(budget, 1, "c1", "FR", kTheirKeywordsDay, at(0));
    database.saveTheirKeyword(savings, 1, "c1", "fr", kTheirKeywordsDay, at(10));
    database.saveTheirKeyword(budgetAgain, 1, "c1", "fr", kTheirKeywordsDay,
                              at(10)); // same time, later row
    // The same term under another competitor, and below under another day, must stay out of the
    // list.
    database.saveTheirKeyword(savings, 1, "c2", "fr", kTheirKeywordsDay, at(0));
    database.saveTheirKeyword(savings, 1, "c1", "fr", kTheirKeywordsDay.adding(1), at(0));

    EXPECT_EQ(database.theirKeywords(1, "c1", "Fr", kTheirKeywordsDay),
              (std::vector<TheirKeywords::Searched>{savings, budgetAgain}));
    EXPECT_TRUE(database.theirKeywords(2, "c1", "fr", kTheirKeywordsDay).empty());
}

TEST_F(TheirKeywordsRuns, competitionLevelIsRebuiltFromTheStoredMedian)
{
    database.write([](Connection& c) {
        // Written as raw SQL because the level is not among the columns, and because the last
        // source is one that the enum does not know.
        c.execute(R"(
            INSERT INTO their_keyword (app_id, competitor, country, day, term, source,
                                       median_reviews, reviews_known, searched_at) VALUES
                (1, 'c', 'fr', '2026-03-02', 'a', 'name', 99, 5, '2026-03-02 08:00:01.000'),
                (1, 'c', 'fr', '2026-03-02', 'b', 'subtitle', 100, 6, '2026-03-02 08:00:02.000'),
                (1, 'c', 'fr', '2026-03-02', 'c', 'measured', 9999, 7, '2026-03-02 08:00:03.000'),
                (1, 'c', 'fr', '2026-03-02', 'd', 'suggested', 10000, NULL, '2026-03-02 08:00:04.000'),
                (1, 'c', 'fr', '2026-03-02', 'e', 'elsewhere', NULL, 3, '2026-03-02 08:00:05.000');
        )");
    });
    using Level = Competition::Level;
    // The medians sit at the edges of the levels: 99 is low and 100 medium, 9999 is high and 10000
    // very high. A missing reviews_known reads as 0, while a missing median leaves no competition
    // at all, even with 3 reviews known. The unknown source 'elsewhere' falls back to suggested.
    const std::vector<TheirKeywords::Searched> expected{
        {"a", TheirKeywords::Source::name, {}, {}, Competition{99, 5, Level::low}},
        {"b", TheirKeywords::Source::subtitle, {}, {}, Competition{100, 6, Level::medium}},
        {"c", TheirKeywords::Source::measured, {}, {}, Competition{9999, 7, Level::high}},
        {"d", TheirKeywords::Source::suggested, {}, {}, Competition{10000, 0, Level::veryHigh}},
        {"e", TheirKeywords::Source::suggested, {}, {}, std::nullopt}};
    EXPECT_EQ(database.theirKeywords(1, "c", "fr", kTheirKeywordsDay), expected);
}

TEST(SearchesShowing, listsEachPhraseOnceBestRankFirst)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        // Phrases 1, 2 and 3 should match. Phrase 4 is on Android, 5 is in Belgium, 6 shows
        // another app and 7 was last seen on 27 February, before the starting day.
        c.execute(R"(
            INSERT INTO market (id, store, country, language) VALUES
                (1, 'ios', 'fr', 'fr'), (2, 'ios', 'fr', 'en'), (3, 'android', 'fr', 'fr'),
                (4, 'ios', 'be', 'fr');
            INSERT INTO concept (id, label) VALUES (1, 'budget');
            INSERT INTO phrase (id, concept_id, market_id, text) VALUES
                (1, 1, 1, 'budget'), (2, 1, 1, 'argent'), (3, 1, 2, 'budget'), (4, 1, 3, 'budget'),
                (5, 1, 4, 'budget'), (6, 1, 1, 'zen'), (7, 1, 1, 'old');
            INSERT INTO serp (day, phrase_id, rank, store_id, name) VALUES
                ('2026-03-01', 1, 5, 'x', 'X'), ('2026-03-02', 1, 7, 'x', 'X'),
                ('2026-03-02', 2, 2, 'x', 'X'), ('2026-03-02', 3, 5, 'x', 'X'),
                ('2026-03-02', 4, 1, 'x', 'X'), ('2026-03-02', 5, 1, 'x', 'X'),
                ('2026-03-02', 6, 1, 'y', 'Y'), ('2026-02-27', 7, 1, 'x', 'X');
        )");
    });
    // No market is in German, so the language asked for plays no part. Argent leads with rank 2.
    // The two budgets are phrases 1 and 3 from separate markets; phrase 1 has results on two days
    // but is listed once.
    EXPECT_EQ(database.searchesShowing("x", Market::appStore("fr", "de"), Day{2026, 3, 1}),
              (std::vector<std::string>{"argent", "budget", "budget"}));
}

TEST(ScanRows, readOneWeekWithEachMarketInSearchOrder)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) { testing::insertApp(c, 1); });
    const Day week{2026, 3, 1};
    const BetterKeywords::Found budget{
        "budget",         BetterKeywords::Source::topTen, false, {}, 30, {}, {}, {}, false,
        kTheirKeywordsDay};
    const BetterKeywords::Found savings{"savings", BetterKeywords::Source::competitor,
                                        true,      4,
                                        250,       std::string("saving"),
                                        44,        61,
                                        true,      kTheirKeywordsDay};
    const Market play = Market::googlePlay("de", "de");
    const Market mac = Market::on(Store::mac, "fr", "fr");
    // Budget is saved first but carries the later time, so the expected order, savings before
    // budget, follows the time and not the order of saving.
    database.saveOpportunity(budget, 1, play, week, at(20));
    database.saveOpportunity(savings, 1, mac, week, at(10));
    // The same find one week later must not show up among the rows of the first week.
    database.saveOpportunity(savings, 1, mac, week.adding(7), at(0));

    const auto rows = database.scanRows(1, week);
    EXPECT_EQ(rows, (std::vector<BetterKeywords::MarketFind>{{mac, savings}, {play, budget}}));
    EXPECT_TRUE(rows.front().market.storefrontID.has_value());

    database.write(
        [](Connection& c) { c.execute("UPDATE keyword_opportunity SET store = 'MAC'"); });
    // Store names are matched by exact case, so 'MAC' is unknown. Reading has to fail, with the
    // column named in the detail, and not skip the row.
    try {
        database.scanRows(1, week);
        FAIL() << "an unknown store was read";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.detail(), "opportunity store");
    }
}

} // namespace
} // namespace tallisk
