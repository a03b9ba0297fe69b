/*
 * Tests how daily ranks become a chart, from plain data to pixels. RankChart turns a series of
 * dated statuses into points grouped in segments, gaps, a scale with ticks and the changes to
 * mark; RankChartView maps these to coordinates, bands and rules and paints them, and DateAxis
 * picks the dates to label. Most tests compare computed values, while one renders an image and
 * reads pixels at positions the view itself reports.
 */
#include "Charts/DateAxis.h"
#include "Charts/RankChart.h"
#include "Charts/RankChartView.h"

#include "Strings/Keyword.h"
#include "Strings/Language.h"
#include "UI/Support/Render.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;

const Day kFirst{2026, 3, 2};

// A nullopt status makes a day that is in the series but has no outcome, which the chart treats
// differently from a failed day.
SeriesPoint on(std::int64_t offset, std::optional<ObservationStatus> status)
{
    return {kFirst.adding(offset), std::move(status)};
}

ObservationStatus ranked(std::int64_t rank)
{
    return ObservationStatus::measured(rank);
}

ChangeEvent changed(ListingField field, std::int64_t offset)
{
    ChangeEvent change;
    change.appID = 1;
    change.country = "us";
    change.field = field;
    change.day = kFirst.adding(offset);
    return change;
}

// Whether `colour` is drawn within a pixel of `at`: lines fall between pixels and blend.
bool drawnNear(const QImage& image, QPointF at, const QColor& colour, int tolerance)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (testing::nearColour(image.pixelColor(int(at.x()) + dx, int(at.y()) + dy), colour,
                                    tolerance))
                return true;
    return false;
}

// Measured 12, failed, measured 15, no status, measured 14.
RankChart fiveDays()
{
    // Ranks 12, 15 and 14 stand at offsets 0, 2 and 4. The two days between them lack a rank for
    // different reasons, which is what the tests on runs and gaps need.
    RankChart chart;
    chart.series = {on(0, ranked(12)), on(1, ObservationStatus::failed(FailureReason::offline)),
                    on(2, ranked(15)), on(3, std::nullopt), on(4, ranked(14))};
    return chart;
}

struct ScaleCase {
    const char* name;
    std::vector<std::int64_t> ranks;
    std::pair<std::int64_t, std::int64_t> scale;
    std::vector<std::int64_t> ticks;
};

class RankScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RankScale, keepsRoomAroundTheRanksAndTicksTheTop)
{
    EXPECT_EQ(RankChart::scale(GetParam().ranks), GetParam().scale);
    EXPECT_EQ(RankChart::ticks(GetParam().ranks), GetParam().ticks);
}

// The scale leaves room on both sides but does not go above rank 1: {12, 150} is padded by 11 to 1
// and 161, and {1, 250} only at the bottom, to 270. Close ranks still get a span of 6, so {3}
// gives 2 to 8 and {12, 15, 14} gives 11 to 17. The top of the scale is a tick of its own,
// followed by round steps, even when they nearly touch, as 49 and 50 do.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankScale,
    ::testing::Values(ScaleCase{"noRanks", {}, {1, 11}, {1, 2, 4, 6, 8, 10}},
                      ScaleCase{"one", {3}, {2, 8}, {2, 4, 6, 8}},
                      ScaleCase{"topRankNextToAStep", {50, 60}, {49, 61}, {49, 50, 55, 60}},
                      ScaleCase{"fromTheTop", {1, 40}, {1, 43}, {1, 10, 20, 30, 40}},
                      ScaleCase{"wide", {12, 150}, {1, 161}, {1, 50, 100, 150}},
                      ScaleCase{"fiveDays", {12, 15, 14}, {11, 17}, {11, 12, 14, 16}},
                      ScaleCase{"deep", {1, 250}, {1, 270}, {1, 100, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RankChart, runsBreakOnEveryOutcomeButAMissingStatus)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    RankChart chart = fiveDays();
    const auto points = chart.points();
    ASSERT_EQ(points.size(), 3U);
    // The failed day at offset 1 ends segment 1, so rank 15 starts segment 2. The day without a
    // status at offset 3 ends nothing, and rank 14 stays in segment 2.
    EXPECT_EQ(points[0].segment, 1);
    EXPECT_EQ(points[1].segment, 2);
    EXPECT_EQ(points[2].segment, 2);
    EXPECT_EQ(points[2].id, kFirst.adding(4));
    EXPECT_EQ(points[0].date, kFirst.startDate(chart.calendar));

    const auto gaps = chart.gaps();
    ASSERT_EQ(gaps.size(), 1U);
    EXPECT_TRUE(gaps[0].label.starts_with("no measurement: ")) << gaps[0].label;
    EXPECT_EQ(gaps[0].end - gaps[0].start, std::chrono::hours(24));

    // A rank the store did not find breaks the run too, but is no gap.
    chart.series[1].status = ObservationStatus::notRanked(250);
    EXPECT_TRUE(chart.gaps().empty());
    EXPECT_EQ(chart.points()[1].segment, 2);

    // The provisional rank comes after the measured ones.
    chart.provisional = 40;
    EXPECT_EQ(chart.ranks(), (std::vector<std::int64_t>{12, 15, 14, 40}));
}

TEST(RankChart, drawsChangesFromTheFirstDayButNeverMetrics)
{
    RankChart chart = fiveDays();
    chart.changes = {changed(ListingField::rating, 2), changed(ListingField::subtitle, 2),
                     changed(ListingField::name, -1), changed(ListingField::installs, 3),
                     changed(ListingField::icon, 0)};
    // Rating and installs are metrics and drop out, and the name change at −1 lies before the
    // first day. Subtitle and icon remain in the order given, not by date.
    const auto drawn = chart.drawnChanges();
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[0].field, ListingField::subtitle);
    EXPECT_EQ(drawn[1].field, ListingField::icon);

    // With no series there is no first day to cut at, so the name change counts as well: 5 changes
    // − 2 metrics = 3.
    chart.series.clear();
    EXPECT_EQ(chart.drawnChanges().size(), 3U);
}

