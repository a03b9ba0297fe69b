/*
 * Checks that result pages and whole searches are stored and read back unchanged, or not stored at
 * all. The SearchPages fixture holds an in-memory database with two phrases, and RecordSearch
 * derives from it to add two apps and a matching set of ranks, page entries and store apps. Tests
 * write through saveSerp, fillSerpNames or recordSearch, then compare the public reads and, where
 * leftovers matter, the raw row counts. GoogleTest builds a new fixture for each test, so no rows
 * pass from one to another.
 */
#include "Records/RankObservation.h"
#include "Records/SearchPage.h"
#include "Records/StoreApp.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace tallisk {
namespace {

using testing::addApp;
using testing::addPhrase;
using testing::at;
using testing::day;

// An empty name stands for one not known yet, which fillSerpNames may fill. A missing subtitle and
// an empty one are different values and must stay so in storage.
SearchEntry entry(std::string id, std::string name = "",
                  std::optional<std::string> subtitle = std::nullopt)
{
    return SearchEntry{.id = std::move(id), .name = std::move(name), .subtitle = subtitle};
}

// Members are initialised in declaration order, so database has to come before the ids that are
// created through it. money is inserted last, which lets a test use money + 1 as a phrase that
// does not exist.
class SearchPages : public ::testing::Test {
protected:
    TalliskDatabase database = TalliskDatabase::inMemory();
    std::int64_t budget = database.write([](Connection& c) { return addPhrase(c, "budget"); });
    std::int64_t money = database.write([](Connection& c) { return addPhrase(c, "money"); });
};

TEST_F(SearchPages, aPageIsReplacedWholeAndKeepsItsEntriesAsGiven)
{
    database.saveSerp(day("2026-03-10"), budget, {entry("A", "A"), entry("B"), entry("C")});
    // The id D appears twice, once with a subtitle and once without, and E has an empty subtitle.
    // Comparing vectors also checks the order, so entries may be neither merged, sorted nor
    // normalised.
    const std::vector<SearchEntry> second{entry("D", "D", "Plan your month"), entry("E", "E", ""),
                                          entry("D", "D")};
    database.saveSerp(day("2026-03-10"), budget, second);
    EXPECT_EQ(database.serp(day("2026-03-10"), budget), second);

    // An empty page clears the day's entries. The row count looks at the table itself, so rows
    // that serp() failed to return would show too.
    database.saveSerp(day("2026-03-10"), budget, {});
    EXPECT_TRUE(database.serp(day("2026-03-10"), budget).empty());
    EXPECT_EQ(testing::rowCount(database, "serp"), 0);
}

TEST_F(SearchPages, fillingNamesTouchesOnlyEmptyNamesOfThatDay)
{
    database.saveSerp(day("2026-03-10"), budget, {entry("A"), entry("B", "Bee")});
    database.saveSerp(day("2026-03-10"), money, {entry("B"), entry("A")});
    database.saveSerp(day("2026-03-11"), budget, {entry("A")});

    // On 10 March the budget page gets Ant for A but keeps Bee for B, while the money page, where
    // both names are empty, gets Bug and Ant. Z matches no entry and adds none, and the page of 11
    // March keeps its empty name.
    database.fillSerpNames(day("2026-03-10"), {{"A", "Ant"}, {"B", "Bug"}, {"Z", "Zed"}});
    EXPECT_EQ(database.serp(day("2026-03-10"), budget),
              (std::vector<SearchEntry>{entry("A", "Ant"), entry("B", "Bee")}));
    EXPECT_EQ(database.serp(day("2026-03-10"), money),
              (std::vector<SearchEntry>{entry("B", "Bug"), entry("A", "Ant")}));
    EXPECT_EQ(database.serp(day("2026-03-11"), budget), (std::vector<SearchEntry>{entry("A")}));
}

TEST_F(SearchPages, pageOfAnUnknownPhraseFailsWithTheForeignKeyError)
{
    try {
        database.saveSerp(day("2026-03-10"), money + 1, {entry("A")});
        ADD_FAILURE() << "a page of no phrase was stored";
    } catch (const StorageError& error) {
        // The extended code tells a foreign key failure from other constraint failures, which
        // share one primary code.
        EXPECT_EQ(error.extendedCode(), SQLITE_CONSTRAINT_FOREIGNKEY);
    }
}

RankObservation observed(std::int64_t appID, std::int64_t phraseID, ObservationStatus status)
{
    return RankObservation{.day = day("2026-03-10"),
                           .appID = appID,
                           .phraseID = phraseID,
                           .sample = 0,
                           .status = std::move(status),
                           .samples = std::nullopt,
                           .totalCount = 180,
                           .measuredAt = at("2026-03-10 08:00:01.000"),
                           .source = "native",
                           .rawRef = "2026-03-10/ios-us-budget-0.json.gz",
                           .runID = std::nullopt};
}

// The country has to match the one passed to storeApps() when the search is read back.
StoreApp seen(std::string storeID, std::string name)
{
    return StoreApp{
        .store = Store::appStore,
        .storeID = std::move(storeID),
        .country = "us",
        .name = std::move(name),
        .face = AppFace{.icon = "https://a.example/i.png", .rating = 4.2, .ratingCount = 90},
        .seenAt = at("2026-03-10 08:00:01.000")};
}

// The base fixture is built first, so database and budget are ready for these initialisers. rival
// is inserted after mine, so rival + 1 names no app.
class RecordSearch : public SearchPages {
protected:
    std::int64_t mine = database.write(
        [](Connection& c) { return addApp(c, Store::appStore, "100", "Budget", true); });
    std::int64_t rival =
        database.write([](Connection& c) { return addApp(c, Store::appStore, "200", "Rival"); });
    std::vector<RankObservation> observations{
        observed(mine, budget, ObservationStatus::measured(2)),
        observed(rival, budget, ObservationStatus::notRanked(250))};
    // App 300 is on the page without having a row in app, so a page may list apps that are not
    // tracked.
    SerpTop top{
        day("2026-03-10"), budget, {entry("300", "Leader", "No. 1"), entry("100", "Budget")}};
    std::vector<StoreApp> apps{seen("300", "Leader"), seen("100", "Budget")};
};

// The keyword page reads back what one search stored: the ranks, the page and each entry's face.
TEST_F(RecordSearch, oneSearchIsReadBackWhole)
{
    database.recordSearch(observations, top, apps);

    // The order of the observations is not part of what is promised, unlike the order of the page
    // entries below.
    EXPECT_THAT(database.observations(day("2026-03-10")),
                ::testing::UnorderedElementsAreArray(observations));
    const auto page = database.serp(day("2026-03-10"), budget);
    EXPECT_EQ(page, top.entries);
    std::vector<std::string> ids;
    for (const auto& e : page)
        ids.push_back(e.id);
    // The ids follow the page order, 300 then 100, but the result is keyed by id, so apps[1] is
    // expected under 100.
    EXPECT_EQ(database.storeApps(Store::appStore, ids, "us"),
              (std::map<std::string, StoreApp>{{"100", apps[1]}, {"300", apps[0]}}));
}

TEST_F(RecordSearch, aFailureAnywhereStoresNoneOfTheSearch)
{
    auto badObservations = observations;
    // The bad observation comes after two valid ones, so without a rollback those two would remain
    // in the table.
    badObservations.push_back(observed(rival + 1, budget, ObservationStatus::measured(9)));
    auto badTop = top;
    badTop.phraseID = money + 1;
    struct Case {
        const char* name;
        std::vector<RankObservation> observations;
        SerpTop top;
        const char* before; // SQL run first; the failing store app stays failing for later cases
        int code;
    };
    for (const auto& [name, list, page, before, code] :
         {Case{"observation of no app", badObservations, top, "", SQLITE_CONSTRAINT_FOREIGNKEY},
          Case{"page of no phrase", observations, badTop, "", SQLITE_CONSTRAINT_FOREIGNKEY},
          Case{"store app refused, the last thing written", observations, top,
               "CREATE TRIGGER refuse BEFORE INSERT ON store_app BEGIN SELECT RAISE(ABORT, "
               "'refused'); END",
               SQLITE_CONSTRAINT_TRIGGER}}) {
        // The trigger is created in a write of its own, so the rollback of the failing search does
        // not remove it.
        database.write([&](Connection& c) { c.execute(before); });
        try {
            database.recordSearch(list, page, apps);
            ADD_FAILURE() << name << ": stored";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.extendedCode(), code) << name;
        }
        // Zero rows in all three tables also means that the next case starts from an empty state.
        EXPECT_EQ(testing::rowCount(database, "observation"), 0) << name;
        EXPECT_EQ(testing::rowCount(database, "serp"), 0) << name;
        EXPECT_EQ(testing::rowCount(database, "store_app"), 0) << name;
    }
}

TEST_F(RecordSearch, withoutAPageTheRestIsStillWrittenAndTheDaysPageStays)
{
    database.saveSerp(day("2026-03-10"), budget, {entry("900", "Kept")});
    // No page differs from an empty page: nullopt leaves the stored entries alone, while saving an
    // empty list would delete them.
    database.recordSearch(observations, std::nullopt, apps);
    EXPECT_EQ(database.observations(day("2026-03-10")).size(), 2u);
    EXPECT_EQ(database.serp(day("2026-03-10"), budget),
              (std::vector<SearchEntry>{entry("900", "Kept")}));
    EXPECT_EQ(testing::rowCount(database, "store_app"), 2);

    // A search with nothing in it must succeed and leave the earlier observations in place.
    database.recordSearch({}, std::nullopt, {});
    EXPECT_EQ(database.observations(day("2026-03-10")).size(), 2u);
}

} // namespace
} // namespace tallisk
