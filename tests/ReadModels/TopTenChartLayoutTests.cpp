/*
 * Checks how the top-ten chart turns daily tallies into drawable parts: columns, a count axis,
 * date labels, event markers and sentences. Horizontal positions are fractions of the plot from 0
 * to 1, until `place` turns them into points for a given width. A layout takes the days, the
 * number of days to show and an optional country, and keeps its texts as finished strings, so the
 * UI language has to be set before it is built.
 */
#include "ReadModels/TopTenChartLayout.h"

#include "Strings/Language.h"
#include "Support/Days.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Layout = TopTenChartLayout;

const Day kLayoutToday{2024, 5, 24}; // 90 days back is 25 February, with 1 March at index 5

DayTally layoutTally(std::int64_t top10, std::int64_t top3)
{
    // The last two counts, results and readings, are one above the top-ten count, so a day with 0
    // in the top ten still counts as measured.
    return DayTally{top10, top3, top10, top10, top10 + 1, top10 + 1};
}

// An app measured every day of the window with these top-ten counts, oldest first, ending today.
TopTenDays layoutDays(const std::vector<std::int64_t>& top10s)
{
    TopTenDays days;
    days.appID = 1;
    days.today = kLayoutToday;
    days.measuredBefore = true;
    days.firstMeasured = kLayoutToday.adding(-89);
    for (std::size_t i = 0; i < top10s.size(); ++i) {
        // Both sizes are cast before subtracting, because unsigned arithmetic would wrap below
        // zero. With two counts, index 0 gives 0 - 2 + 1 = -1, yesterday, and index 1 gives today.
        const Day day = kLayoutToday.adding(std::int64_t(i) - std::int64_t(top10s.size()) + 1);
        days.tallies[day]["us"] = layoutTally(top10s[i], top10s[i] / 2);
    }
    return days;
}

ChartEvent layoutEvent(Day day, std::optional<std::string> competitor)
{
    ChartEvent event;
    event.day = day;
    if (competitor)
        event.competitor = TrackedApp{7, Store::appStore, "7", *competitor, false, std::nullopt};
    event.fields = {competitor ? ListingField::name : ListingField::subtitle};
    event.countries = {"us"};
    return event;
}

TEST(TopTenChartLayout, withoutPointsHasOnlyAUnitAxisAndTheWaitingSummary)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // A span of 0 days yields no columns, yet the axis still runs from 0 to 1, so its height is
    // not zero.
    const Layout layout(layoutDays({}), 0, std::nullopt);
    EXPECT_TRUE(layout.columns.empty());
    EXPECT_TRUE(layout.dates.empty());
    EXPECT_TRUE(layout.events.empty());
    EXPECT_EQ(layout.top, 1);
    EXPECT_EQ(layout.ticks, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(layout.summary, "The days draw in from the first measurement.");
    EXPECT_FALSE(layout.since);
    EXPECT_FALSE(layout.column(0.5));
}

struct CountAxisCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char* name;
    std::int64_t highest;
    std::int64_t top;
    std::vector<std::int64_t> ticks;
};
class TopTenCountAxis : public ::testing::TestWithParam<CountAxisCase> {};

TEST_P(TopTenCountAxis, takesTheFirstStepThatNeedsAtMostFourIntervals)
{
    const Layout layout(layoutDays({0, GetParam().highest}), 2, std::nullopt);
    EXPECT_EQ(layout.top, GetParam().top);
    EXPECT_EQ(layout.ticks, GetParam().ticks);
}

