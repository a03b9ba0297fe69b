/*
 * The tests lay out panel titles, watch rows and empty notes at chosen widths and check where
 * their parts stand, down to the text baselines and a few drawn pixels. Widgets are sized by their
 * own heightForWidth before they are shown, so a wrong height also shifts the measured positions.
 * QRect counts its right and bottom edges as the last point inside, which is why the checks add 1
 * to compare them with a width or a neighbour's start. Positions that depend on font measures
 * allow a difference of 1 point.
 */
#include "PanelRows/EmptyNote.h"
#include "Theme/Hairline.h"
#include "PanelRows/PanelTitle.h"
#include "PanelRows/WatchRow.h"

#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Theme/WrappedText.h"
#include "UI/Support/Render.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::over;

// Mixed case, so that the upper-casing of the title can be seen.
const QString kTitle = QStringLiteral("To Watch");
const QString kDetail = QStringLiteral("in the last 30 days");
const QString kLongSentence = QStringLiteral(
    "The words of a name or subtitle move ranks: keep an eye on your keywords. Every change is in "
    "Competitors › Recent Changes.");

// Shown on the offscreen screen, so that the children take their places.
void layOut(QWidget& widget, int width)
{
    // The height has to be worked out for the new width each time. Calling this again on a shown
    // widget lays it out afresh, as the test of a growing width does.
    widget.resize(width, widget.heightForWidth(width));
    widget.show();
}

// The baseline of a one-line label laid out at its own height.
double baselineOf(const QLabel& label)
{
    const QFontMetricsF metrics(label.font());
    // The text is centred in the label's height. With y 4, height 20, font height 16 and ascent
    // 12, the baseline is at 4 + 2 + 12 = 18.
    return label.y() + (label.height() - metrics.height()) / 2 + metrics.ascent();
}

// One layout to try: stacked and width go in, and oneLine is the expected outcome. The name
// becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct FormCase {
    const char* name;
    bool stacked;
    int width;
    bool oneLine;
};

class PanelTitleForm : public ::testing::TestWithParam<FormCase> {};

// The detail stands at the trailing end of the title's line when everything fits and the title is
// not stacked; otherwise it goes under the title, from the leading edge.
TEST_P(PanelTitleForm, putsTheDetailBesideTheTitleOnlyWhenItFitsAndIsNotStacked)
{
    const FormCase c = GetParam();
    // The toggle takes room on the title's line, so it counts in deciding whether the detail fits.
    PanelTitle title(kTitle, kDetail, c.stacked,
                     PanelToggle{QStringLiteral("Show All 7"), std::nullopt, [] {}}, std::nullopt);
    layOut(title, c.width);
    EXPECT_EQ(title.oneLineAt(c.width), c.oneLine);
    const QRect detail = title.detail().geometry();
    const QRect legend = title.legend().geometry();
    if (c.oneLine) {
        // The detail ends one line spacing before the toggle, not at the panel's edge.
        EXPECT_EQ(detail.right() + 1, title.toggleButton()->x() - PanelTitle::kLineSpacing);
        EXPECT_NEAR(baselineOf(title.legend()), detail.top() + title.detail().firstBaseline(), 1.0);
    } else {
        EXPECT_EQ(detail.left(), 0);
        // The detail starts under the taller of the title and the toggle. With bottoms at 13 and
        // 17, it starts at 18 plus the stacked spacing.
        EXPECT_EQ(detail.top(),
                  std::max(legend.bottom(), title.toggleButton()->geometry().bottom()) + 1 +
                      PanelTitle::kStackedSpacing);
    }
    // The toggle keeps the trailing edge in both forms.
    EXPECT_EQ(title.toggleButton()->geometry().right() + 1, c.width);
}

