/*
 * Checks the row of numbered stops above the onboarding pages in two ways: by the pixels of a
 * rendered image and by the geometry, name and ink values it reports. The pixel test asks the
 * scale where a disc or connector lies and then samples the image there, so it follows the layout
 * rather than fixed positions. The motion tests change the current step and step a virtual clock
 * through the connector's change of ink.
 */
#include "OnboardingWindow/StepScale.h"

#include "OnboardingWindow/OnboardingMotion.h"
#include "Theme/Palette.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::hex;
using testing::near;
using ScaleStep = OnboardingStep;

// The light appearance's colours as drawn, written out here so that a change in the palette shows
// up as a failure.
const QColor kScaleInk = hex(0x0F1318);
const QColor kScalePaper = hex(0xF4F6F6);
const QColor kScaleRule = hex(0xD9DEE2);
const QColor kScaleGraphite = hex(0x5E6770);

// The darkest pixel inside the disc's ring: the colour of what it holds.
QColor scaleDarkestIn(const QImage& image, const QRectF& disc)
{
    // Starting from white lets the first darker pixel replace it.
    QColor darkest = Qt::white;
    // Three units in from each side leaves out the ring, whose ink would otherwise be found in
    // place of the figure or check.
    const QRect inner = disc.adjusted(3, 3, -3, -3).toRect();
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
    return darkest;
}

// The lightest one: the figure on an ink disc.
QColor scaleLightestIn(const QImage& image, const QRectF& disc)
{
    QColor lightest = Qt::black;
    // The inset is deeper than for the darkest pixel, keeping the lighter surroundings of an ink
    // disc well out of the search.
    const QRect inner = disc.adjusted(5, 5, -5, -5).toRect();
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (image.pixelColor(x, y).lightness() > lightest.lightness())
                lightest = image.pixelColor(x, y);
    return lightest;
}

// Each step takes its turn as the current one, and each stop is then compared with it: passed,
// current or ahead. Samples on thin or smoothed shapes get a wider tolerance than those on flat
// fills.
TEST(StepScale, marksPassedCurrentAndAheadStopsAndInksTheConnectorsReachedOnEveryStep)
{
    for (const auto current : kOnboardingSteps) {
        SCOPED_TRACE(number(current));
        StepScale scale(current);
        const QImage image =
            testing::render(scale, QSize(1100, StepScale::kHeight), Appearance::light);

        for (const auto step : kOnboardingSteps) {
            SCOPED_TRACE(number(step));
            const QRectF disc = scale.discRect(step);
            // A point just inside the ring and left of the figure, so it shows the disc's own
            // fill.
            const QPoint fill(int(disc.left() + 3.5), int(disc.center().y()));
            // The disc's leftmost pixel column, where the ring crosses the middle height.
            const QPoint ring(int(disc.left()), int(disc.center().y()));
            if (step == current) {
                EXPECT_TRUE(near(image.pixelColor(fill), kScaleInk));
                EXPECT_TRUE(near(image.pixelColor(ring), kScaleInk, 12));
                // The step's figure in paper on the ink disc.
                EXPECT_TRUE(near(scaleLightestIn(image, disc), kScalePaper, 30));
            } else if (number(step) < number(current)) {
                EXPECT_TRUE(near(image.pixelColor(fill), kScalePaper));
                EXPECT_TRUE(near(image.pixelColor(ring), kScaleInk, 12));
                // A check in ink rather than a graphite figure.
                EXPECT_TRUE(near(scaleDarkestIn(image, disc), kScaleInk, 30));
            } else {
                EXPECT_TRUE(near(image.pixelColor(fill), kScalePaper));
                EXPECT_TRUE(near(image.pixelColor(ring), kScaleRule, 12));
                // A graphite figure, nothing in ink.
                EXPECT_TRUE(near(scaleDarkestIn(image, disc), kScaleGraphite, 30));
            }
            // A connector belongs to the step it leads to, so the first step has none and there is
            // nothing to sample.
            if (step == ScaleStep::welcome) {
                EXPECT_TRUE(scale.connectorRect(step).isEmpty());
                continue;
            }
            const QPointF middle = scale.connectorRect(step).center();
            // The connector into the current stop counts as reached. With countries current, those
            // into app and countries are ink, and the one into keywords has the rule colour.
            const bool reached = number(step) <= number(current);
            const QPoint pixel(int(middle.x()), int(middle.y()));
            EXPECT_TRUE(near(image.pixelColor(pixel), reached ? kScaleInk : kScaleRule, 12));
        }
        // A line of the rule colour along the bottom edge.
        EXPECT_EQ(image.pixelColor(5, StepScale::kHeight - 1), kScaleRule);
    }
}

