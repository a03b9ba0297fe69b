/*
 * Covers two kinds of popularity data in TalliskDatabase: weekly figures per term and country,
 * which come from store ads or from an import, and daily estimates per term key, store and
 * country. The tests save through the public methods and check which stored row a lookup picks
 * when spelling, source or date compete. The two kinds match terms differently, which the first
 * test and the estimate test show between them.
 */
#include "Records/PopularityEstimate.h"
#include "Records/PopularityReading.h"
#include "Records/PopularityRow.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "Storage/StorageSeeds.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::at;

// Case is ignored even for accented letters, so "ÉTÉ" finds "été". Accents and the number of
// blanks do count: "ete" and "budget  planner" with two blanks find nothing.
TEST(Popularity, figuresAreFoundWhateverTheCaseButNotAcrossAccentsOrSpacing)
{
    auto database = TalliskDatabase::inMemory();
    const std::vector<PopularityRow> rows{
        {"Budget Planner", "FR", "2026-03-01", 42, 7, 3, 2},
        {"été", "fr", "2026-03-01", 12, std::nullopt, std::nullopt, std::nullopt}};
    database.savePopularity(rows, at(0));

    EXPECT_EQ(database.popularity("budget planner", "fr"), 42);
    EXPECT_EQ(database.popularity("BUDGET PLANNER", "Fr"), 42);
    EXPECT_EQ(database.popularity("ÉTÉ", "fr"), 12);
    EXPECT_EQ(database.popularity("budget  planner", "fr"), std::nullopt);
    EXPECT_EQ(database.popularity("ete", "fr"), std::nullopt);
    EXPECT_EQ(database.popularity("budget planner", "de"), std::nullopt);
    EXPECT_EQ(database.popularityReading("Budget planner", "FR"),
              (PopularityReading{42, "2026-03-01", PopularitySource::appleAds, at(0)}));
    EXPECT_EQ(database.read([](Connection& c) {
        return testing::countRows(c, "SELECT count(*) FROM popularity WHERE term = 'été' AND "
                                     "in_genre IS NULL AND rank_in_genre IS NULL");
    }),
              1);
}

TEST(Popularity, storeAdsFiguresReplaceImportsAndImportsReplaceNothing)
{
    auto database = TalliskDatabase::inMemory();
    const std::vector<ImportedPopularity> imported{{"Budget", "FR", "2026-03-01", 20, at(0)}};
    database.saveImportedPopularity(imported, PopularitySource::astro);
    EXPECT_EQ(database.popularityReading("budget", "fr"),
              (PopularityReading{20, "2026-03-01", PopularitySource::astro, at(0)}));

    // Same term, country and week as the import, so this meets the existing row instead of adding
    // a newer one.
    const std::vector<PopularityRow> ads{{"budget", "fr", "2026-03-01", 55, {}, {}, {}}};
    database.savePopularity(ads, at(10));
    EXPECT_EQ(database.popularityReading("budget", "fr"),
              (PopularityReading{55, "2026-03-01", PopularitySource::appleAds, at(10)}));

    // The import is the latest of the three saves and has the highest figure, yet 55 must stay:
    // within a week an import never displaces a store-ads figure. This form of the call takes a
    // connection, so it runs inside the caller's own write.
    const std::vector<ImportedPopularity> again{{"budget", "fr", "2026-03-01", 99, at(20)}};
    database.write([&](Connection& c) {
        TalliskDatabase::saveImportedPopularity(c, again, PopularitySource::astro);
    });
    EXPECT_EQ(database.popularity("budget", "fr"), 55);
}

// The preference for store ads holds only within one week. Here the import is for 1 March and the
// ads figure for 22 February, so the import wins.
TEST(Popularity, theLatestWeekWinsWhateverItsSource)
{
    auto database = TalliskDatabase::inMemory();
    const std::vector<PopularityRow> ads{{"budget", "fr", "2026-02-22", 55, {}, {}, {}}};
    database.savePopularity(ads, at(0));
    const std::vector<ImportedPopularity> imported{{"budget", "fr", "2026-03-01", 20, at(0)}};
    database.saveImportedPopularity(imported, PopularitySource::astro);
    EXPECT_EQ(database.popularity("budget", "fr"), 20);
    EXPECT_EQ(database.popularityReading("budget", "fr")->source, PopularitySource::astro);

    // Any other stored source reads as a store-ads figure.
    database.write([](Connection& c) { c.execute("UPDATE popularity SET source = 'other'"); });
    EXPECT_EQ(database.popularityReading("budget", "fr")->source, PopularitySource::appleAds);
}

TEST(Popularity, aFailingFigureLeavesNoneOfItsListStored)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        // ABORT undoes only the failing insert and leaves earlier ones of the transaction in
        // place. "good" is inserted before "bad", so its absence afterwards shows that the save
        // rolled back the whole list.
        c.execute("CREATE TRIGGER refuse BEFORE INSERT ON popularity WHEN NEW.term = 'bad' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    });
    const std::vector<PopularityRow> rows{{"good", "fr", "2026-03-01", 5, {}, {}, {}},
                                          {"bad", "fr", "2026-03-01", 5, {}, {}, {}}};
    EXPECT_THROW(database.savePopularity(rows, at(0)), StorageError);
    EXPECT_EQ(database.popularity("good", "fr"), std::nullopt);
}

TEST(PopularityEstimates, areFoundByTermKeyStoreAndCountry)
{
    auto database = TalliskDatabase::inMemory();
    const PopularityEstimate older{83, 2, 1, std::string("bu"), Day{2026, 3, 1}};
    const PopularityEstimate newer{5, std::nullopt, std::nullopt, std::nullopt, Day{2026, 3, 2}};
    // Saved under another spelling and an earlier day. Both estimates share one term key, so the
    // lookup must choose between them and takes the later day.
    database.savePopularityEstimate(older, "Budget  Plannér", Store::appStore, "FR", at(0));
    database.savePopularityEstimate(newer, "budget planner", Store::appStore, "fr", at(5));

    EXPECT_EQ(database.popularityEstimate("BUDGET PLANNER", Store::appStore, "Fr"), newer);
    EXPECT_EQ(database.popularityEstimate("budget planner", Store::iPad, "fr"), std::nullopt);
    EXPECT_EQ(database.popularityEstimate("budget planner", Store::appStore, "de"), std::nullopt);

    // A second estimate of the same day replaces the first.
    const PopularityEstimate sameDay{91, 1, 3, std::string("b"), Day{2026, 3, 2}};
    database.savePopularityEstimate(sameDay, "budget planner", Store::appStore, "fr", at(9));
    EXPECT_EQ(database.popularityEstimate("budget planner", Store::appStore, "fr"), sameDay);
    // The rows are one per day: that of 1 March is kept, and that of 2 March was replaced.
    EXPECT_EQ(database.read([](Connection& c) {
        return testing::countRows(c, "SELECT count(*) FROM popularity_estimate");
    }),
              2);

    database.write([](Connection& c) {
        // There is no month 13, but as text this still sorts after "2026-03-01". The damaged row
        // thus remains the latest, and the lookup must throw instead of falling back to the older
        // estimate.
        c.execute("UPDATE popularity_estimate SET day = '2026-13-01' WHERE day = '2026-03-02'");
    });
    try {
        database.popularityEstimate("budget planner", Store::appStore, "fr");
        FAIL() << "a day that does not exist was read";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.detail(), "estimate day");
    }
}

} // namespace
} // namespace tallisk
