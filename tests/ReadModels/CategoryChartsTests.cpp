/*
 * Reads stored chart ranks back as the category card of one app: a line per country and chart, a
 * main line per country, the order of the countries and the best line overall. Tests queue
 * readings with placed(), counted in days before a fixed today, and card() saves them and reads
 * the card. A test that needs another app must replace app before calling placed(), because each
 * reading takes its id from there. Results that have no order to check are gathered in maps.
 */
#include "ReadModels/CategoryCharts.h"

#include "ReadModelSeeds.h"
#include "Records/ChartRank.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kChartsToday{2026, 6, 30};

class ChartsCard : public ::testing::Test {
protected:
    // Must stay declared before app, whose initializer already uses it; members are initialized in
    // declaration order.
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp();
    std::vector<ChartRank> stored;

    // A reading `daysAgo` days before today; no rank when the app was not in the chart.
    void placed(std::string_view country, ChartKind chart, std::int64_t daysAgo,
                std::optional<std::int64_t> rank, std::int64_t listed = 200)
    {
        // Genre and name are the same for all readings, so no test mixes categories. app.id is
        // dereferenced, which requires an app that has been saved.
        stored.push_back(ChartRank{kChartsToday.adding(-daysAgo), *app.id, std::string(country),
                                   chart, 6007, "Productivity", rank, listed,
                                   kChartsToday.startDate(Calendar::utc())});
    }
    std::optional<CategoryChartsCard> card()
    {
        seeds.database.saveChartRanks(stored);
        // Emptied after saving so that a second call in the same test does not store the same
        // readings again.
        stored.clear();
        return CategoryCharts::card(seeds.database, app, kChartsToday);
    }
};

// Both refusals come back as an empty optional, not as a card in some waiting state.
TEST_F(ChartsCard, onlyTheUsersOwnAppsWithAnIdHaveOne)
{
    const auto rival = seeds.addCompetitor("9", "Rival");
    EXPECT_FALSE(CategoryCharts::card(seeds.database, rival, kChartsToday));
    TrackedApp unsaved = app;
    unsaved.id.reset();
    EXPECT_FALSE(CategoryCharts::card(seeds.database, unsaved, kChartsToday));
}

TEST_F(ChartsCard, storesWithoutCategoryChartsSaySoWhateverIsStored)
{
    // Both stores share the state called googlePlay, and only the store field tells them apart.
    // Comparing the complete card shows that the stored rank of 3 leaks into no other field.
    for (const auto store : {Store::mac, Store::googlePlay}) {
        app = seeds.addApp("mine", store);
        placed("us", ChartKind::topFree, 0, 3);
        const auto read = card();
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, (CategoryChartsCard{*app.id,
                                             CategoryChartsCard::State::googlePlay,
                                             std::nullopt,
                                             std::nullopt,
                                             {},
                                             std::nullopt,
                                             store}));
    }
}

TEST_F(ChartsCard, readingsOlderThanTheWindowLeaveTheCardWaiting)
{
    app = seeds.addApp("tablet", Store::iPad);
    // A reading from exactly 28 days ago is already outside the window, so the card has no country
    // to show. The iPad app's card also names the App Store as its store.
    placed("us", ChartKind::topFree, 28, 3);
    const auto read = card();
    EXPECT_EQ(read->state, CategoryChartsCard::State::waiting);
    EXPECT_EQ(read->store, Store::appStore);
    EXPECT_TRUE(read->countries.empty());
}

TEST_F(ChartsCard, aLineTakesItsLatestReadingTheWeeksChangeAndA28DayTrace)
{
    // The newest reading is from 3 days ago with rank 9, and the one from 10 days ago has rank 12,
    // so the change is 12 - 9 = 3 places gained. The week is counted from the latest reading, not
    // from today.
    placed("fr", ChartKind::topFree, 10, 12); // a week before the latest reading
    placed("fr", ChartKind::topFree, 5, std::nullopt, 150);
    placed("fr", ChartKind::topFree, 3, 9);
    placed("fr", ChartKind::topFree, 40, 1); // before the read: never a point
    const auto read = card();
    ASSERT_EQ(read->state, CategoryChartsCard::State::read);
    ASSERT_EQ(read->countries.size(), 1u);
    const auto& line = *read->countries.front().main;
    EXPECT_EQ(line.id(), "fr|free");
    EXPECT_EQ(line.rank, 9);
    EXPECT_EQ(line.day, kChartsToday.adding(-3));
    EXPECT_EQ(line.change, 3);
    // The trace ends on the day of the latest reading and goes back 27 more, from 30 to 3 days
    // before today. The reading from 5 days ago is two entries before the last, at index 25. One
    // without a rank appears as not ranked, with the number of places listed.
    ASSERT_EQ(line.trace.size(), 28u);
    EXPECT_EQ(line.trace.back(),
              (SeriesPoint{kChartsToday.adding(-3), ObservationStatus::measured(9)}));
    EXPECT_EQ(line.trace[25],
              (SeriesPoint{kChartsToday.adding(-5), ObservationStatus::notRanked(150)}));
    EXPECT_EQ(line.trace.front().day, kChartsToday.adding(-30));
    // These entries exist but have an empty status: days without a reading are kept so that the
    // index still tells the day.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(line.trace[i].status) << i; // days without a reading
    EXPECT_EQ(read->best, line);
    EXPECT_EQ(read->genre, 6007);
    EXPECT_EQ(read->genreName, "Productivity");
}