// From the first label to the next disc is 8 + 28 + 8 = 44.
TEST(StepScale, isCentredWithEightPointsBetweenEveryPart)
{
    StepScale scale(ScaleStep::welcome);
    scale.resize(1200, StepScale::kHeight);
    const QRectF first = scale.discRect(ScaleStep::welcome);
    const QRectF connector = scale.connectorRect(ScaleStep::app);
    EXPECT_DOUBLE_EQ(connector.left() - scale.labelRect(ScaleStep::welcome).right(), 8);
    EXPECT_DOUBLE_EQ(scale.discRect(ScaleStep::app).left() - connector.right(), 8);
    EXPECT_DOUBLE_EQ(connector.width(), 28);
    const double right = scale.labelRect(ScaleStep::measure).right();
    // Centred means equal margins: the space before the first disc matches the space after the
    // last label, give or take a rounded unit.
    EXPECT_NEAR(first.left(), 1200 - right, 1);
}

// The name is read straight after setCurrent, so it must change at once and not wait for the
// connector's motion.
TEST(StepScale, readsAsOneElementNamingTheStep)
{
    StepScale scale(ScaleStep::countries);
    EXPECT_EQ(scale.accessibleName(), QStringLiteral("Step 3 of 6: Your Countries"));
    scale.setCurrent(ScaleStep::keywords);
    EXPECT_EQ(scale.accessibleName(), QStringLiteral("Step 4 of 6: Your Keywords"));
}

// The change takes 500 ms, so 250 ms is progress 0.5, where the ink must equal the page curve's
// value and not simply a half.
TEST(StepScale, inksTheNextConnectorAlongThePageCurve)
{
    testing::VirtualAnimationClock clock;
    StepScale scale(ScaleStep::welcome);
    scale.resize(1100, StepScale::kHeight);
    scale.setCurrent(ScaleStep::app);
    clock.advance(0);
    EXPECT_DOUBLE_EQ(scale.connectorInk(ScaleStep::app), 0);
    clock.advance(250);
    EXPECT_NEAR(scale.connectorInk(ScaleStep::app),
                OnboardingMotion::pageCurve().valueForProgress(0.5), 0.02);
    clock.advance(250);
    EXPECT_DOUBLE_EQ(scale.connectorInk(ScaleStep::app), 1);
    EXPECT_FALSE(scale.isMoving());

    // Going back empties it the same way.
    scale.setCurrent(ScaleStep::welcome);
    // A fifth of the way back, more than half of the ink is still there; the 400 ms below complete
    // the 500.
    clock.advance(100);
    EXPECT_GT(scale.connectorInk(ScaleStep::app), 0.5);
    clock.advance(400);
    EXPECT_DOUBLE_EQ(scale.connectorInk(ScaleStep::app), 0);
}

// Jumping over several stops must fill the connector into the new step at once and leave the one
// after it empty; no clock is advanced.
TEST(StepScale, changesAtOnceWithReduceMotion)
{
    const testing::ScopedReduceMotion reduce(true);
    StepScale scale(ScaleStep::welcome);
    scale.setCurrent(ScaleStep::keywords);
    EXPECT_FALSE(scale.isMoving());
    EXPECT_DOUBLE_EQ(scale.connectorInk(ScaleStep::keywords), 1);
    EXPECT_DOUBLE_EQ(scale.connectorInk(ScaleStep::competitors), 0);
}

} // namespace
} // namespace tallisk
