/*
 * Checks the chart of daily top-ten counts from the canvas outwards: its pixels, the chart with
 * hover callout and notes around it, and the panel that swaps charts when the span changes. Most
 * tests start from dailyDays, whose one missed day and two listing changes supply the gap, the
 * runs and the callout lines. dailyX turns a fraction of the plot into a canvas x, so expected
 * positions share one formula. Animated tests step a virtual clock, usually by zero first and then
 * by an amount that lands midway or past the end.
 */
#include "Trends/DailyCanvas.h"
#include "Trends/SpanSwitch.h"
#include "Trends/TopTenDaysChart.h"
#include "Trends/TopTenDaysPanel.h"

#include "Motion/Motion.h"
#include "Strings/Language.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QLayout>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::nearColour;
using testing::over;

const Day kDailyToday{2026, 3, 10};

// Ten days ending today: the fourth missed, the top-ten counts 2, 3, 4, -, 4, 3, 2, 2, 3, 4 and
// one top-3 keyword each day; two listing changes on the ninth day.
TopTenDays dailyDays()
{
    TopTenDays days;
    days.appID = 1;
    days.today = kDailyToday;
    days.measuredBefore = true;
    days.firstMeasured = kDailyToday.adding(-89);
    const std::int64_t counts[] = {2, 3, 4, -1, 4, 3, 2, 2, 3, 4};
    for (std::int64_t i = 0; i < 10; ++i) {
        // A missed day gets no entry at all, because an entry of zero would be a measured day with
        // nothing in the top ten.
        if (counts[i] < 0) continue;
        days.tallies[kDailyToday.adding(i - 9)]["us"] =
            DayTally{counts[i], 1, counts[i], counts[i], counts[i], counts[i]};
    }
    // Both changes fall on 9 March, the day at index 8. The one without an app is the user's own
    // and the other belongs to a rival.
    ChartEvent yours{kDailyToday.adding(-1), std::nullopt, {ListingField::subtitle}, {"us"}};
    ChartEvent theirs{kDailyToday.adding(-1),
                      TrackedApp{7, Store::appStore, "7", "Rival", false, std::nullopt},
                      {ListingField::name},
                      {"us"}};
    days.changes = {yours, theirs};
    return days;
}

// The canvas is 400 × 214: plot from x 30 to 394 (36.4 per day), baseline at y 192, four counts
// over 154 points.
constexpr QSize kDailySize{400, 214};

// Maps a fraction of the plot to x. With ten days, day i spans i / 10 to (i + 1) / 10 and its
// middle is (i + 0.5) / 10: the first day's middle, 0.05, lies at 30 + 18.2 = 48.2.
double dailyX(double fraction)
{
    return 30 + fraction * 364;
}

int dailyCountNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (nearColour(image.pixelColor(x, y), colour, tolerance)) ++count;
    return count;
}

class DailyCanvasLook : public ::testing::TestWithParam<Appearance> {};

TEST_P(DailyCanvasLook, drawsTheSteppedSeriesHatchedGapsAndDashedMarks)
{
    const Appearance appearance = GetParam();
    const QColor paper = Palette::paper.resolve(appearance);
    const QColor wash = Palette::signalWash.resolve(appearance);
    const QColor signal = Palette::signal.resolve(appearance);
    const QColor hatch = Palette::hatch.resolve(appearance);
    const TopTenChartLayout layout(dailyDays(), 10, std::nullopt);
    // The positions below assume a scale that ends at 4. One count is then 154 / 4 = 38.5 points,
    // so a count of 2 lies at 192 - 77 = 115.
    ASSERT_EQ(layout.top, 4);

    DailyCanvas canvas(layout, 1);
    const QImage image = testing::render(canvas, kDailySize, appearance);
    // The first day's area under its count of 2 (y 115) and its line on it.
    EXPECT_EQ(image.pixelColor(45, 140), wash);
    EXPECT_TRUE(near(image.pixelColor(45, 115), signal, 40));
    // The missed day: hatched within its own column, no area.
    const QRect gap(int(dailyX(0.3)) + 2, 40, 30, 150);
    EXPECT_GT(dailyCountNear(image, gap, hatch, 12), 200);
    EXPECT_EQ(dailyCountNear(image, gap, wash, 2), 0);
    // A mark stands in the middle of its day, dashed: some of its pixels inked, some not.
    TopTenChartLayout oneEvent = layout;
    // Both changes share a day, so one is dropped to leave a single mark, whose dashes can be
    // counted.
    oneEvent.events.resize(1);
    DailyCanvas marked(oneEvent, 1);
    const QImage marks = testing::render(marked, kDailySize, appearance);
    const int mark = int(dailyX(8.5 / 10));
    int inked = 0;
    for (int y = 40; y < 100; ++y)
        if (!nearColour(marks.pixelColor(mark, y), marks.pixelColor(mark - 6, y), 30)) ++inked;
    // Of 60 rows, more than 15 inked rules out a missing mark and fewer than 50 rules out a solid
    // one.
    EXPECT_GT(inked, 15);
    EXPECT_LT(inked, 50);

    // At progress 0 the series are gone while the hatching stays.
    DailyCanvas empty(layout, 0);
    const QImage start = testing::render(empty, kDailySize, appearance);
    EXPECT_EQ(start.pixelColor(45, 140), paper);
    EXPECT_GT(dailyCountNear(start, gap, hatch, 12), 200);

    // The hovered day gets its line and dots.
    canvas.setPointer(0.05);
    const QImage hovered = testing::render(canvas, kDailySize, appearance);
    // The middle of the first day at its count of 2 must be exactly the signal colour, whereas the
    // bare line above was only checked within a tolerance of 40.
    EXPECT_EQ(hovered.pixelColor(int(dailyX(0.05)), 115), signal);
}

