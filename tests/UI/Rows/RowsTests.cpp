/*
 * Drives clickable rows, a help mark, a weekly change label and a follow button with synthetic
 * pointer events, then checks their state, their texts and the pixels they draw. Expected colours
 * are resolved from the palette for the appearance in hand and blended at the opacity a hover or a
 * press should give. Tests that read a hover look hold reduced motion on from the start, and those
 * that compare translated text fix the language before they build the widget. The pointer helpers
 * act on one widget at a time and leave it in the state they caused.
 */
#include "Controls/FollowButton.h"
#include "Rows/HelpMark.h"
#include "Rows/OpenRow.h"

#include "Strings/Language.h"
#include "Strings/Overview.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"

#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::over;

// Delivers the enter event synchronously, with no real pointer involved. No leave event follows,
// so the widget stays hovered for whatever the test does next.
void hoverRow(QWidget& widget)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&widget, &enter);
}

void clickRow(QWidget& widget)
{
    // The point comes from the widget's current size, so the widget must have its geometry before
    // it is clicked.
    const QPointF inside(widget.width() / 2.0, widget.height() / 2.0);
    testing::click(widget, inside);
}

bool rowShowsHand(const QWidget& widget)
{
    // A widget with no cursor of its own reports its parent's from cursor(). The attribute check
    // keeps an inherited hand from counting as the widget's own.
    return widget.testAttribute(Qt::WA_SetCursor) &&
           widget.cursor().shape() == Qt::PointingHandCursor;
}

class OpenRowLook : public ::testing::TestWithParam<Appearance> {};

TEST_P(OpenRowLook, washesTheRowWhileHoveredOrPressedAndNeverWhenDisabled)
{
    const Appearance appearance = GetParam();
    // Reduced motion lets the hover look be read straight after the event, with no animation to
    // wait for.
    const testing::ScopedReduceMotion still(true);
    const QColor paper = Palette::paper.resolve(appearance);
    const QColor ink = Palette::ink.resolve(appearance);
    // Renders the row afresh at 200 by 36 and reads one pixel, halfway across and 2 from the top,
    // where the row's background shows.
    const auto washAt = [&](OpenRow& row) {
        return testing::render(row, QSize(200, 36), appearance).pixelColor(100, 2);
    };

    OpenRow row(true);
    auto* content = new QWidget;
    content->setFixedHeight(20);
    row.setContent(content);
    // At rest the comparison is exact, since nothing may be laid over the paper. The blended
    // colours below get a tolerance for rounding.
    EXPECT_EQ(washAt(row), paper);
    EXPECT_DOUBLE_EQ(row.chevronOpacity(), 0.55);
    // The content sits 12 points in from the wash's edge.
    row.resize(200, 36);
    // Lays the row out now. Otherwise the content's position would wait for an event loop that
    // this test does not run.
    row.layout()->activate();
    EXPECT_EQ(content->x(), 12);

    hoverRow(row);
    EXPECT_TRUE(near(washAt(row), over(ink, 0.05, paper)));
    EXPECT_DOUBLE_EQ(row.chevronOpacity(), 1);
    // The row is still hovered here, yet the expected wash is 9 % ink over bare paper. The pressed
    // wash therefore replaces the hover's 5 % instead of adding to it, which would give about 13.6
    // %.
    row.setDown(true);
    EXPECT_TRUE(near(washAt(row), over(ink, 0.09, paper)));
    EXPECT_TRUE(rowShowsHand(row));

    // A disabled row gets the same enter event and must keep its resting look: no wash, a dimmed
    // chevron and no hand.
    OpenRow disabled(true);
    disabled.setEnabled(false);
    hoverRow(disabled);
    EXPECT_EQ(washAt(disabled), paper);
    EXPECT_DOUBLE_EQ(disabled.chevronOpacity(), 0.55);
    EXPECT_FALSE(rowShowsHand(disabled));
}

INSTANTIATE_TEST_SUITE_P(Appearances, OpenRowLook,
                         ::testing::Values(Appearance::light, Appearance::dark));

