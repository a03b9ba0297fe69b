/*
 * Checks how a rating chart is turned into drawing positions and texts. The helpers assemble a
 * chart in memory, without a database, and each test changes the one part it is about, such as the
 * readings, competitor, change or weeks, before constructing the layout. Horizontal positions are
 * fractions of the 84 days or 12 weeks, and vertical ones are fractions of the rating range, which
 * the own app and its competitor share. Tests that compare wording set the language first.
 */
#include "ReadModels/RatingChartLayout.h"

#include "Strings/Language.h"
#include "Support/Days.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using RatingLayout = RatingChartLayout;

// Day 0 of the chart. Day 83 is 30 June, the last of the 84 days.
const Day kRatingLayoutFirst{2026, 4, 8};

// `index` counts days from the start of the chart. `exact` decides the decimals shown for the
// value: 4.7 reads "4.7" when inexact, while 4.8 reads "4.80" when exact.
RatingReading ratingOn(std::int64_t index, double rating, bool exact = false)
{
    return RatingReading{kRatingLayoutFirst.adding(index), rating, 100, exact};
}

// Gives a chart with no competitor, change or start date, and with weeks whose `added` is unset,
// so by default the layout yields none of the parts that depend on them.
RatingChart ratingLayoutChart(std::vector<RatingReading> readings)
{
    RatingChart chart;
    chart.appID = 1;
    chart.country = "fr";
    chart.first = kRatingLayoutFirst;
    chart.today = kRatingLayoutFirst.adding(83);
    chart.readings = std::move(readings);
    // Week i covers days 7i to 7i + 6, both included: week 0 is days 0 to 6, and week 11 is days
    // 77 to 83, ending on `today`.
    for (std::int64_t i = 0; i < RatingChart::weekCount; ++i)
        chart.weeks.push_back(
            {kRatingLayoutFirst.adding(7 * i), kRatingLayoutFirst.adding(7 * i + 6), std::nullopt});
    return chart;
}

TEST(RatingChartLayout, aSingleReadingMakesOneDotInATwoTenthWindow)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const RatingLayout layout(ratingLayoutChart({ratingOn(0, 4.7)}));
    EXPECT_EQ(layout.value, "4.7");
    EXPECT_FALSE(layout.move);
    EXPECT_FALSE(layout.competitorLegend);
    EXPECT_FALSE(layout.keptSince);
    EXPECT_EQ(layout.place, "in France, where you have the most");
    // One rating has no spread, so the range reaches a tenth either side of 4.7. That puts the dot
    // halfway up.
    EXPECT_DOUBLE_EQ(layout.low, 4.6);
    EXPECT_DOUBLE_EQ(layout.high, 4.8);
    EXPECT_EQ(layout.lowLabel, "4.6");
    EXPECT_EQ(layout.highLabel, "4.8");
    ASSERT_EQ(layout.line.size(), 1U);
    ASSERT_EQ(layout.line[0].size(), 1U);
    // A reading sits in the middle of its day's slot, so day 0 is at half of 1/84 instead of on
    // the left edge.
    EXPECT_NEAR(layout.line[0][0].x, 0.5 / 84, 1e-12);
    EXPECT_NEAR(layout.line[0][0].y, 0.5, 1e-9);
    EXPECT_TRUE(layout.competitor.empty());
    EXPECT_TRUE(layout.bars.empty());
    EXPECT_EQ(layout.summary, "Rating 4.7 out of 5 in France, each day for 12 weeks; new ratings "
                              "each week as bars.");
}

// Ratings placed on consecutive days, and the range the layout must derive from them.
struct RatingRangeCase {
    const char* name;
    std::vector<double> ratings;
    double low;
    double high;
};
class RatingLayoutRange : public ::testing::TestWithParam<RatingRangeCase> {};