INSTANTIATE_TEST_SUITE_P(Appearances, DailyCanvasLook,
                         ::testing::Values(Appearance::light, Appearance::dark));

TEST(DailyCanvas, aMissingCountBreaksItsSeriesIntoRuns)
{
    const TopTenChartLayout layout(dailyDays(), 10, std::nullopt);
    // The counts 2, 3, 4 come before the missed day and 4, 3, 2, 2, 3, 4 after it, hence runs of
    // three and six. A span of 0 has no days and must give no runs, not one empty run.
    const auto runs = DailyCanvas::runs(layout, &TopTenChartLayout::Column::top10);
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].size(), 3U);
    EXPECT_EQ(runs[1].size(), 6U);
    EXPECT_TRUE(DailyCanvas::runs(TopTenChartLayout(dailyDays(), 0, std::nullopt),
                                  &TopTenChartLayout::Column::top3)
                    .empty());
}

TEST(TopTenDaysChart, hoverCountsOnlyOverThePlotAboveTheDates)
{
    const QSizeF canvas(400, 214);
    struct HoverCase {
        QPointF at;
        std::optional<double> pointer;
    };
    // The plot's ends at x 30 and 394 both count, and one point further out does not. Above the
    // plot, at y 5, hovering still counts. Below, the limit is y 196, itself excluded, which is 4
    // points under the baseline.
    for (const HoverCase& c :
         {HoverCase{{30, 100}, 0.0}, HoverCase{{394, 100}, 1.0}, HoverCase{{212, 5}, 0.5},
          HoverCase{{29, 100}, std::nullopt}, HoverCase{{395, 100}, std::nullopt},
          HoverCase{{200, 196}, std::nullopt}, HoverCase{{200, 195.9}, 170.0 / 364}}) {
        const auto pointer = TopTenDaysChart::pointerAt(c.at, canvas);
        // This assertion stops the test on a mismatch, so both optionals hold a value when they
        // are compared below.
        ASSERT_EQ(pointer.has_value(), c.pointer.has_value()) << c.at.x() << "," << c.at.y();
        if (pointer) {
            EXPECT_DOUBLE_EQ(*pointer, *c.pointer);
        }
    }
    // A plot one point wide or less: the offset is taken as it is.
    EXPECT_EQ(TopTenDaysChart::pointerAt({30.5, 10}, {36, 214}), 0.5);
    // The margins of 30 and 6 use up the whole width of 36, so the offset is measured against a
    // single point: 0.5 is inside it and 2 is beyond.
    EXPECT_FALSE(TopTenDaysChart::pointerAt({32, 10}, {36, 214}));
}

