/*
 * Exercises saving chart ranks and reading them back, as keys for one day through chartsRead and
 * as full records for an app and span through chartRanks. The fixture inserts apps 1 and 2 first,
 * because a rank refers to its app. The tests pin the order, replacement within a day, and that a
 * list is saved whole or not at all. A parameterised suite then shows that one unreadable row
 * fails the whole read.
 */
#include "Records/ChartRank.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "Storage/QueryTestKit.h"
#include "Storage/StorageSeeds.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::at;

// Fixes the genre number and a listed count of 100, and derives the read time from the app id, so
// records of different apps differ in time too. A place of nullopt stands for an app outside the
// chart.
ChartRank rank(std::string_view onDay, std::int64_t appID, std::string_view country,
               ChartKind chart, std::optional<std::int64_t> place,
               std::optional<std::string> genreName = "Finance")
{
    return ChartRank{testing::day(onDay),
                     appID,
                     std::string(country),
                     chart,
                     6015,
                     std::move(genreName),
                     place,
                     100,
                     at(static_cast<int>(appID))};
}

class ChartRanks : public ::testing::Test {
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

TEST_F(ChartRanks, aDaysRanksReadBackAsKeysAndOverASpan)
{
    const std::vector<ChartRank> firstDay{
        rank("2026-03-01", 1, "us", ChartKind::topPaid, 12),
        rank("2026-03-01", 1, "us", ChartKind::topGrossing, std::nullopt, std::nullopt),
        rank("2026-03-01", 1, "fr", ChartKind::topFree, 3),
        rank("2026-03-01", 2, "us", ChartKind::topFree, 40),
    };
    const std::vector<ChartRank> secondDay{rank("2026-03-02", 1, "us", ChartKind::topPaid, 9)};
    database.saveChartRanks(firstDay);
    database.saveChartRanks(secondDay);

    // A key joins app id, country and chart text with bars. The grossing chart is included though
    // the app had no rank in it: what counts is that the chart was read.
    EXPECT_EQ(database.chartsRead(testing::day("2026-03-01")),
              (std::set<std::string>{"1|fr|free", "1|us|grossing", "1|us|paid", "2|us|free"}));
    EXPECT_EQ(database.chartsRead(testing::day("2026-03-01"))
                  .count(TalliskDatabase::chartReadKey(1, "us", ChartKind::topGrossing)),
              1U);
    EXPECT_TRUE(database.chartsRead(testing::day("2026-03-03")).empty());

    // By day, then country, then chart text: "free" < "grossing" < "paid". The rank outside the
    // chart keeps its listed count and reads back without rank or category name.
    const std::vector<ChartRank> expected{firstDay[2], firstDay[1], firstDay[0], secondDay[0]};
    EXPECT_EQ(database.chartRanks(1, testing::day("2026-03-01"), testing::day("2026-03-02")),
              expected);
    EXPECT_EQ(database.chartRanks(1, testing::day("2026-03-02"), testing::day("2026-03-02")),
              secondDay);
    // A span that runs backwards yields nothing and is not swapped, which would have found rows.
    EXPECT_TRUE(
        database.chartRanks(1, testing::day("2026-03-02"), testing::day("2026-03-01")).empty());
    EXPECT_TRUE(
        database.chartRanks(3, testing::day("2026-03-01"), testing::day("2026-03-02")).empty());
}

TEST_F(ChartRanks, aRankSavedAgainOnTheSameDayReplacesTheFirst)
{
    database.saveChartRanks(std::vector{rank("2026-03-01", 1, "us", ChartKind::topFree, 12)});
    auto again = rank("2026-03-01", 1, "us", ChartKind::topFree, std::nullopt, std::nullopt);
    // Differs from the helper's 100, so the read below proves that the second save replaces the
    // listed count along with the rank and genre name, and that empty values overwrite filled
    // ones.
    again.listed = 0;
    database.saveChartRanks(std::vector{again});
    const auto nextDay = rank("2026-03-02", 1, "us", ChartKind::topFree, 5);
    database.saveChartRanks(std::vector{nextDay});

    EXPECT_EQ(database.chartRanks(1, testing::day("2026-03-01"), testing::day("2026-03-02")),
              (std::vector{again, nextDay}));
    EXPECT_EQ(testing::rowCount(database, "chart_rank"), 2);
}

TEST_F(ChartRanks, aFailingRankLeavesNothingOfTheListAndNoListOpensNoWrite)
{
    // App 3 does not exist: the third rank breaks the app reference.
    const std::vector<ChartRank> ranks{rank("2026-03-01", 1, "us", ChartKind::topFree, 1),
                                       rank("2026-03-01", 2, "us", ChartKind::topFree, 2),
                                       rank("2026-03-01", 3, "us", ChartKind::topFree, 3)};
    // The first two ranks are valid and would be stored on their own. The count of 0 shows that
    // the list is one transaction, undone as a whole by its last entry.
    EXPECT_THROW(database.saveChartRanks(ranks), StorageError);
    EXPECT_EQ(testing::rowCount(database, "chart_rank"), 0);

    // With the file's write lock taken, an attempt to write fails. The empty list must therefore
    // return before it opens a write, and the second call proves that the lock really works;
    // without it the first check would show nothing.
    testing::WriteLockedDatabase locked;
    EXPECT_NO_THROW(locked.database.saveChartRanks({}));
    try {
        locked.database.saveChartRanks(
            std::vector{rank("2026-03-01", 1, "us", ChartKind::topFree, 1)});
        ADD_FAILURE() << "the file's write lock did not stop a write";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_BUSY);
    }
}