TEST_P(RatingLayoutRange, fitsTheRatingsToTenthsWithAtLeastTwoTenths)
{
    std::vector<RatingReading> readings;
    for (std::size_t i = 0; i < GetParam().ratings.size(); ++i)
        readings.push_back(ratingOn(std::int64_t(i), GetParam().ratings[i], true));
    const RatingLayout layout(ratingLayoutChart(readings));
    EXPECT_NEAR(layout.low, GetParam().low, 1e-9);
    EXPECT_NEAR(layout.high, GetParam().high, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, RatingLayoutRange,
                         ::testing::Values(RatingRangeCase{"spread", {3.9, 4.8}, 3.9, 4.8},
                                           RatingRangeCase{"oneTenthApart", {4.4, 4.5}, 4.3, 4.5},
                                           RatingRangeCase{"single", {4.7}, 4.6, 4.8},
                                           RatingRangeCase{"topOfTheScale", {5.0}, 4.9, 5.0},
                                           RatingRangeCase{"nearTheTop", {4.95}, 4.8, 5.0},
                                           RatingRangeCase{"nearTheBottom", {0.05}, 0.0, 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RatingChartLayout, aGapOfMoreThanFourDaysBreaksTheLine)
{
    // Days 2 and 8 are six apart and days 13 and 83 are seventy apart, so the line breaks at both
    // places and leaves three pieces.
    const RatingLayout layout(
        ratingLayoutChart({ratingOn(0, 4.5), ratingOn(1, 4.5), ratingOn(2, 4.6), ratingOn(8, 4.6),
                           ratingOn(9, 4.7), ratingOn(13, 4.7), ratingOn(83, 4.7)}));
    ASSERT_EQ(layout.line.size(), 3U);
    EXPECT_EQ(layout.line[0].size(), 3U);
    EXPECT_EQ(layout.line[1].size(), 3U); // days 8, 9 and 13: four days bridged
    ASSERT_EQ(layout.line[2].size(), 1U);
    EXPECT_NEAR(layout.line[2][0].x, 83.5 / 84, 1e-12);
    // The difference is signed, second day minus first, so an earlier second day gives a negative
    // number.
    EXPECT_EQ(RatingLayout::days(testing::day("2026-03-30"), testing::day("2026-03-28")), -2);
}

TEST(RatingChartLayout, aDistantCompetitorWidensTheRangeForBothLines)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto chart = ratingLayoutChart({ratingOn(0, 4.8, true)});
    // The rival's two readings are ten days apart, so its line breaks into two pieces under the
    // same gap rule as the own line. Its legend name stops at the colon.
    chart.competitor = RatingChart::Competitor{
        TrackedApp{9, Store::appStore, "9", "Rival: Pro", false, std::nullopt},
        {ratingOn(0, 3.2), ratingOn(10, 3.2)}};
    const RatingLayout layout(chart);
    // Both lines are scaled by one range, 3.2 to 4.8. The own rating therefore lands at the top
    // and the rival's at the bottom, and their heights can be compared.
    EXPECT_DOUBLE_EQ(layout.low, 3.2);
    EXPECT_DOUBLE_EQ(layout.high, 4.8);
    EXPECT_EQ(layout.value, "4.80");
    EXPECT_EQ(layout.competitorLegend, "Rival 3.2, dashed");
    EXPECT_EQ(layout.competitor.size(), 2U);
    EXPECT_NEAR(layout.line[0][0].y, 1.0, 1e-9);
    EXPECT_NEAR(layout.competitor[0][0].y, 0.0, 1e-9);
}

TEST(RatingChartLayout, aCompetitorWithoutReadingsHasNoLegendAndNoLine)
{
    auto chart = ratingLayoutChart({ratingOn(0, 4.7)});
    chart.competitor = RatingChart::Competitor{
        TrackedApp{9, Store::appStore, "9", "Rival", false, std::nullopt}, {}};
    const RatingLayout layout(chart);
    // A competitor without readings must not stretch the range either: it stays at the 4.6 the own
    // rating gives.
    EXPECT_FALSE(layout.competitorLegend);
    EXPECT_TRUE(layout.competitor.empty());
    EXPECT_DOUBLE_EQ(layout.low, 4.6);
}

TEST(RatingChartLayout, theMoveIsWordedAndColouredByItsSign)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // The sign is carried by the word and the hue, so the number is written without it, using the
    // digits stored in the change. Zero becomes "same" with no number.
    const std::vector<std::tuple<double, int, std::string, Hue>> cases{
        {0, 1, "same", Hue::graphite},
        {0.1, 1, "up 0.1", Hue::gain},
        {-0.05, 2, "down 0.05", Hue::loss}};
    for (const auto& [change, digits, text, hue] : cases) {
        auto chart = ratingLayoutChart({ratingOn(0, 4.5)});
        chart.change = RatingChange{change, digits, std::nullopt, kRatingLayoutFirst};
        EXPECT_EQ(RatingLayout(chart).move, (RatingLayout::Move{text, hue}));
    }
}

TEST(RatingChartLayout, weeksWithNewRatingsGetBarsInTheMiddleOfTheirSlot)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto chart = ratingLayoutChart({ratingOn(0, 4.5)});
    // Week i adds i + 1 ratings, so the largest week is the last one with 12, and heights are
    // fractions of that.
    for (std::size_t i = 0; i < chart.weeks.size(); ++i)
        chart.weeks[i].added = std::int64_t(i + 1);
    chart.weeks[2].added.reset();
    chart.weeks[0].added = 1;
    chart.keptSince = kRatingLayoutFirst.adding(3);
    const RatingLayout layout(chart);
    ASSERT_EQ(layout.bars.size(), 11U);
    // A bar fills the middle 60 percent of its week's slot, from 0.2 to 0.8 of a twelfth.
    EXPECT_DOUBLE_EQ(layout.bars[0].x0, 0.2 / 12);
    EXPECT_DOUBLE_EQ(layout.bars[0].x1, 0.8 / 12);
    EXPECT_EQ(layout.bars[0].help, "1 new rating, week of 8 Apr");
    EXPECT_DOUBLE_EQ(layout.bars[2].x0, 3.2 / 12); // the third week keeps its empty slot
    EXPECT_DOUBLE_EQ(layout.bars.back().height, 1.0);
    EXPECT_DOUBLE_EQ(layout.bars[1].height, 2.0 / 12);
    EXPECT_EQ(layout.bars[1].help, "2 new ratings, week of 15 Apr");
    EXPECT_EQ(layout.keptSince, "Kept since 11 Apr");

    // With zero in every week there is no positive maximum to divide by. A bar must then have
    // height 0; a NaN from 0 / 0 would fail the comparison.
    for (auto& week : chart.weeks)
        week.added = 0;
    for (const auto& bar : RatingLayout(chart).bars)
        EXPECT_EQ(bar.height, 0);
}

TEST(RatingChartLayout, isWrittenWithADecimalCommaInFrench)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    const RatingLayout layout(ratingLayoutChart({ratingOn(0, 4.567, true)}));
    // An exact 4.567 is rounded to two decimals, but the range labels keep one. The tenths around
    // it, 4.5 and 4.6, are only one apart, so the low end drops to 4.4.
    EXPECT_EQ(layout.value, "4,57");
    EXPECT_EQ(layout.lowLabel, "4,4");
    EXPECT_EQ(layout.highLabel, "4,6");
}

} // namespace
} // namespace tallisk
