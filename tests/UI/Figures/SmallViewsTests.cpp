/*
 * Checks a handful of small widgets by what a caller can observe: a computed width, a size hint, a
 * text, a position, or the colour of single pixels in a rendered image. The fill width is tested
 * as a plain function over a table of cases. The other tests build widgets, give them a size where
 * the result depends on it, and read them back. Expected colours are resolved for the same
 * appearance that was rendered, so the two must be changed together.
 */
#include "Figures/ProgressBar.h"
#include "Glyphs/PhIcon.h"
#include "Seals/NewTag.h"
#include "Seals/StatusPill.h"
#include "Theme/WrappedText.h"
#include "UI/Support/Render.h"
#include "Working/OverviewSkeleton.h"

#include "Strings/Language.h"
#include "Theme/Panel.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tallisk {
namespace {

using testing::near;
using testing::over;

struct FillCase {
    const char* name;
    double value;
    double width;
    double expected;
};

class ProgressFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ProgressFill, fillsTheShareOfTheTrackButNeverLessThanFourPoints)
{
    const FillCase c = GetParam();
    EXPECT_DOUBLE_EQ(ProgressBar::fillWidth(c.value, c.width), c.expected);
}

// The share is held at both ends: 0.4 of 300 gives 120, while 1.5 and infinity stop at 300. The
// floor of 4 wins over the track's own width, so half of a 3-point track still yields 4. NaN must
// end at the floor too, although it compares false with every bound.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressFill,
    ::testing::Values(FillCase{"empty", 0, 300, 4}, FillCase{"negative", -2, 300, 4},
                      FillCase{"twoFifths", 0.4, 300, 120}, FillCase{"overFull", 1.5, 300, 300},
                      FillCase{"narrowerThanTheDot", 0.5, 3, 4},
                      FillCase{"notANumber", std::numeric_limits<double>::quiet_NaN(), 300, 4},
                      FillCase{"infinite", std::numeric_limits<double>::infinity(), 300, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressBar, drawsTheFillInGainOverTheTrack)
{
    ProgressBar bar(0.4);
    const QImage image = testing::render(bar, QSize(300, 4), Appearance::light);
    const QColor paper = Palette::paper.resolve(Appearance::light);
    // The fill ends at 0.4 × 300 = 120, so x = 60 lies inside it and x = 200 on the bare track.
    EXPECT_EQ(image.pixelColor(60, 2), Palette::gain.resolve(Appearance::light));
    EXPECT_TRUE(
        near(image.pixelColor(200, 2), over(Palette::rule.resolve(Appearance::light), 0.8, paper)));
}

TEST(StatusPill, wrapsALongTextInsideTheCapsuleInsteadOfCuttingIt)
{
    const QString text =
        QStringLiteral("Measuring stopped: the network was unreachable this morning");
    StatusPill pill(Ph::warningCircle, Palette::amber, text);
    // Read before the pill is narrowed, as the height to exceed once a width of 180 forces the
    // text to wrap.
    const int oneLine = pill.sizeHint().height();
    pill.resize(180, pill.heightForWidth(180));
    pill.show();
    EXPECT_GT(pill.height(), oneLine);
    EXPECT_GT(pill.text().lineCount(pill.text().width()), 1);
    EXPECT_EQ(pill.text().text(), text);
    EXPECT_EQ(pill.icon().tone(), Palette::amber);
}

TEST(TrailingIconLabel, showsTheTitleThenTheGlyphSixPointsAfter)
{
    TrailingIconLabel label(QStringLiteral("See All 12 Keywords"), Ph::arrowRight, 13,
                            PhWeight::bold);
    label.resize(label.sizeHint());
    label.show();
    // QRect::right() is the last column inside the rectangle, one short of its edge, hence the
    // added 1.
    EXPECT_EQ(label.icon().x(), label.title().geometry().right() + 1 + PhLabel::kSpacing);
}

TEST(NewTag, readsNewInUpperCaseInTheLanguageInForce)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    NewTag tag;
    EXPECT_EQ(tag.text(), QStringLiteral("NOUVEAU"));
    // With the minimum equal to the hint, a layout that respects it cannot squeeze the tag and cut
    // the word.
    EXPECT_EQ(tag.minimumSizeHint(), tag.sizeHint());
}

TEST(OverviewSkeleton, isOneWorkingElementOnPaperThatNeverMakesTheWindowTaller)
{
    OverviewSkeleton skeleton;
    EXPECT_EQ(skeleton.accessibleName(), QStringLiteral("Working"));
    EXPECT_LT(skeleton.minimumSizeHint().height(), 400);
    const QImage image = testing::render(skeleton, QSize(900, 640), Appearance::dark);
    EXPECT_EQ(image.pixelColor(5, 5), Palette::paper.resolve(Appearance::dark));
    // The app icon's place: a rule-coloured square at 60 % on paper, 32 points in.
    EXPECT_TRUE(near(image.pixelColor(54, 54), over(Palette::rule.resolve(Appearance::dark), 0.6,
                                                    Palette::paper.resolve(Appearance::dark))));
}

TEST(OverviewSkeleton, aPanelIsAtLeastItsHeightInsideItsPadding)
{
    QWidget host;
    Panel* panel = OverviewSkeleton::panel(250, &host);
    // The padding of 20 counts above and below, so the least height is 250 + 40 = 290.
    EXPECT_GE(panel->minimumSizeHint().height(), 250 + 2 * 20);
    QWidget* bar = OverviewSkeleton::bar(180, 10, &host);
    EXPECT_EQ(bar->size(), QSize(180, 10));
}

} // namespace
} // namespace tallisk
