#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace tallisk {
namespace {

using testing::addPhrase;
using testing::day;

SearchEntry entry(std::string id, std::string name = "",
                  std::optional<std::string> subtitle = std::nullopt)
{
    return SearchEntry{.id = std::move(id), .name = std::move(name), .subtitle = subtitle};
}

class SearchPages : public ::testing::Test {
protected:
    TalliskDatabase database = TalliskDatabase::inMemory();
    std::int64_t budget = database.write([](Connection& c) { return addPhrase(c, "budget"); });
    std::int64_t money = database.write([](Connection& c) { return addPhrase(c, "money"); });
};

TEST_F(SearchPages, aPageIsReplacedWholeAndKeepsItsEntriesAsGiven)
{
    database.saveSerp(day("2026-03-10"), budget, {entry("A", "A"), entry("B"), entry("C")});
    const std::vector<SearchEntry> second{entry("D", "D", "Plan your month"), entry("E", "E", ""),
                                          entry("D", "D")};
    database.saveSerp(day("2026-03-10"), budget, second);
    EXPECT_EQ(database.serp(day("2026-03-10"), budget), second);

    database.saveSerp(day("2026-03-10"), budget, {});
    EXPECT_TRUE(database.serp(day("2026-03-10"), budget).empty());
    EXPECT_EQ(testing::rowCount(database, "serp"), 0);
}

TEST_F(SearchPages, fillingNamesTouchesOnlyEmptyNamesOfThatDay)
{
    database.saveSerp(day("2026-03-10"), budget, {entry("A"), entry("B", "Bee")});
    database.saveSerp(day("2026-03-10"), money, {entry("B"), entry("A")});
    database.saveSerp(day("2026-03-11"), budget, {entry("A")});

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
        EXPECT_EQ(error.extendedCode(), SQLITE_CONSTRAINT_FOREIGNKEY);
    }
}

} // namespace
} // namespace tallisk