TEST(TopTenDaysChart, theCalloutReadsTheHoveredDayBesideItAndFlipsAtTheRightEdge)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    TopTenDaysChart chart(dailyDays(), 10, std::nullopt, 1);
    // Rendering lays the chart out first, because the callout's place is worked out from the
    // canvas width.
    testing::render(chart, QSize(400, 260), Appearance::light);
    ASSERT_EQ(chart.canvas()->width(), 400);
    EXPECT_EQ(chart.callout(), nullptr);

    chart.hover(0.05);
    ASSERT_NE(chart.callout(), nullptr);
    EXPECT_EQ(chart.callout()->lines(),
              (std::vector<std::string>{"1 Mar: 2 in the top 10, 1 in the top 3"}));
    // The callout starts 12 points right of the hovered place: 48.2 + 12 = 60.2, rounded to 60.
    // Its y of 38 is the top of the plot, 192 - 154.
    EXPECT_EQ(chart.callout()->x(), int(std::lround(dailyX(0.05) + 12)));
    EXPECT_EQ(chart.callout()->y(), 38);

    chart.hover(0.85);
    const auto lines = chart.callout()->lines();
    // One line is for the day and one for each of its two listing changes.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "9 Mar: 3 in the top 10, 1 in the top 3");
    // Near the right edge the callout flips, so its right end lies 12 points left of the hovered
    // place: 339.4 - 12 = 327.4, rounded to 327.
    EXPECT_EQ(chart.callout()->x() + chart.callout()->width(), int(std::lround(dailyX(0.85) - 12)));

    chart.hover(std::nullopt);
    EXPECT_EQ(chart.callout(), nullptr);

    // With a span of 0 there is no day under the pointer, so hovering must be harmless and open
    // nothing.
    TopTenDaysChart nothing(dailyDays(), 0, std::nullopt, 1);
    nothing.hover(0.5);
    EXPECT_EQ(nothing.callout(), nullptr);
}

TEST(TopTenDaysChart, writesItsNotesInUpperCaseOnlyWhenThereIsSomethingToSay)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto days = dailyDays();
    days.measuredBefore = false;
    // Nine days back is 1 March, inside the span of 30, so the chart has to say when measuring
    // began.
    days.firstMeasured = kDailyToday.adding(-9);
    EXPECT_EQ(
        TopTenDaysChart(days, 30, std::nullopt, 1).notes(),
        (QStringList{QStringLiteral("MEASURED SINCE 1 MAR · HATCHED: NO MEASUREMENT THAT DAY"),
                     QStringLiteral("EVENTS: YOUR CHANGES AND YOUR COMPETITORS'")}));

    days.changes.clear();
    // Six days back is 4 March, the missed day and also the first of the last seven. Filling it
    // leaves no hatching to explain, the first measurement falls before the span, and the changes
    // are cleared, so each reason for a note is gone.
    days.tallies[kDailyToday.adding(-6)]["us"] = DayTally{1, 0, 1, 1, 1, 1};
    EXPECT_TRUE(TopTenDaysChart(days, 7, std::nullopt, 1).notes().isEmpty());
    // Only the canvas is left in the layout, so an empty list of notes takes up no row.
    EXPECT_EQ(TopTenDaysChart(days, 7, std::nullopt, 1).layout()->count(), 1);
}

// Before the first day's result no column holds a reading and none is missed: with nothing to
// note the chart has no note row, and the sentence on what is to come is its accessible summary.
TEST(TopTenDaysChart, beforeAnyResultHasNoNoteRowAndSaysSoToAssistiveTechnology)
{
    for (const auto language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage shown(language);
        TopTenDays days;
        days.appID = 1;
        days.today = kDailyToday;
        const TopTenDaysChart waiting(days, 30, std::nullopt, 1);
        EXPECT_TRUE(waiting.notes().isEmpty());
        EXPECT_EQ(waiting.layout()->count(), 1);
        EXPECT_EQ(waiting.canvas()->accessibleName(),
                  language == UILanguage::en
                      ? QStringLiteral("The days draw in from the first measurement.")
                      : QStringLiteral("Les jours se dessinent dès la première mesure."));
    }
}

TEST(TopTenDaysChart, drawsItsDaysInOnFirstSightUnlessMotionIsReduced)
{
    testing::VirtualAnimationClock clock;
    // The last number is the share already drawn. Starting from 0, the days draw in once the chart
    // is shown, while the tests that pass 1 skip this.
    TopTenDaysChart chart(dailyDays(), 10, std::nullopt, 0);
    chart.resize(400, 260);
    chart.show();
    clock.advance(0);
    EXPECT_LT(chart.drawn(), 0.05);
    clock.advance(300);
    EXPECT_GT(chart.drawn(), 0.3);
    EXPECT_LT(chart.drawn(), 1);
    clock.advance(2000);
    EXPECT_EQ(chart.drawn(), 1);

    QWidget atOnce;
    Motion::setRevealsAtOnce(atOnce, true);
    // The setting is made on the parent, and the chart must find it there when it is shown. The
    // parent also owns the chart, so it is not deleted here.
    auto* whole = new TopTenDaysChart(dailyDays(), 10, std::nullopt, 0, &atOnce);
    atOnce.show();
    EXPECT_EQ(whole->drawn(), 1);

    // The clock is not moved after this, so a value of 1 shows that no animation ran.
    const testing::ScopedReduceMotion reduced(true);
    TopTenDaysChart still(dailyDays(), 10, std::nullopt, 0);
    still.show();
    EXPECT_EQ(still.drawn(), 1);
}