// In us the app fell from 9 to 12, which gives 9 - 12 = -3. The earlier gb reading is 8 days older
// than the latest, and no nearest day is taken instead. In de the latest reading has no rank to
// compare with the 9.
TEST_F(ChartsCard, theChangeNeedsARankedReadingExactlyAWeekBeforeAndARankedLatest)
{
    placed("us", ChartKind::topFree, 7, 9);
    placed("us", ChartKind::topFree, 0, 12);
    placed("gb", ChartKind::topFree, 8, 9);
    placed("gb", ChartKind::topFree, 0, 12);
    placed("de", ChartKind::topFree, 7, 9);
    placed("de", ChartKind::topFree, 0, std::nullopt);
    const auto read = card();
    std::map<std::string, std::optional<std::int64_t>> changes;
    for (const auto& country : read->countries)
        changes[country.country] = country.main->change;
    EXPECT_EQ(changes, (std::map<std::string, std::optional<std::int64_t>>{
                           {"us", -3}, {"gb", std::nullopt}, {"de", std::nullopt}}));
}

// Recency decides before the kind of chart: in us the paid chart was read a day later and wins
// although its rank is worse. In fr both were read on the same day, and the free one is preferred.
TEST_F(ChartsCard, theMainLineIsTheChartReadLastAndTheFreeOneOnTheSameDay)
{
    placed("us", ChartKind::topFree, 2, 5);
    placed("us", ChartKind::topPaid, 1, 8);
    placed("fr", ChartKind::topFree, 1, 5);
    placed("fr", ChartKind::topPaid, 1, 8);
    const auto read = card();
    std::map<std::string, ChartKind> mains;
    for (const auto& country : read->countries)
        mains[country.country] = country.main->chart;
    EXPECT_EQ(mains, (std::map<std::string, ChartKind>{{"us", ChartKind::topPaid},
                                                       {"fr", ChartKind::topFree}}));
}

// gb leads with rank 2. Three countries tie at 5 and are split by grossing rank: us with 30, fr
// with 40, then de with none. A grossing rank does not stand in for a main one, so zz comes after
// them despite being first in its chart, but ahead of jp, which has neither.
TEST_F(ChartsCard, countriesGoByMainRankThenGrossingRankThenDisplayOrder)
{
    placed("fr", ChartKind::topFree, 0, 5);
    placed("fr", ChartKind::topGrossing, 0, 40);
    placed("us", ChartKind::topFree, 0, 5);
    placed("us", ChartKind::topGrossing, 0, 30);
    placed("de", ChartKind::topFree, 0, 5);
    placed("jp", ChartKind::topFree, 0, std::nullopt);
    placed("gb", ChartKind::topFree, 0, 2);
    placed("zz", ChartKind::topGrossing, 0, 1);
    const auto read = card();
    std::vector<std::string> order;
    for (const auto& country : read->countries)
        order.push_back(country.country);
    EXPECT_EQ(order, (std::vector<std::string>{"gb", "us", "fr", "de", "zz", "jp"}));
}

// The unranked free line in us cannot headline, so the grossing lines compete. us and fr tie at
// 14, ahead of 20, and the tie goes to us.
TEST_F(ChartsCard, withoutARankedMainLineTheBestGrossingLineHeadlines)
{
    placed("us", ChartKind::topFree, 0, std::nullopt);
    placed("us", ChartKind::topGrossing, 0, 14);
    placed("fr", ChartKind::topGrossing, 0, 14);
    placed("de", ChartKind::topGrossing, 0, 20);
    const auto read = card();
    ASSERT_TRUE(read->best);
    EXPECT_EQ(read->best->id(), "us|grossing");
}

// Being read is not enough for the headline. The country keeps its main line, without a rank but
// with the number of places listed, so the card can still say how deep the chart was read.
TEST_F(ChartsCard, aChartThatNeverPlacesTheAppIsNoBestLine)
{
    placed("us", ChartKind::topFree, 1, std::nullopt, 200);
    placed("us", ChartKind::topFree, 0, std::nullopt, 200);
    const auto read = card();
    EXPECT_FALSE(read->best);
    const auto& line = *read->countries.front().main;
    EXPECT_FALSE(line.rank);
    EXPECT_EQ(line.listed, 200);
    EXPECT_EQ(line.trace.back().status, ObservationStatus::notRanked(200));
}

} // namespace
} // namespace tallisk
