/*
 * Checks how the results of a name search are kept and read back. A search is identified by day,
 * market, app and term, and keepNameSearch replaces whatever was stored under those four, whatever
 * the results themselves say. Reading goes through nameResults, which takes an app and a range of
 * days and returns rows in a fixed order. Two tests go below these calls with raw SQL, one to
 * delete the app and one to plant an unreadable day.
 */
#include "Records/NameResult.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::addApp;
using testing::corruptDetail;
using testing::day;

// The day, market, app and term set here do not decide where a result is stored; keepNameSearch
// takes those from its own arguments. Tests therefore compare against storedAs, not against this
// value directly.
NameResult result(int rank, std::string storeID, int attempt = 1, bool isSelf = false,
                  std::optional<std::string> name = "Other")
{
    return NameResult{.day = day("2026-12-10"),
                      .market = "ios:us",
                      .appID = 0,
                      .term = "",
                      .attempt = attempt,
                      .rank = rank,
                      .storeID = std::move(storeID),
                      .name = std::move(name),
                      .isSelf = isSelf};
}

// The result as stored under a search's own day, market, app and term.
NameResult storedAs(NameResult r, std::string_view on, std::string market, std::int64_t appID,
                    std::string term)
{
    // The result was taken by value, so the caller's own copy keeps its fields.
    r.day = day(on);
    r.market = std::move(market);
    r.appID = appID;
    r.term = std::move(term);
    return r;
}

class NameWatch : public ::testing::Test {
protected:
    TalliskDatabase database = TalliskDatabase::inMemory();
    // Declared after database because its initialiser writes to it; the id is then the owner of
    // the rows kept in the tests.
    std::int64_t appID =
        database.write([](Connection& c) { return addApp(c, Store::appStore, "1", "Mine", true); });
};

TEST_F(NameWatch, keepingASearchAgainReplacesOnlyThatSearch)
{
    const auto today = day("2026-12-10");
    // Five results, with store ids 101 to 105. The replacement has only three, so ranks 4 and 5
    // would linger if rows were merely overwritten by rank.
    std::vector<NameResult> first;
    for (int rank = 1; rank <= 5; ++rank)
        first.push_back(result(rank, std::to_string(100 + rank)));
    database.keepNameSearch(first, today, "ios:us", appID, "Mine");
    // A different term on the same day, market and app is a separate search and must survive the
    // replacement below.
    database.keepNameSearch({result(1, "900")}, today, "ios:us", appID, "Mine app");

    // Marked as attempt 2, yet it replaces the rows of attempt 1: the attempt is stored with a
    // result but does not set one search apart from another. The first result also has no name,
    // which must be read back as absent.
    auto second =
        std::vector{result(1, "1", 2, true, std::nullopt), result(2, "7", 2), result(3, "8", 2)};
    // The fields of a result never choose where it is stored.
    second[1].day = day("2020-01-01");
    second[1].term = "elsewhere";
    database.keepNameSearch(second, today, "ios:us", appID, "Mine");

    // The row for the longer term comes first because its attempt is 1 and attempts sort before
    // terms; by term alone it would follow.
    EXPECT_EQ(database.nameResults(appID, today, today),
              (std::vector{storedAs(result(1, "900"), "2026-12-10", "ios:us", appID, "Mine app"),
                           storedAs(second[0], "2026-12-10", "ios:us", appID, "Mine"),
                           storedAs(second[1], "2026-12-10", "ios:us", appID, "Mine"),
                           storedAs(second[2], "2026-12-10", "ios:us", appID, "Mine")}));
}

TEST_F(NameWatch, ofTwoResultsAtOneRankTheLaterStays)
{
    const auto today = day("2026-12-10");
    // Position in the list decides, so store id 6 replaces 5 and the duplicate rank causes no
    // error.
    database.keepNameSearch({result(1, "5"), result(1, "6")}, today, "ios:us", appID, "Mine");
    const auto kept = database.nameResults(appID, today, today);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].storeID, "6");

    // An empty list still replaces: it clears what was stored for that search.
    database.keepNameSearch({}, today, "ios:us", appID, "Mine");
    EXPECT_TRUE(database.nameResults(appID, today, today).empty());
}

TEST_F(NameWatch, resultsComeByDayMarketAttemptTermAndRankWithinTheRange)
{
    // The store ids are labels for reading the order back. Rank 2 of attempt 1 and rank 1 of
    // attempt 2 are chosen so that sorting by rank before attempt would swap them.
    database.keepNameSearch({result(2, "b", 1), result(1, "a", 2)}, day("2026-12-10"), "ios:us",
                            appID, "Mine");
    database.keepNameSearch({result(1, "c", 1)}, day("2026-12-10"), "ios:gb", appID, "Mine");
    database.keepNameSearch({result(1, "d", 1)}, day("2026-12-10"), "ios:us", appID, "Alpha");
    database.keepNameSearch({result(1, "e", 1)}, day("2026-12-09"), "ios:us", appID, "Mine");
    database.keepNameSearch({result(1, "f", 1)}, day("2026-12-11"), "ios:us", appID, "Mine");

    std::vector<std::string> order;
    for (const auto& r : database.nameResults(appID, day("2026-12-10"), day("2026-12-10")))
        order.push_back(r.storeID);
    // The gb market comes first with c. Within us, attempt 1 gives d for Alpha and then b for
    // Mine, and attempt 2 gives a.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "d", "b", "a"}));
    // Both ends of the range are included: four results on the middle day and one on either side
    // make six.
    EXPECT_EQ(database.nameResults(appID, day("2026-12-09"), day("2026-12-11")).size(), 6u);
    // A range whose start lies after its end is simply empty, not an error.
    EXPECT_TRUE(database.nameResults(appID, day("2026-12-11"), day("2026-12-09")).empty());
}

TEST_F(NameWatch, removingTheAppRemovesItsRows)
{
    database.keepNameSearch({result(1, "5")}, day("2026-12-10"), "ios:us", appID, "Mine");
    // The statement names only the app table, so it is the schema that has to clear the dependent
    // rows.
    database.write([&](Connection& c) {
        Statement s(c, "DELETE FROM app WHERE id = ?");
        s.bind(1, appID);
        s.run();
    });
    EXPECT_EQ(testing::rowCount(database, "name_watch"), 0);
}

TEST_F(NameWatch, aStoredDayThatIsNoDayFailsTheRead)
{
    database.write([&](Connection& c) {
        // The day lacks a digit but as text still falls between the bounds used below, so the row
        // is selected and then fails to parse.
        Statement s(c, "INSERT INTO name_watch (day, market, app_id, term, attempt, rank, "
                       "store_id) VALUES ('2026-12-1', 'ios:us', ?, 'Mine', 1, 1, '5')");
        s.bind(1, appID);
        s.run();
    });
    EXPECT_EQ(
        corruptDetail([&] { database.nameResults(appID, day("2026-01-01"), day("2026-12-31")); }),
        "name_watch");
}

} // namespace
} // namespace tallisk