TEST(TopTenDaysChart, followsTheMouseOverTheCanvasAndForgetsItOnLeaving)
{
    TopTenDaysChart chart(dailyDays(), 10, std::nullopt, 1);
    testing::render(chart, QSize(400, 260), Appearance::light);
    // At x 30 + 91 = 121 the pointer is a quarter of the way in, on the third of ten days, hence 3
    // March.
    const QPointF at(dailyX(0.25), 100);
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart.canvas(), &move);
    ASSERT_TRUE(chart.pointer());
    EXPECT_NEAR(*chart.pointer(), 0.25, 1e-9);
    ASSERT_NE(chart.callout(), nullptr);
    EXPECT_EQ(chart.callout()->lines().front().substr(0, 6), "3 Mar:");

    // Ten points above the canvas's lower edge are the dates, where hovering no longer counts.
    const QPointF dates(dailyX(0.25), chart.canvas()->height() - 10);
    QMouseEvent low(QEvent::MouseMove, dates, dates, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart.canvas(), &low);
    EXPECT_FALSE(chart.pointer());
    // The pointer is put back on the plot first, since otherwise leaving would have nothing to
    // clear.
    QApplication::sendEvent(chart.canvas(), &move);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart.canvas(), &leave);
    EXPECT_FALSE(chart.pointer());
    EXPECT_EQ(chart.callout(), nullptr);
}

// The parent owns the panel. The callback keeps the chosen pointer, so the vector must outlive the
// panel; null means that the test does not track choices.
TopTenDaysPanel* makeTopTenPanel(QWidget* parent, KeyFigure figure, AverageNote note,
                                 std::int64_t span, std::vector<std::int64_t>* chosen)
{
    return new TopTenDaysPanel(
        dailyDays(), figure, note, std::nullopt, span, true,
        [chosen](std::int64_t value) {
            if (chosen) chosen->push_back(value);
        },
        parent);
}

TEST(TopTenDaysPanel, showsTheAveragePositionAndItsChangeOrTheNoteAlone)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    QWidget host;
    const auto* better =
        makeTopTenPanel(&host, KeyFigure{9, 12, true}, AverageNote::change(3), 30, nullptr);
    EXPECT_EQ(better->figureText(), QStringLiteral("#9"));
    EXPECT_EQ(better->weekChange(), 3);
    // The numbers are still 9 and 12 but the note says -3, so the week's change is taken from the
    // note and not worked out from the figures.
    const auto* worse =
        makeTopTenPanel(&host, KeyFigure{9, 12, false}, AverageNote::change(-3), 30, nullptr);
    EXPECT_EQ(worse->weekChange(), -3);
    // A figure that could not be measured shows a dash, while the case below with nothing ranked
    // shows no figure text at all.
    const auto* unknown =
        makeTopTenPanel(&host, KeyFigure{std::nullopt, 12, true},
                        AverageNote::of(AverageNote::Case::notMeasured), 30, nullptr);
    EXPECT_EQ(unknown->figureText(), QStringLiteral("—"));
    EXPECT_FALSE(unknown->weekChange());
    const auto* none = makeTopTenPanel(&host, KeyFigure{std::nullopt, std::nullopt, true},
                                       AverageNote::of(AverageNote::Case::noneRanked), 30, nullptr);
    EXPECT_TRUE(none->figureText().isEmpty());

    auto* updated = makeTopTenPanel(&host, KeyFigure{std::nullopt, std::nullopt, true},
                                    AverageNote::of(AverageNote::Case::noneRanked), 30, nullptr);
    const TopTenDaysChart* chart = updated->chart();
    updated->setAverage(KeyFigure{7, 9, true}, AverageNote::change(2));
    EXPECT_EQ(updated->figureText(), QStringLiteral("#7"));
    EXPECT_EQ(updated->weekChange(), 2);
    // The same pointer proves that a new average is written into the existing panel and does not
    // rebuild the chart, which would lose its hover and drawing state.
    EXPECT_EQ(updated->chart(), chart);
}