TEST(RankChartView, joinsTheSecondRunHatchesTheFailedDayAndMarksTheSubtitle)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    RankChart chart = fiveDays();
    chart.changes = {changed(ListingField::rating, 2), changed(ListingField::subtitle, 3)};
    RankChartView view(chart);
    const QImage image = testing::render(view, QSize(520, 240), Appearance::light);
    const QColor signal = Palette::signal.resolve(Appearance::light);
    // Positions come from the view, so the test follows its margins and scale instead of fixed
    // pixels.
    const auto pointAt = [&](std::int64_t offset, std::int64_t rank) {
        return QPointF(view.xOf(kFirst.adding(offset).startDate(chart.calendar)), view.yOf(rank));
    };

    // 15 and 14 are joined; 12 and 15 are not.
    const QPointF joined = (pointAt(2, 15) + pointAt(4, 14)) / 2;
    EXPECT_TRUE(drawnNear(image, joined, signal, 40));
    const QPointF broken = (pointAt(0, 12) + pointAt(2, 15)) / 2;
    // The midpoint lies on the failed day. A tolerance of 80, against 40 above, makes this check
    // stricter, since even a fainter trace of the line would count as drawn.
    EXPECT_FALSE(drawnNear(image, broken, signal, 80));

    const auto bands = view.bands();
    ASSERT_EQ(bands.size(), 1U);
    const auto tip = view.toolTipAt(bands[0].frame.center());
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->startsWith("no measurement: ")) << tip->toStdString();
    EXPECT_FALSE(view.toolTipAt(pointAt(4, 14)));

    const auto rules = view.rules();
    ASSERT_EQ(rules.size(), 1U);
    EXPECT_EQ(rules[0].label, "subtitle");
    EXPECT_DOUBLE_EQ(rules[0].x, pointAt(3, 14).x());
    // Dashed: some of the rule is ink, some is not.
    const QColor paper = image.pixelColor(int(rules[0].x) + 6, int(view.plotRect().top()) + 2);
    int inked = 0;
    const QRectF plot = view.plotRect();
    // Counts the pixels along the rule that differ from the background. A solid line would come
    // close to the plot's full height and a missing one close to 0; the bounds keep 10 pixels away
    // from each.
    for (int y = int(plot.top()) + 1; y < int(plot.bottom()); ++y)
        inked += testing::nearColour(image.pixelColor(int(rules[0].x), y), paper, 40) ? 0 : 1;
    EXPECT_GT(inked, 10);
    EXPECT_LT(inked, int(plot.height()) - 10);
    EXPECT_FALSE(view.notice());
}

TEST(RankChartView, aVeryLongPeriodStillDrawsEachMissingDayThreePointsWide)
{
    RankChart chart;
    // 400 days on a view 300 wide leave less than one unit for a day, so the skipped day at 200
    // would be very thin at its true width.
    for (std::int64_t i = 0; i < 400; ++i)
        chart.series.push_back(
            on(i, i == 200 ? ObservationStatus::skipped(SkipReason{}) : ranked(20)));
    RankChartView view(chart);
    view.resize(300, 200);
    const auto bands = view.bands();
    ASSERT_EQ(bands.size(), 1U);
    EXPECT_DOUBLE_EQ(bands[0].frame.width(), RankChartView::kMinimumBand);
    const double dayStart = view.xOf(kFirst.adding(200).startDate(chart.calendar));
    const double dayEnd = view.xOf(kFirst.adding(201).startDate(chart.calendar));
    // Widening must not shift the band: its centre stays halfway between the starts of days 200
    // and 201.
    EXPECT_NEAR(bands[0].frame.center().x(), (dayStart + dayEnd) / 2, 1e-9);
}

