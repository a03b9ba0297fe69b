/*
 * Checks the tables that DataTables makes from the pages: their name, column headings and cells,
 * all as text. Most tests fill a page model by hand and convert it, so no database takes part. The
 * history tests instead store readings through the seeds and let the table query them by a range
 * of days. Headings, country names and words such as "measuring" follow the interface language, so
 * each test fixes the language before it builds a table.
 */
#include "ReadModels/PageTables.h"

#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/Overview.h"
#include "ReadModels/Today.h"
#include "Strings/Language.h"

#include "ReadModels/ReadModelSeeds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Cells = std::vector<std::string>;

const Day kTableDay{2024, 5, 8};

// The table names below start with "Tides" only: the part of the app's name from the colon on is
// dropped.
TrackedApp pageApp()
{
    return TrackedApp{1, Store::appStore, "100", "Tides: Sea Forecast", true, std::nullopt};
}

// One status and the text its cell must show. An empty status stands for a day that has no reading
// yet and reads "measuring", unlike a failed or skipped one.
struct PositionCase {
    const char* name;
    std::optional<ObservationStatus> status;
    std::string cell;
};

class PositionCell : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionCell, readsTheStatus)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(DataTables::position(GetParam().status), GetParam().cell);
}

// A rank that is beyond doubt stands alone, even when the day's ranks spread from 9 to 14. A
// corrected or suspect reading puts its rank in parentheses after the reason, and a search without
// a hit shows how deep it went.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionCell,
    ::testing::Values(PositionCase{"notYet", std::nullopt, "measuring"},
                      PositionCase{"measured", ObservationStatus::measured(12, 9, 14), "12"},
                      PositionCase{"notRanked", ObservationStatus::notRanked(250), ">250"},
                      PositionCase{"corrected", ObservationStatus::corrected("cafe", 4),
                                   "corrected to \u201Ccafe\u201D (4)"},
                      PositionCase{"suspectWithoutRank",
                                   ObservationStatus::suspect("order", std::nullopt), "suspect"},
                      PositionCase{"suspectRanked", ObservationStatus::suspect("order", 7),
                                   "suspect (7)"},
                      PositionCase{"failed", ObservationStatus::failed(FailureReason::transient),
                                   "no measurement"},
                      PositionCase{"skipped", ObservationStatus::skipped(SkipReason::noRunThatDay),
                                   "no measurement"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageTables, todayGivesAnEmptyCellWhereTheKeywordIsNotTracked)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    TodayModel model;
    model.app = pageApp();
    model.day = kTableDay;
    // The columns are country codes and fix the order of the cells. The table shows the names of
    // the countries instead.
    model.grid.columns = {"us", "fr"};
    GridRow tide{1, "tide times", {}};
    // Only "us" gets a cell in this row. The missing "fr" entry means the keyword is not tracked
    // there and gives an empty text.
    tide.cells["us"].status = ObservationStatus::measured(3);
    GridRow surf{2, "surf", {}};
    // Writing through the index creates the cell, and that matters here: a cell without a status
    // reads "measuring", whereas no cell at all would read as not tracked.
    surf.cells["us"].status = std::nullopt;
    surf.cells["fr"].status = ObservationStatus::skipped(SkipReason::noRunThatDay);
    model.grid.rows = {tide, surf};

    const auto table = DataTables::today(model);
    EXPECT_EQ(table.name, "Tides · App Store · 2024-05-08");
    EXPECT_EQ(table.columns, (Cells{"Keyword", "United States", "France"}));
    EXPECT_EQ(table.rows, (std::vector<Cells>{{"tide times", "3", ""},
                                              {"surf", "measuring", "no measurement"}}));
}

