/*
 * Turns a chart line into what a small rank chart draws: a vertical scale, line segments and
 * hatched gaps as fractions from 0 to 1, plus header and summary texts. categoryLine() builds the
 * input from a plain list of day statuses, and the CategoryChartLayout constructor does all the
 * work. Rank, change and trace are set independently there, which shows which output comes from
 * which input. Texts depend on the interface language, so tests that compare them fix it first.
 */
#include "ReadModels/CategoryChartLayout.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using ChartDayStatus = std::optional<ObservationStatus>;

const Day kChartDay{2026, 5, 28};

// Wraps a rank in the optional type of a trace day, where an empty optional means nothing is
// stored for that day.
ChartDayStatus chartRanked(std::int64_t rank)
{
    return ObservationStatus::measured(rank);
}

const ChartDayStatus kChartNone = std::nullopt;
// The chart was read but did not hold the app: this breaks the line yet counts as a reading. The
// failed and skipped statuses below do not.
const ChartDayStatus kChartNotRanked = ObservationStatus::notRanked(100);
const ChartDayStatus kChartFailed = ObservationStatus::failed(FailureReason::offline);
const ChartDayStatus kChartSkipped = ObservationStatus::skipped(SkipReason::noRunThatDay);
const ChartDayStatus kChartCorrected = ObservationStatus::corrected("other", 4);

ChartLine categoryLine(std::vector<ChartDayStatus> days,
                       std::optional<std::int64_t> change = std::nullopt)
{
    ChartLine line;
    line.country = "fr";
    line.chart = ChartKind::topFree;
    // Stays 12 whatever the days hold, so a header rank taken from the trace by mistake would show
    // up in the tests.
    line.rank = 12;
    line.listed = 100;
    line.day = kChartDay;
    line.change = change;
    // The last entry falls on kChartDay and the others on the days before it: two entries give the
    // 27th and the 28th. The casts matter because the offset is negative for earlier days, and
    // unsigned arithmetic would wrap around.
    for (std::size_t i = 0; i < days.size(); ++i)
        line.trace.push_back(
            {kChartDay.adding(std::int64_t(i) - std::int64_t(days.size()) + 1), days[i]});
    return line;
}

struct ChartScaleCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<ChartDayStatus> days;
    std::int64_t best;
    std::int64_t worst;
};

class CategoryChartScale : public ::testing::TestWithParam<ChartScaleCase> {};

TEST_P(CategoryChartScale, keepsAMarginAndAtLeastFivePlacesBelowRankOne)
{
    const CategoryChartLayout layout(categoryLine(GetParam().days), "Health & Fitness");
    EXPECT_EQ(layout.best, GetParam().best);
    EXPECT_EQ(layout.worst, GetParam().worst);
}

// Ranks 45 to 60 get two places of margin on each side. Ranks 1 to 100 get 16 below, but none
// above, as no rank is better than 1. A single rank of 7 spreads to 5 to 10, which keeps five
// places between the ends, and a trace without a rank falls back to 1 to 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryChartScale,
    ::testing::Values(
        ChartScaleCase{"fortyFiveToSixty", {chartRanked(45), chartRanked(60)}, 43, 62},
        ChartScaleCase{"oneToAHundred", {chartRanked(1), chartRanked(100)}, 1, 116},
        ChartScaleCase{"singleRank", {chartRanked(7)}, 5, 10},
        ChartScaleCase{"nothingMeasured", {kChartNotRanked, kChartNone}, 1, 12},
        // Corrected ranks are not the app's place in this chart.
        ChartScaleCase{
            "correctedRankIgnored", {chartRanked(45), kChartCorrected, chartRanked(60)}, 43, 62}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CategoryChartLayout, writesTheHeaderMoveAndSummaryOfTheLine)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const CategoryChartLayout layout(categoryLine({chartRanked(45), chartRanked(60)}, 3),
                                     "Health & Fitness");
    EXPECT_EQ(layout.title, "Health & Fitness, Top Free");
    // The 28 days are the chart's fixed window, not the length of this two-day trace.
    EXPECT_EQ(layout.scope, "France, 28 days");
    EXPECT_EQ(layout.rank, 12);
    EXPECT_EQ(layout.move, (CategoryChartLayout::Move{"up 3 places", Hue::gain}));
    // The summary goes from the first to the last measured rank, here 45 and 60, and ignores the
    // header's 12.
    EXPECT_EQ(layout.summary, "Health & Fitness, Top Free: from 45 to 60 in 28 days.");

    // A positive change means the app climbed. One place takes the singular, zero gets a neutral
    // colour, and without a change there is no move at all, which differs from a change of zero.
    EXPECT_EQ(CategoryChartLayout(categoryLine({}, 1), "Games").move,
              (CategoryChartLayout::Move{"up 1 place", Hue::gain}));
    EXPECT_EQ(CategoryChartLayout(categoryLine({}, 0), "Games").move,
              (CategoryChartLayout::Move{"same as a week ago", Hue::graphite}));
    EXPECT_EQ(CategoryChartLayout(categoryLine({}, -1), "Games").move,
              (CategoryChartLayout::Move{"down 1 place", Hue::loss}));
    EXPECT_FALSE(CategoryChartLayout(categoryLine({}), "Games").move);
}