TEST(RankChartView, withoutAMeasuredDayShowsTheNoticeOverAnEmptyChart)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Read once and passed on, because the empty chart's domain is compared with it exactly.
    const auto now = std::chrono::system_clock::now();
    RankChart empty;
    EXPECT_EQ(RankChartView(empty, now).notice(),
              QString::fromUtf8(Strings::Keyword::chartAfterFirst().data()));
    const auto domain = empty.xDomain(now);
    EXPECT_EQ(domain.first, now);
    EXPECT_EQ(domain.second, now);

    // A provisional rank alone changes the notice's wording, but the empty series gives it no
    // date.
    empty.provisional = 7;
    EXPECT_EQ(RankChartView(empty, now).notice(),
              QString::fromUtf8(Strings::Keyword::chartFirstDay().data()));
    EXPECT_FALSE(empty.provisionalDate()) << "no day to place it on";

    // Every day failed: the notice, over hatched days.
    RankChart failed;
    // A failed day is not a measured one, so the notice stays, while each of the two days gets its
    // own band.
    failed.series = {on(0, ObservationStatus::failed(FailureReason::blocked)),
                     on(1, ObservationStatus::failed(FailureReason::blocked))};
    RankChartView view(failed, now);
    view.resize(400, 200);
    EXPECT_TRUE(view.notice());
    EXPECT_EQ(view.bands().size(), 2U);
}

struct AxisCase {
    const char* name;
    Day first;
    Day last;
    DateAxis::Unit unit;
    std::vector<std::string> labels;
};

class DateTicks : public ::testing::TestWithParam<AxisCase> {};

TEST_P(DateTicks, followTheNumberOfDaysShown)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(DateAxis::unit(GetParam().first, GetParam().last), GetParam().unit);
    std::vector<std::string> labels;
    for (const auto& tick : DateAxis::ticks(GetParam().first, GetParam().last))
        labels.push_back(tick.label);
    EXPECT_EQ(labels, GetParam().labels);
}

// The cases sit on the borders between units: 14 days are labelled daily, 15 and 35 on Mondays, 36
// and 400 on month starts, and the longest period on year starts. A period's first day gets no
// label unless it falls on such a start, so 15 February 2025 has none and June 2024 does not show
// as a year. A last day before the first gives no ticks.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTicks,
    ::testing::Values(
        AxisCase{"oneDay", {2026, 3, 5}, {2026, 3, 5}, DateAxis::Unit::day, {"5 Mar"}},
        AxisCase{"twoWeeksDaily",
                 {2026, 2, 25},
                 {2026, 3, 10},
                 DateAxis::Unit::day,
                 {"25 Feb", "26 Feb", "27 Feb", "28 Feb", "1 Mar", "2 Mar", "3 Mar", "4 Mar",
                  "5 Mar", "6 Mar", "7 Mar", "8 Mar", "9 Mar", "10 Mar"}},
        // 2 March 2026 is a Monday.
        AxisCase{"fifteenDaysOnMondays",
                 {2026, 3, 1},
                 {2026, 3, 15},
                 DateAxis::Unit::week,
                 {"2 Mar", "9 Mar"}},
        AxisCase{"thirtyFiveDaysOnMondays",
                 {2026, 3, 1},
                 {2026, 4, 4},
                 DateAxis::Unit::week,
                 {"2 Mar", "9 Mar", "16 Mar", "23 Mar", "30 Mar"}},
        AxisCase{"thirtySixDaysOnMonthStarts",
                 {2026, 3, 1},
                 {2026, 4, 5},
                 DateAxis::Unit::month,
                 {"1 Mar", "1 Apr"}},
        AxisCase{"fourHundredDays",
                 {2025, 2, 15},
                 {2026, 3, 21},
                 DateAxis::Unit::month,
                 {"1 Mar", "1 Apr", "1 May", "1 Jun", "1 Jul", "1 Aug", "1 Sept", "1 Oct", "1 Nov",
                  "1 Dec", "1 Jan", "1 Feb", "1 Mar"}},
        AxisCase{"years", {2024, 6, 1}, {2026, 3, 1}, DateAxis::Unit::year, {"2025", "2026"}},
        AxisCase{"backwards", {2026, 3, 5}, {2026, 3, 1}, DateAxis::Unit::day, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTicks, readTheShortDayOfTheLanguage)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    // These 62 days get monthly ticks on 1 March, 1 April and 1 May; the middle one shows the day
    // before the month in digits.
    const auto ticks = DateAxis::ticks({2026, 3, 1}, {2026, 5, 1});
    ASSERT_EQ(ticks.size(), 3U);
    EXPECT_EQ(ticks[1].label, "01/04");
}

} // namespace
} // namespace tallisk
