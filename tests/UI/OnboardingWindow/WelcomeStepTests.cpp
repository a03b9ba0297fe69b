/*
 * Checks the welcome page, the example reading beside its features, and the rank dial inside that
 * example. The page tests cover wording and widths; the example's tests step a virtual clock
 * through its opening, where the needle swings, the readout rolls and the rows are revealed in
 * turn. Reduce motion and holding still are tested apart, because the first skips the whole
 * opening and the second only the dial's part. The dial is checked through its static geometry
 * functions and a few sampled pixels.
 */
#include "OnboardingWindow/WelcomeStep.h"

#include "Controls/StepHeading.h"
#include "Motion/OnboardingStill.h"
#include "Motion/Reveal.h"
#include "OnboardingWindow/ExampleReading.h"
#include "OnboardingWindow/RankDial.h"
#include "Strings/Language.h"
#include "Theme/ToneLabel.h"
#include "Theme/WrappedText.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <gtest/gtest.h>

#include <numbers>
#include <utility>
#include <vector>

namespace tallisk {
namespace {

using testing::hex;
using testing::near;

// A widget with no reveal attached counts as fully shown, so callers that look for hidden parts
// can ask this of any child.
double exampleRevealOf(const QWidget& widget)
{
    const Reveal* reveal = Reveal::of(widget);
    return reveal != nullptr ? reveal->progress() : 1;
}

TEST(WelcomeStep, listsTheFiveFeaturesInOrderEachReadAsOneSentence)
{
    // The language is set before the page is built, so that its texts are made in English whatever
    // the machine uses.
    const Strings::ScopedLanguage english(UILanguage::en);
    WelcomeStep page;
    // Stops the test on a wrong count, since the loop below indexes the features by position.
    ASSERT_EQ(page.features().size(), 5u);
    for (std::size_t i = 0; i < kOnboardingFeatures.size(); ++i)
        EXPECT_EQ(page.features()[i]->feature(), kOnboardingFeatures[i]);
    const FeatureLine& first = *page.features().front();
    // The line is two runs, a strong opening and the rest, while the accessible name joins them
    // into one text to be read aloud.
    ASSERT_EQ(first.text().runs().size(), 2u);
    EXPECT_EQ(first.text().runs()[0].text, QStringLiteral("Your real rank."));
    EXPECT_TRUE(first.text().runs()[0].strong);
    EXPECT_EQ(first.text().tone(), Palette::graphite);
    EXPECT_TRUE(first.accessibleName().startsWith(
        QStringLiteral("Your real rank. Each keyword is searched three times a day")));
    EXPECT_TRUE(first.accessibleName().contains(QStringLiteral("App Store top 250")));
    EXPECT_TRUE(first.accessibleName().contains(QStringLiteral("Google Play top 30")));
    EXPECT_EQ(page.heading().eyebrow().text(), QStringLiteral("WELCOME"));
    EXPECT_EQ(page.heading().lead().maximumWidth(), StepHeading::kWelcomeLeadWidth);
}

// 1016 is the page's width in a wide window, 1080 less 32 on each side. The left column gets 1016
// - 44 - 436 = 536.
TEST(WelcomeStep, leavesTheLeftColumnAllTheWidthTheExampleDoesNotTake)
{
    WelcomeStep page;
    page.resize(1016, 700);
    page.show();
    EXPECT_EQ(page.example().width(), ExampleReading::kWidth);
    EXPECT_EQ(page.leftColumn().width(), 1016 - 44 - 436);
}

TEST(ExampleReading, showsTheDaysSearchesTheWeekWithItsGapAndOneSpokenSentence)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    ExampleReading example;
    QStringList texts;
    for (const QLabel* label : example.findChildren<QLabel*>())
        texts << label->text();
    for (const char* shown :
         {"09:07", "09:31", "09:55", "SEARCH 1", "SEARCH 3", "LAST 7 DAYS", "“habit tracker”"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_EQ(ExampleReading::weekdays(), (QStringList{"M", "T", "W", "T", "F", "S", "S"}));
    // The week starts on Monday, so index 3 is Thursday, the day without a rank that the spoken
    // sentence explains.
    EXPECT_FALSE(ExampleReading::week[3].has_value());
    EXPECT_EQ(example.accessibleName(),
              QStringLiteral("Example: “habit tracker” on the App Store in United States: 5th "
                             "today, the middle of the day’s searches. One day of the week has "
                             "no rank: the computer was off, and the grid says so."));
}

// The first letters come from the language in force, while the order stays Monday first.
TEST(ExampleReading, namesTheWeekdaysInFrenchFromMonday)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(ExampleReading::weekdays(), (QStringList{"L", "M", "M", "J", "V", "S", "D"}));
}

// The needle and the readout rest at their starting values, 1 and 250, through the first 340 ms,
// and by 850 ms both are on their way down to rank 5.
TEST(ExampleReading, swingsTheNeedleAndRollsTheReadoutAfterAPause)
{
    testing::VirtualAnimationClock clock;
    ExampleReading example;
    example.show();
    clock.advance(0);
    // True already at the first frame, with the readout still at 250, so it does not tell that the
    // movement has ended.
    EXPECT_TRUE(example.settled());
    EXPECT_EQ(example.readoutValue(), 250);
    EXPECT_DOUBLE_EQ(example.readoutSignal(), 0);
    EXPECT_DOUBLE_EQ(example.dial().fraction(), 1);

    clock.advance(340);
    EXPECT_EQ(example.readoutValue(), 250);
    EXPECT_DOUBLE_EQ(example.dial().fraction(), 1);

    clock.advance(510);
    EXPECT_LT(example.readoutValue(), 250);
    EXPECT_GT(example.readoutSignal(), 0);
    EXPECT_LT(example.dial().fraction(), 1);

    // The spring swings past rank 5 before it settles there.
    double lowest = 1;
    // Another 3 seconds in steps of 10 ms: one long advance would land at the end and miss the
    // lowest point of the swing. The needle comes down from 1, so passing its goal means going
    // below kSettledFraction.
    for (int step = 0; step < 300; ++step) {
        clock.advance(10);
        lowest = std::min(lowest, example.dial().fraction());
    }
    EXPECT_LT(lowest, ExampleReading::kSettledFraction);
    EXPECT_EQ(example.readoutValue(), 5);
    EXPECT_DOUBLE_EQ(example.readoutSignal(), 1);
    // A spring only closes in on its goal, hence the tolerance here where the readout is compared
    // exactly.
    EXPECT_NEAR(example.dial().fraction(), ExampleReading::kSettledFraction, 1e-3);
}

TEST(ExampleReading, revealsTheSearchesThenTheDaysThenTheGapLegendAtTheirTimes)
{
    testing::VirtualAnimationClock clock;
    ExampleReading example;
    example.show();
    clock.advance(0);
    // How many of its parts have begun to come in.
    const auto begun = [&] {
        int count = 0;
        // The test for null matters: exampleRevealOf gives 1 for a widget without a reveal, which
        // would count as begun from the start.
        for (const QWidget* child : example.findChildren<QWidget*>())
            if (Reveal::of(*child) != nullptr && exampleRevealOf(*child) > 0) ++count;
        return count;
    };
    // Milliseconds from the first showing, and the parts begun by then: the three searches at
    // 0.55, 0.85 and 1.15 s, the seven days from 1.50 s, 60 ms apart, and the legend at 2.05 s.
    const std::vector<std::pair<int, int>> expected{{540, 0},  {570, 1},  {870, 2},   {1170, 3},
                                                    {1520, 4}, {1580, 5}, {1880, 10}, {2070, 11}};
    // The table holds times from the first showing, but the clock moves by differences, so the
    // last time reached is kept. At 1880 ms, for example, the seventh day has begun at 1500 + 6 *
    // 60 = 1860, giving 3 + 7 = 10 parts; the legend makes 11.
    int now = 0;
    for (const auto& [at, count] : expected) {
        clock.advance(at - now);
        now = at;
        EXPECT_EQ(begun(), count) << at << " ms";
    }
}

// Nothing may be left to play: at time 0 the readout is 5, the needle is at rest and no child is
// partly revealed.
TEST(ExampleReading, showsItsEndStateAtOnceWithReduceMotion)
{
    const testing::ScopedReduceMotion reduce(true);
    testing::VirtualAnimationClock clock;
    ExampleReading example;
    example.show();
    clock.advance(0);
    EXPECT_EQ(example.readoutValue(), 5);
    EXPECT_DOUBLE_EQ(example.dial().fraction(), ExampleReading::kSettledFraction);
    for (const QWidget* child : example.findChildren<QWidget*>())
        EXPECT_DOUBLE_EQ(exampleRevealOf(*child), 1);
    const QImage image = testing::render(example, example.sizeHint(), Appearance::light);
    // The needle points just past 3 o'clock: the signal colour right of the dial's centre.
    const QRectF dial(example.dial().mapTo(&example, QPoint(0, 0)), example.dial().size());
    // 24 right of the centre and 2 below it, since y grows downwards. That lies on the settled
    // needle, and the wide tolerance allows for its smoothed edge.
    const QPointF tip = dial.center() + QPointF(24, 2);
    EXPECT_TRUE(near(image.pixelColor(tip.toPoint()), hex(0x2847F0), 40));
}

TEST(ExampleReading, holdingStillSettlesTheDialButStillRevealsItsRows)
{
    testing::VirtualAnimationClock clock;
    QWidget window;
    // Set on the window before the example is made inside it, so the example finds the setting
    // from its first showing.
    Motion::setOnboardingStill(window, true);
    // Owned by the window, which deletes it at the end of the test.
    auto* example = new ExampleReading(&window);
    window.show();
    clock.advance(0);
    EXPECT_EQ(example->readoutValue(), 5);
    EXPECT_DOUBLE_EQ(example->dial().fraction(), ExampleReading::kSettledFraction);
    // Holds the smallest progress among the children: 0 means that at least one row still waits
    // for its turn, though the dial is already at rest.
    double hidden = 1;
    for (const QWidget* child : example->findChildren<QWidget*>())
        hidden = std::min(hidden, exampleRevealOf(*child));
    EXPECT_DOUBLE_EQ(hidden, 0);
}

// The smaller cut is not just scaled down. At 112, 3.5 times 32, the ring has radius 11 * 3.5 =
// 38.5 and width 2.75 * 3.5 = 9.625; at 32 it is 12 and 4, heavier for its size. In a 200 by 100
// area the face is the centred square of 100, starting at x = 50.
TEST(RankDial, takesTheMarksCutAndMeasuresForItsSide)
{
    EXPECT_EQ(RankDial::cutFor(112), MarkCut::display);
    EXPECT_EQ(RankDial::cutFor(64), MarkCut::medium);
    EXPECT_EQ(RankDial::cutFor(32), MarkCut::small);
    EXPECT_DOUBLE_EQ(RankDial::ringRadius(112), 38.5);
    EXPECT_DOUBLE_EQ(RankDial::ringWidth(112), 9.625);
    EXPECT_DOUBLE_EQ(RankDial::ringRadius(32), 12);
    EXPECT_DOUBLE_EQ(RankDial::ringWidth(32), 4);
    EXPECT_EQ(RankDial::face(QRectF(0, 0, 200, 100)), QRectF(50, 0, 100, 100));
}

TEST(RankDial, turnsTheNeedleClockwiseAlongTheRing)
{
    const QRectF square(0, 0, 112, 112);
    const QPointF centre(56, 56);
    // The tip's distance from the centre, taken on a grid of 32 with its middle at 16 and scaled
    // by 112 / 32 = 3.5, which gives 33.6875.
    const double tip = (25.625 - 16) * 3.5;
    // At 0 the tip is at 3 o'clock; at 1, 315° on, at half past one.
    EXPECT_TRUE(RankDial::needle(square, 0, MarkCut::display)
                    .boundingRect()
                    .contains(centre + QPointF(tip - 0.5, 0)));
    // 315° clockwise is the same direction as 45° anticlockwise, and with y growing downwards that
    // is a negative angle. The tip ends near (79.8, 32.2), so it sets the right and top edges of
    // the needle's bounds.
    const double angle = -45 * std::numbers::pi / 180;
    const QPointF end = centre + QPointF(tip * std::cos(angle), tip * std::sin(angle));
    const QRectF turned = RankDial::needle(square, 1, MarkCut::display).boundingRect();
    EXPECT_NEAR(turned.right(), end.x(), 1);
    EXPECT_NEAR(turned.top(), end.y(), 1);
}

TEST(RankDial, drawsItsTicksInsideTheRing)
{
    // The needle rests just past 3 o'clock in this dial, well away from both sampled points.
    RankDial dial(ExampleReading::kSettledFraction);
    const QImage image = testing::render(dial, QSize(112, 112), Appearance::light);
    // The major tick at the middle of the scale (157.5°), 29 points from the centre; the gap
    // between the ring's ends holds nothing.
    const double angle = 157.5 * std::numbers::pi / 180;
    const QPoint tick(int(56 + 29 * std::cos(angle)), int(56 + 29 * std::sin(angle)));
    EXPECT_LT(image.pixelColor(tick).lightness(), 225);
    // Halfway through the 45° gap between the scale's end at 315° and its start at 360°. On the
    // ring's radius of 38.5 the pixel must be exactly the background colour.
    const double gap = -22.5 * std::numbers::pi / 180;
    const QPoint empty(int(56 + 38.5 * std::cos(gap)), int(56 + 38.5 * std::sin(gap)));
    EXPECT_EQ(image.pixelColor(empty), hex(0xF4F6F6));
}

// The centre lies outside the display cut's pivot but a point 6 away lies inside it, so the hole
// is smaller than that in a pivot about 8.6 in radius. The small cut is filled through to its
// centre.
TEST(RankDial, hollowsThePivotOfTheLargerCutsOnly)
{
    const QRectF square(0, 0, 112, 112);
    const QPainterPath display = RankDial::pivot(square, MarkCut::display);
    EXPECT_FALSE(display.contains(QPointF(56, 56)));
    EXPECT_TRUE(display.contains(QPointF(56 + 6, 56)));
    EXPECT_NEAR(display.boundingRect().width(), 17.11, 0.01);
    EXPECT_TRUE(RankDial::pivot(QRectF(0, 0, 32, 32), MarkCut::small).contains(QPointF(16, 16)));
}

} // namespace
} // namespace tallisk