TEST(PageTables, keywordsPutsDifficultyBeforeLevelAndLeavesMissingValuesEmpty)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    OverviewModel model;
    model.app = pageApp();
    model.day = kTableDay;
    KeywordRow crowded;
    crowded.keyword = "tide";
    crowded.country = "us";
    crowded.status = ObservationStatus::measured(4);
    crowded.change = -3;
    crowded.best = 2;
    crowded.popularity = 41;
    // The difficulty is not stored in the row but computed from the median of 1000 reviews, which
    // scores 60. The level is taken as given.
    crowded.competition = Competition{1000, 10, Competition::Level::high};
    KeywordRow bare;
    bare.keyword = "surf";
    bare.country = "gb";
    bare.change = 2;
    model.rows = {crowded, bare};

    const auto table = DataTables::keywords(model);
    EXPECT_EQ(table.name, "Tides · App Store · Keywords · 2024-05-08");
    EXPECT_EQ(table.columns.size(), 9u);
    EXPECT_EQ(table.columns[6], "Difficulty (0–100)");
    // A fall keeps its minus sign, while the climb in the next row is written without a plus.
    EXPECT_EQ(table.rows[0],
              (Cells{"tide", "United States", "4", "-3", "2", "41", "60", "high", "1000"}));
    // Missing values become empty texts instead of being left out, so the row still has nine cells
    // under nine headings.
    EXPECT_EQ(table.rows[1],
              (Cells{"surf", "United Kingdom", "measuring", "2", "", "", "", "", ""}));
}

// Runs in French to check that the ordinals and the level are translated. The level stands before
// the difficulty here, the reverse of the keywords table.
TEST(PageTables, marketNamesTheTopAppsAndPutsLevelBeforeDifficulty)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    MarketModel model;
    model.app = pageApp();
    model.country = "fr";
    model.day = kTableDay;
    MarketRow row;
    row.phrase = "marée";
    row.concept_ = "tide";
    row.cell.status = ObservationStatus::notRanked(250);
    row.delta7 = 5;
    // The second app has no name, so its cell falls back on its ID, "2". Only two of the five
    // places are filled, and the other three must come out as empty cells to keep the row as wide
    // as the headings.
    row.top = {TopApp{"1", "Marées", false}, TopApp{"2", "", false}};
    row.competition = Competition{1000, 10, Competition::Level::high};
    model.rows = {row};

    const auto table = DataTables::market(model);
    EXPECT_EQ(table.name, "Tides · App Store · France · 2024-05-08");
    EXPECT_EQ(Cells(table.columns.end() - 5, table.columns.end()),
              (Cells{"1er", "2e", "3e", "4e", "5e"}));
    EXPECT_EQ(table.rows[0], (Cells{"marée", "tide", ">250", "5", "forte", "60", "1000", "Marées",
                                    "2", "", "", ""}));
}

TEST(PageTables, keywordSkipsTheDaysWithoutReading)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    KeywordDetailModel model;
    model.app = pageApp();
    model.phrase.text = "tide times";
    model.phrase.market = Market::appStore("us", "en");
    for (int day = 1; day <= 7; ++day) {
        std::optional<ObservationStatus> status;
        // Days 2 and 5 stay in the series without a status. Each remaining day uses its own number
        // as its rank, which makes a shifted row easy to spot.
        if (day != 2 && day != 5) status = ObservationStatus::measured(day);
        model.series.push_back(SeriesPoint{Day{2024, 5, day}, status});
    }

    const auto table = DataTables::keyword(model);
    EXPECT_EQ(table.name, "Tides · App Store · tide times · United States");
    EXPECT_EQ(table.columns, (Cells{"Day", "Rank"}));
    ASSERT_EQ(table.rows.size(), 5u);
    // The second row is May 3 because May 2 is skipped and not written as an empty line.
    EXPECT_EQ(table.rows[1], (Cells{"2024-05-03", "3"}));
}

TEST(PageTables, ideasFindTheirChecksUnderTheComposedLowerCasedText)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Typed with a capital and a combining accent; checked under the composed lower-case text.
    const std::vector<WordIdea> ideas{{"Cafe\u0301 near me", true}, {"coffee", false}};
    std::map<std::string, Ideas::Checked> checks;
    // The key has the single composed letter and no capital. A lookup by the typed text would miss
    // it and leave the rank cell empty.
    checks["caf\u00E9 near me"] =
        Ideas::Checked{Ideas::Checked::Reading{ObservationStatus::measured(8), std::nullopt}};
    checks["coffee"] = Ideas::Checked::unavailable();

    const auto table = DataTables::ideas("cafe", Store::googlePlay, "fr", ideas, checks);
    EXPECT_EQ(table.name, "Ideas · Google Play · France · cafe");
    EXPECT_EQ(table.columns.size(), 6u);
    // The first cell keeps the text exactly as typed, since the composed form serves the lookup
    // only. An unavailable check gives the same empty cells as a value that is not known.
    EXPECT_EQ(table.rows, (std::vector<Cells>{{"Cafe\u0301 near me", "yes", "8", "", "", ""},
                                              {"coffee", "no", "", "", "", ""}}));
}

