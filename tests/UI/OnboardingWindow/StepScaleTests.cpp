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
using Step = OnboardingStep;

const QColor kInk = hex(0x0F1318);
const QColor kPaper = hex(0xF4F6F6);
const QColor kRule = hex(0xD9DEE2);
const QColor kGraphite = hex(0x5E6770);

// How many pixels of the disc's inner square are near a colour.
int pixelsNear(const QImage& image, const QRectF& disc, const QColor& colour)
{
    int count = 0;
    const QRect inner = disc.adjusted(4, 4, -4, -4).toRect();
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (near(image.pixelColor(x, y), colour, 24)) ++count;
    return count;
}

TEST(StepScale, marksPassedCurrentAndAheadStopsAndInksTheConnectorsReached)
{
    StepScale scale(Step::competitors);
    const QImage image = testing::render(scale, QSize(1100, StepScale::kHeight), Appearance::light);

    for (const auto step : kOnboardingSteps) {
        SCOPED_TRACE(number(step));
        const QRectF disc = scale.discRect(step);
        const QPoint fill(int(disc.left() + 3.5), int(disc.center().y()));
        const QPoint ring(int(disc.left()), int(disc.center().y()));
        if (step == Step::competitors) {
            EXPECT_TRUE(near(image.pixelColor(fill), kInk));
            EXPECT_TRUE(near(image.pixelColor(ring), kInk, 12));
            // The figure 5 in paper on the ink disc.
            EXPECT_GT(pixelsNear(image, disc, kPaper), 0);
        } else if (number(step) < number(Step::competitors)) {
            EXPECT_TRUE(near(image.pixelColor(fill), kPaper));
            EXPECT_TRUE(near(image.pixelColor(ring), kInk, 12));
            // A check in ink, no graphite figure.
            EXPECT_GT(pixelsNear(image, disc, kInk), 0);
            EXPECT_EQ(pixelsNear(image, disc, kGraphite), 0);
        } else {
            EXPECT_TRUE(near(image.pixelColor(fill), kPaper));
            EXPECT_TRUE(near(image.pixelColor(ring), kRule, 12));
            EXPECT_GT(pixelsNear(image, disc, kGraphite), 0);
            EXPECT_EQ(pixelsNear(image, disc, kInk), 0);
        }
        if (step == Step::welcome) {
            EXPECT_TRUE(scale.connectorRect(step).isEmpty());
            continue;
        }
        const QPointF middle = scale.connectorRect(step).center();
        const bool reached = number(step) <= number(Step::competitors);
        EXPECT_TRUE(near(image.pixelColor(middle.toPoint()), reached ? kInk : kRule, 12));
    }
    // A line of the rule colour along the bottom edge.
    EXPECT_EQ(image.pixelColor(5, StepScale::kHeight - 1), kRule);
}

TEST(StepScale, isCentredWithEightPointsBetweenEveryPart)
{
    StepScale scale(Step::welcome);
    scale.resize(1200, StepScale::kHeight);
    const QRectF first = scale.discRect(Step::welcome);
    const QRectF connector = scale.connectorRect(Step::app);
    EXPECT_DOUBLE_EQ(connector.left() - scale.labelRect(Step::welcome).right(), 8);
    EXPECT_DOUBLE_EQ(scale.discRect(Step::app).left() - connector.right(), 8);
    EXPECT_DOUBLE_EQ(connector.width(), 28);
    const double right = scale.labelRect(Step::measure).right();
    EXPECT_NEAR(first.left(), 1200 - right, 1);
}

TEST(StepScale, readsAsOneElementNamingTheStep)
{
    StepScale scale(Step::countries);
    EXPECT_EQ(scale.accessibleName(), QStringLiteral("Step 3 of 6: Your Countries"));
    scale.setCurrent(Step::keywords);
    EXPECT_EQ(scale.accessibleName(), QStringLiteral("Step 4 of 6: Your Keywords"));
}

TEST(StepScale, inksTheNextConnectorAlongThePageCurve)
{
    testing::VirtualAnimationClock clock;
    StepScale scale(Step::welcome);
    scale.resize(1100, StepScale::kHeight);
    scale.setCurrent(Step::app);
    clock.advance(0);
    EXPECT_DOUBLE_EQ(scale.connectorInk(Step::app), 0);
    clock.advance(250);
    EXPECT_NEAR(scale.connectorInk(Step::app), OnboardingMotion::pageCurve().valueForProgress(0.5),
                0.02);
    clock.advance(250);
    EXPECT_DOUBLE_EQ(scale.connectorInk(Step::app), 1);
    EXPECT_FALSE(scale.isMoving());

    // Going back empties it the same way.
    scale.setCurrent(Step::welcome);
    clock.advance(100);
    EXPECT_GT(scale.connectorInk(Step::app), 0.5);
    clock.advance(400);
    EXPECT_DOUBLE_EQ(scale.connectorInk(Step::app), 0);
}

TEST(StepScale, changesAtOnceWithReduceMotion)
{
    const testing::ScopedReduceMotion reduce(true);
    StepScale scale(Step::welcome);
    scale.setCurrent(Step::keywords);
    EXPECT_FALSE(scale.isMoving());
    EXPECT_DOUBLE_EQ(scale.connectorInk(Step::keywords), 1);
    EXPECT_DOUBLE_EQ(scale.connectorInk(Step::competitors), 0);
}

} // namespace
} // namespace tallisk
