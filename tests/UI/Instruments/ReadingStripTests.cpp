/*
 * Checks the strip of meters built from a set of bands and a search depth: which meters exist at a
 * given depth, and how their figures move between values. The animated tests create a
 * VirtualAnimationClock before the strip and advance time by hand, so what is on display at a
 * given moment can be checked without waiting. One helper supplies the band counts.
 */
#include "Instruments/ReadingStrip.h"

#include "Motion/DrawProgress.h"
#include "Strings/Language.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// The non-zero noMeasure of 5 shows that a band without a meter stays out even when it has a
// count.
Bands readingBands()
{
    Bands bands;
    bands.top10 = 12;
    bands.top50 = 1;
    bands.beyond = 0;
    bands.absent = 2;
    bands.corrected = 1;
    bands.noMeasure = 5;
    return bands;
}

class ReadingStripTest : public ::testing::Test {
protected:
    // A fixture member outlives the locals of a test body, so English holds from before a strip is
    // built until after it is gone.
    const Strings::ScopedLanguage english{UILanguage::en};
};

TEST_F(ReadingStripTest, showsAMeterPerBandOfTheDepth)
{
    const ReadingStrip deep(readingBands(), 250);
    // ASSERT stops the test on a wrong count; the indexing below would otherwise run past the end.
    ASSERT_EQ(deep.meters().size(), 5u);
    std::vector<std::string> labels;
    for (const Dorrel* meter : deep.meters())
        labels.push_back(meter->labelText().toStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"in the top 10", "from 11 to 50", "from 51 to 250",
                                                "not in the first 250", "corrected by the store"}));
    EXPECT_EQ(deep.meters()[1]->value(), 1);
    EXPECT_TRUE(deep.meters()[1]->toolTip().contains("11th and 50th"));
    EXPECT_TRUE(deep.meters()[2]->toolTip().contains("250th"));

    // 30 deep: no beyond band, and the explanations name 30; no measure never has a meter.
    const ReadingStrip shallow(readingBands(), 30);
    ASSERT_EQ(shallow.meters().size(), 4u);
    EXPECT_TRUE(shallow.meters()[1]->toolTip().contains("30th"));
    EXPECT_TRUE(shallow.meters()[2]->toolTip().contains("first 30 results"));
}

TEST_F(ReadingStripTest, figuresCountUpThenRollToNewValues)
{
    testing::VirtualAnimationClock clock;
    ReadingStrip strip(readingBands(), 250);
    strip.resize(700, 140);
    strip.show();
    clock.advance(0);
    Dorrel& top = *strip.meters()[0];
    EXPECT_EQ(top.figureText(), "0");
    clock.advance(200); // the delay
    EXPECT_EQ(top.shown(), 0);
    // 200 of delay and 900 of counting bring the figure to its full 12.
    clock.advance(900);
    EXPECT_EQ(top.figureText(), "12");

    top.setValue(9, "in the top 10");
    clock.advance(200);
    EXPECT_EQ(top.shown(), 12); // rolls from the number on display after the delay
    // 100 past the delay the roll is under way, so only its bounds are checked, not a number that
    // depends on the easing.
    clock.advance(100);
    EXPECT_GT(top.shown(), 9);
    EXPECT_LT(top.shown(), 12);
    clock.advance(800);
    EXPECT_EQ(top.shown(), 9);
    EXPECT_EQ(strip.bar().progress(), 1);
}

TEST_F(ReadingStripTest, metersKeepTheirPlaceWhenTheDepthChanges)
{
    testing::VirtualAnimationClock clock;
    Bands bands = readingBands();
    // 7 differs from the absent count of 2, so the third place has a visible distance to roll at
    // the new depth.
    bands.beyond = 7;
    ReadingStrip strip(bands, 250);
    strip.resize(700, 140);
    strip.show();
    clock.advance(1200);
    EXPECT_EQ(strip.meters()[2]->figureText(), "7");
    // Kept to prove that the same meter object is reused, not replaced by one that would start
    // from 0.
    Dorrel* third = strip.meters()[2];

    // 30 deep: the absent band takes the third place and rolls from the 7 shown there.
    strip.setBands(bands, 30);
    ASSERT_EQ(strip.meters().size(), 4u);
    EXPECT_EQ(strip.meters()[2], third);
    EXPECT_EQ(third->labelText(), "not in the first 30");
    EXPECT_TRUE(third->toolTip().contains("first 30 results"));
    // 50 past the delay of 200: rolling, but not yet down to 2.
    clock.advance(250);
    EXPECT_GT(third->shown(), 2);
    clock.advance(900);
    EXPECT_EQ(third->figureText(), "2");

    // Back to 250: the fifth place is new and counts up from 0.
    strip.setBands(bands, 250);
    ASSERT_EQ(strip.meters().size(), 5u);
    clock.advance(0);
    EXPECT_EQ(strip.meters()[4]->figureText(), "0");
    clock.advance(1200);
    EXPECT_EQ(strip.meters()[4]->figureText(), "1");
}

TEST_F(ReadingStripTest, reduceMotionShowsTheValuesAtOnce)
{
    testing::VirtualAnimationClock clock;
    const testing::ScopedReduceMotion reduce(true);
    ReadingStrip strip(readingBands(), 250);
    strip.resize(700, 140);
    strip.show();
    clock.advance(0);
    EXPECT_EQ(strip.meters()[0]->figureText(), "12");
    // The clock does not advance before the next check, so the new value must show within the call
    // itself.
    strip.meters()[0]->setValue(3, "in the top 10");
    EXPECT_EQ(strip.meters()[0]->figureText(), "3");
}

} // namespace
} // namespace tallisk