// For 5, steps of 1 would need five intervals, so steps of 2 give 0 to 6. For 23, steps of 10 need
// three and end at 30. At 4001 steps of 1000 remain in use and a fifth interval is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopTenCountAxis,
    ::testing::Values(CountAxisCase{"allZero", 0, 1, {0, 1}}, CountAxisCase{"one", 1, 1, {0, 1}},
                      CountAxisCase{"four", 4, 4, {0, 1, 2, 3, 4}},
                      CountAxisCase{"five", 5, 6, {0, 2, 4, 6}},
                      CountAxisCase{"seven", 7, 8, {0, 2, 4, 6, 8}},
                      CountAxisCase{"twentyThree", 23, 30, {0, 10, 20, 30}},
                      CountAxisCase{"fourThousand", 4000, 4000, {0, 1000, 2000, 3000, 4000}},
                      CountAxisCase{
                          "beyondEveryStep", 4001, 5000, {0, 1000, 2000, 3000, 4000, 5000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TopTenChartLayout, ninetyDaysAreEqualColumnsWithMonthStartsLabelledAwayFromTheEnds)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const Layout layout(layoutDays(std::vector<std::int64_t>(90, 3)), 90, std::nullopt);
    ASSERT_EQ(layout.columns.size(), 90U);
    EXPECT_EQ(layout.columns.front().day, testing::day("2024-02-25"));
    EXPECT_DOUBLE_EQ(layout.columns[45].x0, 0.5);
    EXPECT_DOUBLE_EQ(layout.columns[45].x1, 46.0 / 90);
    EXPECT_DOUBLE_EQ(layout.columns.back().x1, 1.0);

    // 1 March (index 5, middle 0.061) is too close to the left end; 1 April and 1 May are shown.
    using Label = Layout::DateLabel;
    // Inner labels sit on the middle of their column: 1 April is index 36, hence 36.5 / 90. The
    // first and last labels sit on the plot's edges and are anchored inwards.
    EXPECT_EQ(layout.dates, (std::vector<Label>{{0, "25 Feb", Layout::Anchor::leading},
                                                {36.5 / 90, "1 Apr", Layout::Anchor::center},
                                                {66.5 / 90, "1 May", Layout::Anchor::center},
                                                {1.0, "24 May", Layout::Anchor::trailing}}));
    EXPECT_EQ(layout.summary, "Keywords in the top 10 over 90 days: 3 at the start, 3 at the end.");
}

TEST(TopTenChartLayout, aSingleColumnCarriesTheSameDayAtBothEnds)
{
    const Layout layout(layoutDays({2}), 1, std::nullopt);
    ASSERT_EQ(layout.dates.size(), 2U);
    EXPECT_EQ(layout.dates[0].anchor, Layout::Anchor::leading);
    EXPECT_EQ(layout.dates[1].anchor, Layout::Anchor::trailing);
    EXPECT_EQ(layout.dates[0].text, layout.dates[1].text);
    EXPECT_DOUBLE_EQ(layout.dates[1].x, 1.0);
}

TEST(TopTenChartLayout, columnAtClampsPositionsOutsideThePlot)
{
    const Layout layout(layoutDays(std::vector<std::int64_t>(90, 1)), 90, std::nullopt);
    // Position times 90, rounded down, gives the index: 0.9999 gives 89, while 1.0 would give 90
    // and is held at 89. The value 1e300 fits no integer type, so it has to be limited before it
    // is converted.
    const std::vector<std::pair<double, std::size_t>> cases{
        {-0.2, 0}, {0.0, 0}, {0.5, 45}, {0.9999, 89}, {1.0, 89}, {1.3, 89}, {1e300, 89}};
    for (const auto& [x, index] : cases) {
        const auto column = layout.column(x);
        ASSERT_TRUE(column) << x;
        EXPECT_EQ(column->day, layout.columns[index].day) << x;
    }
}

TEST(TopTenChartLayout, eventsFallOnTheMiddleOfTheirDayInTheirOwnerHueAndOthersAreDropped)
{
    auto days = layoutDays(std::vector<std::int64_t>(30, 1));
    // Newest first, as the read model keeps them; the last lies after today: no column.
    days.changes = {layoutEvent(kLayoutToday.adding(2), std::nullopt),
                    layoutEvent(kLayoutToday.adding(-3), std::nullopt),
                    layoutEvent(kLayoutToday.adding(-3), "Rival"),
                    layoutEvent(kLayoutToday.adding(-60), "Rival")};
    const Strings::ScopedLanguage english(UILanguage::en);
    const Layout layout(days, 30, std::nullopt);
    ASSERT_EQ(layout.events.size(), 2U);
    EXPECT_EQ(layout.events[0].id, "yours|2024-05-21");
    EXPECT_EQ(layout.events[0].hue, Hue::ink);
    // Thirty columns end today at index 29, so three days back is index 26, with its middle at
    // 26.5 / 30.
    EXPECT_DOUBLE_EQ(layout.events[0].x, 26.5 / 30);
    EXPECT_EQ(layout.events[1].id, "7|2024-05-21");
    EXPECT_EQ(layout.events[1].hue, Hue::graphite);

    const auto lines = layout.reading(*layout.column(26.5 / 30));
    // The day's counts come first, then its events in marker order. The top-three count is 0
    // because `layoutDays` halves 1 in integer division.
    EXPECT_EQ(lines, (std::vector<std::string>{"21 May: 1 in the top 10, 0 in the top 3",
                                               layout.events[0].label, layout.events[1].label}));
}

TEST(TopTenChartLayout, aDayWithoutBothCountsReadsAsAGapOrAsWaiting)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const Layout layout(layoutDays({1}), 1, std::nullopt);
    const Day day = testing::day("2024-05-03");
    // One count is present as 4, but without the other neither is shown. The final flag, the gap,
    // picks the wording.
    EXPECT_EQ(layout.reading({day, 0, 1, 4, std::nullopt, true}),
              (std::vector<std::string>{"3 May: no measurement that day"}));
    EXPECT_EQ(layout.reading({day, 0, 1, 4, std::nullopt, false}),
              (std::vector<std::string>{"3 May: not measured yet"}));
}