// The first and third cases share the width 600, so the stacked flag alone makes the difference
// between them. The second is refused by its width.
INSTANTIATE_TEST_SUITE_P(Cases, PanelTitleForm,
                         ::testing::Values(FormCase{"wide", false, 600, true},
                                           FormCase{"narrow", false, 200, false},
                                           FormCase{"stackedThoughWide", true, 600, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The form must be chosen again at each new width and not kept from the first layout. Without a
// toggle, the detail ends exactly at the panel's edge, 500.
TEST(PanelTitle, goesBackToOneLineWhenItsWidthGrows)
{
    PanelTitle title(kTitle, kDetail);
    layOut(title, 150);
    EXPECT_GT(title.detail().y(), title.legend().geometry().bottom());
    layOut(title, 500);
    EXPECT_EQ(title.detail().geometry().right() + 1, 500);
    EXPECT_LT(title.detail().y(), title.legend().geometry().bottom());
}

TEST(PanelTitle, keepsItsHeightWithoutADetailInEitherForm)
{
    for (const bool stacked : {false, true}) {
        PanelTitle with(kTitle, QStringLiteral("12"), stacked, std::nullopt, std::nullopt);
        PanelTitle without(kTitle, std::nullopt, stacked, std::nullopt, std::nullopt);
        // A missing detail is a single space, which still takes up a line of text. Panels side by
        // side therefore keep equal title heights whether or not they have a detail.
        EXPECT_EQ(without.detail().text(), QStringLiteral(" "));
        EXPECT_EQ(without.heightForWidth(400), with.heightForWidth(400)) << stacked;
    }
}

TEST(PanelTitle, startsWithTheUpperCasedTitleOrItsGlyphSixPointsBefore)
{
    PanelTitle plain(kTitle, std::nullopt);
    layOut(plain, 400);
    EXPECT_EQ(plain.legend().text(), QStringLiteral("TO WATCH"));
    EXPECT_EQ(plain.legend().x(), 0);
    EXPECT_EQ(plain.glyph(), nullptr);

    PanelTitle marked(kTitle, std::nullopt, false, std::nullopt, Ph::trophy);
    layOut(marked, 400);
    ASSERT_NE(marked.glyph(), nullptr);
    EXPECT_EQ(marked.glyph()->x(), 0);
    // With a glyph the title moves from 0 to 13 plus the legend spacing.
    EXPECT_EQ(marked.legend().x(), 13 + PanelTitle::kLegendSpacing);
    // The glyph's bottom sits 2 points under the title's baseline.
    EXPECT_NEAR(marked.glyph()->geometry().bottom() + 1, baselineOf(marked.legend()) + 2, 1.0);
}

TEST(PanelTitle, theToggleRunsItsActionAndShowsItsHelpOrElseItsTitle)
{
    // The toggle's action holds a reference to this counter, so the counter is declared before the
    // title.
    int runs = 0;
    PanelTitle helped(
        kTitle, std::nullopt, false,
        PanelToggle{QStringLiteral("Show Less"), QStringLiteral("Fewer rows"), [&runs] { ++runs; }},
        std::nullopt);
    PanelTitle bare(kTitle, std::nullopt, false,
                    PanelToggle{QStringLiteral("Show All 7"), std::nullopt, [] {}}, std::nullopt);
    // Checked with contains, since the tooltip may hold more than the bare words.
    EXPECT_TRUE(helped.toggleButton()->toolTip().contains(QStringLiteral("Fewer rows")));
    EXPECT_TRUE(bare.toggleButton()->toolTip().contains(QStringLiteral("Show All 7")));
    helped.toggleButton()->click();
    EXPECT_EQ(runs, 1);
    // Without a toggle there is no button at all, so callers must expect null.
    EXPECT_EQ(PanelTitle(kTitle, std::nullopt).toggleButton(), nullptr);
}

// The title's rule is the opaque rule colour; a hairline between rows is the same at 70 %.
TEST(PanelTitle, drawsAnOpaqueRuleWhereAHairlineIsSeventyPercent)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const QColor rule = Palette::rule.resolve(appearance);
        const QColor paper = Palette::paper.resolve(appearance);
        PanelTitle title(kTitle, kDetail);
        const QImage titleImage =
            testing::render(title, QSize(400, title.heightForWidth(400)), appearance);
        // An opaque colour can be compared exactly, while the blended hairline below needs a
        // tolerance for rounding. For example, a channel of 200 at 70 % over 250 gives 140 + 75 =
        // 215.
        EXPECT_EQ(titleImage.pixelColor(200, title.ruleRect().top()), rule);
        // Under the rule there is the bottom margin and nothing more.
        EXPECT_EQ(title.ruleRect().bottom() + 1 + PanelTitle::kBottomMargin, title.height());

        Hairline line;
        const QImage lineImage = testing::render(line, QSize(100, 1), appearance);
        EXPECT_TRUE(near(lineImage.pixelColor(50, 0), over(rule, Hairline::kOpacity, paper)));
    }
}

// A long fact wraps and the row grows; the glyph stays on the first line's baseline.
TEST(WatchRowAndEmptyNote, wrapLongTextsAndKeepTheGlyphOnTheFirstBaseline)
{
    WatchRow shortRow(Ph::warning, Palette::loss, QStringLiteral("3 failed"),
                      QStringLiteral("Why."));
    WatchRow longRow(Ph::warning, Palette::loss, QStringLiteral("3 failed"), kLongSentence);
    layOut(shortRow, 260);
    layOut(longRow, 260);
    // Makes sure that the sentence really wraps at this width, so that the greater height comes
    // from extra lines.
    EXPECT_GT(longRow.detail().lineCount(longRow.detail().width()), 1);
    EXPECT_GT(longRow.height(), shortRow.height());
    // The title's position is mapped into the row's coordinates, so that it can be compared with
    // the icon's.
    const double titleBaseline =
        longRow.title().mapTo(&longRow, QPoint(0, 0)).y() + longRow.title().firstBaseline();
    EXPECT_NEAR(longRow.icon().geometry().bottom() + 1, titleBaseline + 3, 1.0);
    // The icon ends 3 points under the baseline and is 16 high. A baseline at 20 puts its bottom
    // at 23 and its top at 7. This also holds the row's own baseline() to what was laid out.
    EXPECT_NEAR(longRow.icon().y(), longRow.baseline(260) + 3 - 16, 1.0);
    EXPECT_EQ(longRow.icon().tone(), Palette::loss);

    EmptyNote shortNote(Ph::trophy, QStringLiteral("Nothing yet."));
    EmptyNote longNote(Ph::trophy, kLongSentence);
    layOut(shortNote, 260);
    layOut(longNote, 260);
    EXPECT_GT(longNote.height(), shortNote.height());
    // The same 3 points as in a watch row, measured from the first line of the note however many
    // lines follow.
    EXPECT_NEAR(longNote.icon().geometry().bottom() + 1,
                longNote.text().y() + longNote.text().firstBaseline() + 3, 1.0);
    // 8 points of room above the note, none below.
    EXPECT_EQ(longNote.text().geometry().bottom() + 1, longNote.height());
}

} // namespace
} // namespace tallisk