TEST(TopTenDaysPanel, theSpanSwitchReplacesTheChartByAWholeOneForTheNewSpan)
{
    const testing::ScopedReduceMotion reduced(true);
    std::vector<std::int64_t> chosen;
    QWidget host;
    auto* panel =
        makeTopTenPanel(&host, KeyFigure{9, 12, true}, AverageNote::change(3), 30, &chosen);
    testing::render(*panel, QSize(900, 360), Appearance::light);
    EXPECT_EQ(panel->chart()->chartLayout().span, 30);
    // Rendering does not show the widget, so its draw-in has not begun. The chart that replaces it
    // must come out whole, at 1, without being shown.
    EXPECT_EQ(panel->chart()->drawn(), 0);
    EXPECT_EQ(panel->spanSwitch()->pill(), panel->spanSwitch()->segment(0));

    SpanSwitch* control = panel->spanSwitch();
    const QPointF at = control->segment(1).center();
    // Releasing the button is enough to choose a segment, so no press is sent. Segment 0 stands
    // for 30 days and segment 1 for 90.
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(control, &release);
    EXPECT_EQ(chosen, (std::vector<std::int64_t>{90}));
    EXPECT_EQ(panel->span(), 90);
    EXPECT_EQ(panel->chart()->chartLayout().span, 90);
    EXPECT_EQ(panel->chart()->drawn(), 1);
    EXPECT_EQ(control->pill(), control->segment(1));

    // 45 belongs to no segment, so no pill is drawn, yet the chart takes the span. A span set from
    // code must not be reported as the user's choice, hence still one entry in chosen.
    panel->setSpan(45);
    EXPECT_FALSE(control->pill());
    EXPECT_EQ(panel->chart()->chartLayout().span, 45);
    EXPECT_EQ(chosen.size(), 1U);
}

TEST(TopTenDaysPanel, aNewChartFadesInOverTheOldOneEvenWhenSwitchedAgainMidway)
{
    testing::VirtualAnimationClock clock;
    QWidget host;
    auto* panel =
        makeTopTenPanel(&host, KeyFigure{9, 12, true}, AverageNote::change(3), 30, nullptr);
    // A QPointer turns null when its object is deleted, so these two show which chart is still
    // alive without touching freed memory.
    QPointer<TopTenDaysChart> first = panel->chart();
    panel->setSpan(90);
    clock.advance(0);
    clock.advance(75);
    QPointer<TopTenDaysChart> second = panel->chart();
    EXPECT_TRUE(first);
    // Switching during the fade must drop the oldest chart at once, leaving only the second
    // beneath the newest.
    panel->setSpan(30);
    EXPECT_FALSE(first);
    clock.advance(0);
    clock.advance(200);
    // Objects passed to deleteLater are deleted by an event loop, and none runs here, so the
    // pending deletions are carried out by hand before looking at second.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
    EXPECT_EQ(panel->chart()->chartLayout().span, 30);
    // The effect used for fading must be removed at the end, or the finished chart would go on
    // being drawn through it.
    EXPECT_EQ(panel->chart()->graphicsEffect(), nullptr);
}

TEST(TopTenDaysPanel, thePillSlidesBetweenSegments)
{
    testing::VirtualAnimationClock clock;
    SpanSwitch control(30, {});
    control.setSpan(90);
    clock.advance(0);
    clock.advance(60);
    // At 60 on the clock the pill must be strictly between the two segments, which neither a jump
    // nor a pill that has not moved would satisfy.
    const double x = control.pill()->x();
    EXPECT_GT(x, control.segment(0).x());
    EXPECT_LT(x, control.segment(1).x());
    clock.advance(1000);
    EXPECT_EQ(control.pill(), control.segment(1));
}

TEST(TopTenDaysPanel, aNarrowHeaderPutsTheTitleAboveTheLegendAndSwitch)
{
    QWidget host;
    auto* panel =
        makeTopTenPanel(&host, KeyFigure{9, 12, true}, AverageNote::change(3), 30, nullptr);
    testing::render(*panel, QSize(900, 360), Appearance::dark);
    EXPECT_FALSE(panel->stacked());
    // The same panel is narrowed after a wide layout, so the header has to choose its arrangement
    // again for each width.
    testing::render(*panel, QSize(380, 400), Appearance::dark);
    EXPECT_TRUE(panel->stacked());
}

} // namespace
} // namespace tallisk