class HistoryTable : public ::testing::Test {
protected:
    testing::ReadModelSeeds seeds;
};

TEST_F(HistoryTable, hasEightColumnsAndTheDaysSpread)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto app = seeds.addApp();
    const auto phrase = seeds.track(app, "tide", "us", Day{2024, 5, 1});
    seeds.observe(app, phrase, Day{2024, 5, 6}, RankObservation::final,
                  ObservationStatus::measured(6, 4, 9));
    seeds.observe(app, phrase, Day{2024, 5, 7}, RankObservation::final,
                  ObservationStatus::measured(5, 5, 5));
    seeds.observe(app, phrase, Day{2024, 5, 8}, RankObservation::final,
                  ObservationStatus::notRanked(250));
    // Samples are not the day's reading.
    seeds.observe(app, phrase, Day{2024, 5, 8}, 0, ObservationStatus::measured(1));

    // Both ends of the range count: the last day asked for, May 8, is in the result. It appears
    // once, with its final reading and not the sample's rank 1.
    const auto table = DataTables::history(seeds.database, Day{2000, 1, 1}, kTableDay);
    EXPECT_EQ(table.name, "Ranquill · history · 2000-01-01 to 2024-05-08");
    EXPECT_EQ(table.columns, (Cells{"Day", "App", "Store", "Country", "Keyword", "Meaning", "Rank",
                                    "Day’s Spread"}));
    // A spread is written only when the day's ranks differ: 4 to 9 on the first day, nothing for 5
    // to 5, and nothing on a day without a rank.
    EXPECT_EQ(
        table.rows,
        (std::vector<Cells>{
            {"2024-05-06", "App", "App Store", "United States", "tide", "tide", "6", "4 to 9"},
            {"2024-05-07", "App", "App Store", "United States", "tide", "tide", "5", ""},
            {"2024-05-08", "App", "App Store", "United States", "tide", "tide", ">250", ""}}));

    const Strings::ScopedLanguage french(UILanguage::fr);
    // A range whose two ends are the same day returns that day, here with the wording of the
    // spread in French.
    EXPECT_EQ(DataTables::history(seeds.database, Day{2024, 5, 6}, Day{2024, 5, 6}).rows[0][7],
              "4 à 9");
    EXPECT_TRUE(
        DataTables::history(seeds.database, Day{2023, 1, 1}, Day{2023, 12, 31}).rows.empty());
}

TEST_F(HistoryTable, ordersByDayThenAppIdThenCountryCodeThenKeyword)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    std::vector<TrackedApp> apps;
    for (int i = 1; i <= 10; ++i)
        apps.push_back(seeds.addApp(std::to_string(100 + i)));
    // The ids 9 and 10 are the point of the ten apps: compared as text, "10" would come before
    // "9". If the ids were assigned differently the test would prove nothing, so it stops here.
    ASSERT_EQ(*apps[8].id, 9);
    ASSERT_EQ(*apps[9].id, 10);
    const Day day{2024, 5, 8};
    // "de" (Germany) sorts before "at"'s name would not: the order is by code.
    const auto at = seeds.track(apps[9], "zebra", "at", day, "de");
    const auto de = seeds.track(apps[9], "apfel", "de", day, "de");
    const auto us = seeds.track(apps[8], "tide", "us", day);
    // Stored on purpose in another order than the expected one, with the earliest day last, so the
    // result cannot be right by insertion order.
    seeds.observe(apps[9], de, day, RankObservation::final, ObservationStatus::measured(2));
    seeds.observe(apps[9], at, day, RankObservation::final, ObservationStatus::measured(1));
    seeds.observe(apps[8], us, day, RankObservation::final, ObservationStatus::measured(3));
    seeds.observe(apps[9], at, Day{2024, 5, 7}, RankObservation::final,
                  ObservationStatus::measured(4));

    const auto table = DataTables::history(seeds.database, day.adding(-1), day);
    std::vector<std::string> order;
    for (const auto& row : table.rows)
        order.push_back(row[0] + " " + row[4]);
    // On May 8 app 9 comes before app 10. Within app 10, zebra in "at" precedes apfel in "de",
    // because the country is compared before the keyword.
    EXPECT_EQ(order, (std::vector<std::string>{"2024-05-07 zebra", "2024-05-08 tide",
                                               "2024-05-08 zebra", "2024-05-08 apfel"}));
}

} // namespace
} // namespace tallisk
