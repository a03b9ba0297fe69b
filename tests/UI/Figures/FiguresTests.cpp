/*
 * Checks the drawn figures: the graduated rule, the readout that sets a number above such a rule,
 * and the hatching. Geometry is tested as plain data where it can be, through the rule's list of
 * ticks and the elements of the hatch path. The painted widgets are then rendered in the light and
 * dark appearance and probed at chosen pixels. The readout's drawing test turns motion off, so its
 * rule is complete without a clock to advance.
 */
#include "Figures/GraduatedRule.h"
#include "Figures/Hatching.h"
#include "Figures/Readout.h"

#include "Motion/DrawProgress.h"
#include "Strings/Language.h"
#include "UI/Support/Render.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::over;

TEST(GraduatedRule, runsItsTicksOutEvery8PointsAsFarAsItsProgress)
{
    using Tick = GraduatedRule::Tick;
    // A tick belongs to the list while its x is at most width times progress. Progress 0 still
    // reaches the tick at 0, whereas -0.1 puts the reach at -10 and leaves nothing.
    EXPECT_EQ(GraduatedRule::ticks(100, 0), (std::vector<Tick>{{0, true}}));
    EXPECT_TRUE(GraduatedRule::ticks(100, -0.1).empty());
    const auto full = GraduatedRule::ticks(100, 1);
    // 100 / 8 is 12.5, so the ticks run from 0 to 12 × 8 = 96, thirteen in all. Every fifth is
    // major, which puts the majors 40 apart.
    ASSERT_EQ(full.size(), 13u);
    EXPECT_EQ(full.back(), (Tick{96, false}));
    std::vector<double> majors;
    for (const Tick& tick : full)
        if (tick.major) majors.push_back(tick.x);
    EXPECT_EQ(majors, (std::vector<double>{0, 40, 80}));
    // Up to and including the reach: 0.8 of 100 reaches the tick at 80.
    EXPECT_EQ(GraduatedRule::ticks(100, 0.8).back(), (Tick{80, true}));
}

class GraduatedRuleLook : public ::testing::TestWithParam<Appearance> {};

TEST_P(GraduatedRuleLook, drawsFullHeightMajorsShortMinorsAndTheEndMarkOnlyWhenComplete)
{
    const Appearance appearance = GetParam();
    const QColor paper = Palette::paper.resolve(appearance);
    const QColor ink = Palette::ink.resolve(appearance);
    const QColor signal = Palette::signal.resolve(appearance);
    GraduatedRule complete(1, Palette::ink, Palette::signal);
    // In a height of 9 the base line takes the bottom row, 8. The probes above it therefore see
    // only ticks: x = 40 is a major and x = 8 a minor, drawn in ink at 80 %.
    QImage image = testing::render(complete, QSize(160, 9), appearance);
    EXPECT_EQ(image.pixelColor(40, 0), ink);  // a major tick, full height
    EXPECT_EQ(image.pixelColor(8, 0), paper); // a minor tick's top stays clear
    EXPECT_TRUE(near(image.pixelColor(8, 7), over(ink, 0.8, paper)));
    EXPECT_EQ(image.pixelColor(20, 8), ink); // the base line
    EXPECT_EQ(image.pixelColor(20, 7), paper);
    EXPECT_EQ(image.pixelColor(121, 0), signal); // the end mark at 120

    // Half of 160 is 80, so the base line inks pixel 79 and has ended by 100. The end mark is
    // missing although its place at 120 lies inside the widget.
    GraduatedRule half(0.5, Palette::ink, Palette::signal);
    image = testing::render(half, QSize(160, 9), appearance);
    EXPECT_EQ(image.pixelColor(121, 0), paper);
    EXPECT_EQ(image.pixelColor(100, 8), paper); // past the reach of 80
    EXPECT_EQ(image.pixelColor(79, 8), ink);

    // Without an accent colour there is no end mark, even on a complete rule.
    GraduatedRule noAccent(1, Palette::ink, std::nullopt);
    image = testing::render(noAccent, QSize(160, 9), appearance);
    EXPECT_EQ(image.pixelColor(121, 0), paper);
}

INSTANTIATE_TEST_SUITE_P(Appearances, GraduatedRuleLook,
                         ::testing::Values(Appearance::light, Appearance::dark));