// A row whose title wraps grows to hold every line of it: a long French title is never cut off
// inside a row as high as one line.
TEST(OpenRow, growsWithContentThatWraps)
{
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new OpenRow(true, &column);
    auto* line = new BaselineRow(12);
    auto* title = new WrappedText(
        QStringLiteral("Renforcez votre position pour « budget tracker » et 2 autres mots-clés "
                       "dans les pays où vous progressez déjà"),
        Typeface::system(13.5, QFont::Medium), Palette::ink);
    line->addText(title, true);
    row->setContent(line);
    layout->addWidget(row);
    layout->addStretch(1);
    column.show();
    // Both widths have to wrap the title, or the height checks would prove nothing. That is why
    // the line count is an assertion that ends the test.
    for (const int width : {240, 420}) {
        column.resize(width, 400);
        layout->activate();
        ASSERT_GE(title->lineCount(title->width()), 2) << width;
        EXPECT_GE(title->height(), title->heightForWidth(title->width())) << width;
        // The row's height is its content's plus the padding above and below, so it follows the
        // wrapped height at either width instead of keeping a fixed one.
        EXPECT_EQ(row->height(), line->height() + 2 * OpenRow::kVerticalPadding) << width;
    }
}

TEST(HelpMark, explainsInItsTooltipAndInAPopoverThatWrapsAt280Points)
{
    const QString text = QStringLiteral(
        "<b>Popularity</b> is estimated from the store's suggestions: the sooner a keyword is "
        "suggested as its first letters are typed, the more it is searched.");
    QWidget window;
    auto* mark = new HelpMark(text, &window);
    window.show();
    // The tooltip carries the escaped text, because Qt would otherwise read the tags as rich text.
    // The reader sees a literal <b>, not bold type.
    EXPECT_EQ(plainToolTip(text), mark->findChild<QAbstractButton*>()->toolTip());
    EXPECT_TRUE(plainToolTip(text).contains(QStringLiteral("&lt;b&gt;Popularity")));
    EXPECT_FALSE(mark->isOpen());
    mark->toggle();
    // Ends the test if the popover did not open, since the lines below use the popover directly.
    ASSERT_TRUE(mark->isOpen());
    QFrame* popover = mark->popover();
    EXPECT_EQ(popover->width(), 280);
    auto* label = popover->findChild<QLabel*>();
    EXPECT_EQ(label->text(), text);
    // The popover's label takes the text unescaped, so it must be set to plain text for the tags
    // to show as typed.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // Allows 16 above and 16 below, plus two lines of text. With a line height of 17 that is 32 +
    // 34 = 66, and the popover must be taller, which one unwrapped line would not make it.
    EXPECT_GT(popover->height(), 2 * 16 + 2 * label->fontMetrics().height());
    mark->toggle();
    EXPECT_FALSE(mark->isOpen());
}

// One input and its expected look. An empty change means there is no measurement, and an empty
// direction means no glyph is drawn.
struct ChangeLabelCase {
    std::optional<std::int64_t> change;
    bool places;
    std::optional<int> direction;
    Tone tone;
};

TEST(ChangeLabel, readsTheWeeksMoveWithItsGlyphAndColour)
{
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage scoped(language);
        for (const ChangeLabelCase& c :
             {ChangeLabelCase{std::nullopt, true, std::nullopt, Palette::graphite},
              ChangeLabelCase{0, true, std::nullopt, Palette::graphite},
              ChangeLabelCase{0, false, std::nullopt, Palette::graphite},
              ChangeLabelCase{1, true, 1, Palette::gain},
              ChangeLabelCase{-3, true, -1, Palette::loss},
              ChangeLabelCase{2, false, 1, Palette::gain}}) {
            ChangeLabel label(c.change, c.places, QStringLiteral("not measured"));
            QString expected = QStringLiteral("not measured");
            // The two conditions exclude each other, and a missing change meets neither, so the
            // fallback text stands. Zero reads the same whether or not the label counts places.
            if (c.change && *c.change == 0)
                expected = toQString(Strings::Overview::sameAsLastWeek());
            if (c.change && *c.change != 0)
                expected = toQString(c.places ? Strings::Overview::placesThisWeek(*c.change)
                                              : Strings::Overview::thisWeek(*c.change));
            EXPECT_EQ(label.text(), expected);
            EXPECT_EQ(label.glyphDirection(), c.direction);
            for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
                // The image is dropped: the render is there to put the label in this appearance
                // before its palette is read.
                testing::render(label, label.sizeHint(), appearance);
                EXPECT_EQ(label.findChild<QLabel*>()->palette().color(QPalette::WindowText),
                          c.tone.resolve(appearance));
            }
        }
    }
    // The loop takes its expected texts from the same string functions, so these literals pin the
    // wording itself: the sign is kept, and 1 takes the singular.
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(ChangeLabel(1, true, {}).text(), QStringLiteral("+1 place this week"));
    EXPECT_EQ(ChangeLabel(-3, true, {}).text(), QStringLiteral("-3 places this week"));
    EXPECT_EQ(ChangeLabel(2, false, {}).text(), QStringLiteral("+2 this week"));
}