TEST(TopTenChartLayout, measuredSinceShowsOnlyForAnAppFirstMeasuredInsideTheSpan)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto days = layoutDays({4, 5});
    days.measuredBefore = false;
    days.firstMeasured = kLayoutToday.adding(-1);
    const Layout fresh(days, 30, std::nullopt);
    EXPECT_EQ(fresh.since, "Measured since 23 May");
    // Days before the first measurement are empty without being gaps, although the span covers
    // them.
    EXPECT_TRUE(fresh.columns.front().gap == false && !fresh.columns.front().top10);

    EXPECT_FALSE(Layout(days, 2, std::nullopt).since); // the span starts on the first day
    days.measuredBefore = true;
    EXPECT_FALSE(Layout(days, 30, std::nullopt).since);
}

// Every label 100 points wide.
double layoutMeasure(std::string_view)
{
    return 100;
}

Layout::Event placedEvent(std::string id, double x)
{
    return Layout::Event{std::move(id), kLayoutToday, x, Hue::ink, "label"};
}

TEST(TopTenChartLayout, placeStacksLabelsInRowsAndLeavesOutThoseWithoutRoom)
{
    const auto placed =
        Layout::place({placedEvent("a", 0.5), placedEvent("b", 0.5), placedEvent("c", 0.5)}, 1000,
                      2, 10, layoutMeasure);
    // The marker is at 0.5 × 1000 = 500 and the label starts 4 points after it, so it covers 504
    // to 604. The second takes row 1, and the third finds both rows taken.
    EXPECT_EQ(placed, (std::map<std::string, Layout::Placement>{{"a", {0, true, 504, 604}},
                                                                {"b", {1, true, 504, 604}}}));

    // Near the right edge a label goes before its marker; one with room on neither side gets
    // none.
    const auto edges = Layout::place({placedEvent("right", 0.95), placedEvent("left", 0.4)}, 150, 2,
                                     10, layoutMeasure);
    // At 0.95 × 150 = 142.5 a label after the marker would pass 150, so it ends 4 points before,
    // at 138.5. At 60 it would cover 64 to 164 after the marker or start at -44 before it, so
    // neither side fits.
    EXPECT_EQ(edges,
              (std::map<std::string, Layout::Placement>{{"right", {0, false, 38.5, 138.5}}}));

    EXPECT_TRUE(Layout::place({placedEvent("a", 0.5)}, 1000, 0, 10, layoutMeasure).empty());
}

} // namespace
} // namespace tallisk