TEST(Readout, showsTheFigureWithItsSuffixOrTheTextOrADash)
{
    // One case of what a readout is given and the figure and suffix it must show. A text wins over
    // the value and has no suffix, as the last case shows with 7, and its tags stay as typed. With
    // neither value nor text a dash appears.
    struct ReadoutCase {
        UILanguage language;
        std::optional<std::int64_t> value;
        std::optional<QString> text;
        const char* figure;
        const char* suffix;
    };
    for (const ReadoutCase& c :
         {ReadoutCase{UILanguage::en, 3, std::nullopt, "3", "rd"},
          ReadoutCase{UILanguage::fr, 3, std::nullopt, "3", "e"},
          ReadoutCase{UILanguage::fr, 1, std::nullopt, "1", "er"},
          ReadoutCase{UILanguage::en, std::nullopt, std::nullopt, "—", ""},
          ReadoutCase{UILanguage::en, 7, QStringLiteral("<b>n/a</b>"), "<b>n/a</b>", ""}}) {
        // The language must be in force before the readout is built, because the suffix depends on
        // it: 3 is "3rd" in English and "3e" in French.
        const Strings::ScopedLanguage language(c.language);
        const Readout readout(c.value, c.text, 40, Palette::ink);
        EXPECT_EQ(readout.figure(), QString::fromUtf8(c.figure));
        EXPECT_EQ(readout.suffix(), QString::fromUtf8(c.suffix));
    }
}

TEST(Readout, drawsTheFigureInItsTintAndItsRuleCompleteAtOnceWithReduceMotion)
{
    const testing::ScopedReduceMotion reduced(true);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        QWidget page;
        auto* readout = new Readout(8, std::nullopt, 40, Palette::signal, &page);
        readout->setGeometry(QRect(QPoint(0, 0), readout->sizeHint()));
        page.show();
        // Read right after showing, with no time passed in between, so a rule that still ran out
        // would be caught below 1.
        EXPECT_EQ(readout->rule().progress(), 1);
        EXPECT_EQ(readout->rule().width(), 44);
        const QImage image = testing::render(page, readout->sizeHint(), appearance);
        int tinted = 0;
        // Counts only exact matches, which are the solid insides of the strokes; smoothed edges do
        // not count. More than 20 of them show that the figure is drawn in the tint and not in
        // ink.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 30; ++x)
                tinted += image.pixelColor(x, y) == Palette::signal.resolve(appearance) ? 1 : 0;
        EXPECT_GT(tinted, 20);
    }
}

TEST(HatchFill, coversTheRectangleWithLinesRisingAt45Degrees)
{
    // At 45 degrees a line moves as far sideways as the rectangle is high, here 10. The first must
    // therefore start at -10 to reach the top left corner, and the last at 15, one step before the
    // right edge.
    const QPainterPath path = hatchPath(QRectF(0, 0, 20, 10), 5);
    std::vector<double> starts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            starts.push_back(element.x);
            EXPECT_EQ(element.y, 10);
            // Each line is a move followed by one line-to, so the element after a move is the
            // line's end. The line starting at 15 ends at 25, outside the rectangle, so whoever
            // draws the path has to clip it.
            const QPainterPath::Element end = path.elementAt(i + 1);
            EXPECT_EQ(end.x, element.x + 10);
            EXPECT_EQ(end.y, 0);
        }
    }
    EXPECT_EQ(starts, (std::vector<double>{-10, -5, 0, 5, 10, 15}));
}

TEST(HatchBlock, hatchesInsideItsRoundedFrameInTheHatchColour)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        HatchBlock block;
        const QImage image = testing::render(block, QSize(34, 18), appearance);
        const QColor hatch = Palette::hatch.resolve(appearance);
        const QColor paper = Palette::paper.resolve(appearance);
        // A line of the hatch passes through (9, 9): it starts at x = 0 on the bottom edge.
        int hatched = 0;
        for (int x = 2; x < 32; ++x)
            hatched += testing::nearColour(image.pixelColor(x, 9), hatch, 12) ? 1 : 0;
        // The row has 30 pixels. The lower bound proves that several lines cross it, the upper one
        // that gaps remain between them and the block is not simply filled.
        EXPECT_GE(hatched, 5);
        EXPECT_LE(hatched, 20);
        // The rounded corner clips the lines.
        EXPECT_TRUE(near(image.pixelColor(0, 0), paper, 4));
    }
}

} // namespace
} // namespace tallisk