// The three flags and what they must produce. Following wins over adding, and adding wins over
// waiting. While adding, the button stays enabled but shows no hand and ignores clicks; only a
// lone waiting flag dims it.
struct FollowButtonCase {
    bool following;
    bool adding;
    bool waiting;
    const char* title;
    bool enabled;
    bool hand;
    double opacity;
    int clicks;
};

TEST(FollowButton, showsClicksAndDimsAsItsThreeFlagsSay)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    for (const FollowButtonCase& c :
         {FollowButtonCase{true, true, true, "Following", false, false, 1, 0},
          FollowButtonCase{false, true, true, "Adding…", true, false, 1, 0},
          FollowButtonCase{false, false, true, "Follow", false, false, 0.4, 0},
          FollowButtonCase{false, false, false, "Follow", true, true, 1, 1}}) {
        int clicks = 0;
        QWidget window;
        auto* button = new FollowButton(
            c.following, c.adding, c.waiting, QStringLiteral("Rival"), [&clicks] { ++clicks; },
            &window);
        // No layout sizes the button, so it takes its size hint here. The click below aims at the
        // middle of that size.
        button->setGeometry(QRect(QPoint(0, 0), button->sizeHint()));
        window.show();
        clickRow(*button);
        EXPECT_EQ(button->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.title;
        EXPECT_EQ(rowShowsHand(*button), c.hand) << c.title;
        EXPECT_DOUBLE_EQ(button->drawnOpacity(), c.opacity) << c.title;
        EXPECT_EQ(clicks, c.clicks) << c.title;
        EXPECT_EQ(button->height(), 26);
    }
    // The name goes into a rich-text tooltip, so its markup must arrive escaped.
    FollowButton button(false, false, false, QStringLiteral("<i>Rival</i>"), {});
    EXPECT_TRUE(button.toolTip().contains(QStringLiteral("Follow &lt;i&gt;Rival&lt;/i&gt;")));
}

TEST(FollowButton, edgesItsCapsuleInRuleAndDarkensItWhileHovered)
{
    const testing::ScopedReduceMotion still(true);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        FollowButton button(false, false, false, QStringLiteral("Rival"), {});
        const QSize size = button.sizeHint();
        const QColor paper = Palette::paper.resolve(appearance);
        QImage image = testing::render(button, size, appearance);
        EXPECT_TRUE(
            near(image.pixelColor(size.width() / 2, 0), Palette::rule.resolve(appearance), 12));
        hoverRow(button);
        image = testing::render(button, size, appearance);
        // The hovered edge is blended twice: first 5 % ink over the paper for the wash, then 45 %
        // ink over that result.
        const QColor washed = over(Palette::ink.resolve(appearance), 0.05, paper);
        EXPECT_TRUE(near(image.pixelColor(size.width() / 2, 0),
                         over(Palette::ink.resolve(appearance), 0.45, washed), 12));
        // Adding: no hover look.
        button.setState(false, true, false);
        // No leave event was sent, so the change of state alone has to clear the hover.
        EXPECT_EQ(button.hoverProgress(), 0);
    }
}

} // namespace
} // namespace tallisk