struct CorruptCase {
    const char* name;
    const char* day;
    const char* chart;
    const char* readAt;
};
// GoogleTest finds this by argument lookup and prints the case's name; otherwise it would dump the
// struct's raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartRanksCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(ChartRanksCorrupt, rowFailsTheWholeRead)
{
    const auto& c = GetParam();
    auto database = TalliskDatabase::inMemory();
    database.write([&](Connection& connection) {
        testing::insertApp(connection, 1);
        // A sound row for the same app and span, so the test shows that one bad row is enough to
        // fail a read that also has good ones.
        connection.execute("INSERT INTO chart_rank VALUES ('2026-03-01', 1, 'fr', 'free', 6015, "
                           "NULL, 4, 100, '2026-03-01 08:00:00.000')");
        // No column list, so the values go by the table's column order: day, app, country, chart,
        // genre, genre name, rank, listed count, read time.
        Statement s(connection, "INSERT INTO chart_rank VALUES (?, 1, 'us', ?, 6015, NULL, 4, "
                                "100, ?)");
        s.bindAll(c.day, c.chart, c.readAt);
        s.run();
    });
    try {
        // The span is the whole year, so that the bad row is selected and the failure comes from
        // reading it. As text, 2026-02-30 also lies between the two ends.
        database.chartRanks(1, testing::day("2026-01-01"), testing::day("2026-12-31"));
        ADD_FAILURE() << "read a corrupt row";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.errorCase(), StorageError::Case::corrupt);
        EXPECT_EQ(error.detail(), "chart_rank");
    }
}

// Each case spoils a single column and leaves the others valid, so its failure can be traced to
// that column. The chart must be the exact stored text: neither the enumerator's name topPaid nor
// the capitalised Paid passes for paid. The names become part of the test names, so keep them to
// letters and digits and distinct.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChartRanksCorrupt,
    ::testing::Values(
        CorruptCase{"dayNoCalendarDay", "2026-02-30", "paid", "2026-03-01 08:00:00.000"},
        CorruptCase{"chartUnknown", "2026-03-02", "topPaid", "2026-03-01 08:00:00.000"},
        CorruptCase{"chartOtherCase", "2026-03-02", "Paid", "2026-03-01 08:00:00.000"},
        CorruptCase{"readAtNoInstant", "2026-03-02", "paid", "yesterday"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