TEST(CategoryChartLayout, anEmptyTraceStillHasAScaleAndItsTitleAsSummary)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const CategoryChartLayout layout(categoryLine({}), "Games");
    EXPECT_TRUE(layout.line.empty());
    EXPECT_TRUE(layout.gaps.empty());
    EXPECT_EQ(layout.summary, "Games, Top Free");
    // The rank is the line's own, whatever the trace holds.
    EXPECT_EQ(layout.rank, 12);
}

TEST(CategoryChartLayout, breaksTheLineOnEveryUnmeasuredDayAndHatchesOnlyUnreadOnes)
{
    // Day 0 has nothing and day 1 fails before any reading: neither is hatched. Day 3 is not
    // ranked (read, not hatched); day 5 has nothing and day 7 is skipped, both after the first
    // reading: hatched.
    const CategoryChartLayout layout(
        categoryLine({kChartNone, kChartFailed, chartRanked(10), kChartNotRanked, chartRanked(12),
                      kChartNone, chartRanked(11), kChartSkipped}),
        "Games");
    // Ranks 10 to 12 give the scale 8 to 14.
    ASSERT_EQ(layout.best, 8);
    ASSERT_EQ(layout.worst, 14);
    using Point = CategoryChartLayout::Point;
    // A point sits in the middle of its day, x = (index + 0.5) / 8, and y = (rank - 8) / 6 counts
    // down from the best rank. Rank 10 on day 2 therefore gives 2.5 / 8 and 2 / 6. The comparison
    // is exact, so the values are written as divisions and not as rounded decimals. A day measured
    // alone forms a segment of one point.
    const std::vector<std::vector<Point>> expected{
        {{2.5 / 8, 2.0 / 6}}, {{4.5 / 8, 4.0 / 6}}, {{6.5 / 8, 3.0 / 6}}};
    EXPECT_EQ(layout.line, expected);
    // A gap covers its day from edge to edge, not from centre to centre: day 5 of 8 runs from 5/8
    // to 6/8.
    const std::vector<CategoryChartLayout::Gap> gaps{{5.0 / 8, 6.0 / 8}, {7.0 / 8, 1.0}};
    EXPECT_EQ(layout.gaps, gaps);
}

TEST(CategoryChartLayout, consecutiveMeasuredDaysShareOneSegment)
{
    const CategoryChartLayout layout(
        categoryLine({chartRanked(5), chartRanked(6), chartRanked(7), kChartNone}), "Games");
    ASSERT_EQ(layout.line.size(), 1u);
    EXPECT_EQ(layout.line.front().size(), 3u);
    // With four days the first centre is 0.5 / 4 = 0.125, and the empty last day is hatched from
    // 3/4 to 1.
    EXPECT_DOUBLE_EQ(layout.line.front().front().x, 0.125);
    EXPECT_EQ(layout.gaps, (std::vector<CategoryChartLayout::Gap>{{0.75, 1.0}}));
}

// Hatching starts only after a first reading, so a chart that was not followed yet stays blank.
TEST(CategoryChartLayout, aTraceWithoutAnyReadingIsNeverHatched)
{
    EXPECT_TRUE(CategoryChartLayout(categoryLine({kChartNone, kChartNone, kChartNone}), "Games")
                    .gaps.empty());
}

} // namespace
} // namespace tallisk
