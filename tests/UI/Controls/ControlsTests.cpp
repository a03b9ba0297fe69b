/*
 * Checks how the ink button, outline button, text link and charter field look in their states by
 * painting them to an image and comparing single pixels with colours blended from the palette.
 * Each look test takes a row of a state table, crossed with the light and dark appearance, puts
 * the control in that state and renders its parent. Hover is simulated by sending events, while
 * the working state is set on the parent, from which the button takes it. Two tests advance a
 * virtual clock by hand to catch an easing at its start, midway and after its end. The remaining
 * tests read paddings, fonts and label colours directly.
 */
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"

#include "Theme/Typeface.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QEnterEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::over;

// Sends the event straight to the widget, so no real pointer or visible window is needed. Delivery
// is synchronous: the control has handled the change when this returns, and a test may read its
// state on the next line.
void hoverControl(QWidget& widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

bool showsPointingHand(const QWidget& widget)
{
    // A widget without a cursor of its own reports its parent's from cursor(), so the attribute is
    // tested first. Without it, a hand set on the parent would count as the control's.
    return widget.testAttribute(Qt::WA_SetCursor) &&
           widget.cursor().shape() == Qt::PointingHandCursor;
}

// One row of the ink button's table: the state to set up and the opacity of ink expected from it.
// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits or underscores.
struct InkState {
    const char* name;
    bool enabled;
    bool working;
    bool hovered;
    bool pressed;
    double fill;
};

class InkButtonLook : public ::testing::TestWithParam<std::tuple<InkState, Appearance>> {};

// The ink at the button's left padding, beside its label, over the page's paper.
TEST_P(InkButtonLook, fillsItsRoundedRectangleWithInkAtTheStatesOpacity)
{
    const auto [state, appearance] = GetParam();
    // The looks at rest, without the hover's easing.
    const testing::ScopedReduceMotion still(true);
    // The section owns the button and deletes it when it leaves scope. It also supplies the paper
    // behind the button, which the blended colours below are computed against.
    QWidget section;
    auto* button = new InkButton(QStringLiteral("Measure"), false, &section);
    button->setGeometry(QRect(QPoint(0, 0), button->sizeHint()));
    button->setEnabled(state.enabled);
    // Working is set on the section, not on the button. That is the only difference between the
    // rows "disabled" and "disabledWhileWorking", which expect 0.35 and 1.
    setWorking(section, state.working);
    if (state.hovered) hoverControl(*button, true);
    button->setDown(state.pressed);
    const QImage image = testing::render(section, button->sizeHint(), appearance);

    EXPECT_DOUBLE_EQ(button->fill(), state.fill);
    const QColor ink = Palette::ink.resolve(appearance);
    const QColor paper = Palette::paper.resolve(appearance);
    // The padding is 16 wide, so x = 5 lies clear of the label, and half the height stays clear of
    // the rounded corners. When disabled, the expected colour is 35 % ink over paper.
    EXPECT_TRUE(near(image.pixelColor(5, button->height() / 2), over(ink, state.fill, paper)));
    // The label stays in paper whatever the ink's strength: its letters' cores are paper.
    int paperPixels = 0;
    // Scans one row across the label's width, leaving out the 16 of padding on both sides.
    // Smoothed letter edges mix ink and paper, so the match is loose and three pixels are enough.
    for (int x = 16; x < button->width() - 16; ++x)
        paperPixels +=
            testing::nearColour(image.pixelColor(x, button->height() / 2), paper, 40) ? 1 : 0;
    EXPECT_GE(paperPixels, 3);
    // The hand follows the enabled flag alone: a button disabled while working keeps its full ink
    // yet shows no hand.
    EXPECT_EQ(showsPointingHand(*button), state.enabled);
}

// Six states in two appearances give twelve tests. Disabled outranks hovered, as both disabled
// rows without work expect 0.35, and a press outranks the hover beneath it, 0.78 against 0.88.
INSTANTIATE_TEST_SUITE_P(
    States, InkButtonLook,
    ::testing::Combine(
        ::testing::Values(InkState{"rest", true, false, false, false, 1},
                          InkState{"hovered", true, false, true, false, 0.88},
                          InkState{"pressedWhileHovered", true, false, true, true, 0.78},
                          InkState{"disabled", false, false, false, false, 0.35},
                          InkState{"disabledAndHovered", false, false, true, false, 0.35},
                          InkState{"disabledWhileWorking", false, true, false, false, 1}),
        ::testing::Values(Appearance::light, Appearance::dark)),
    [](const auto& info) {
        // Joins the row's name and the appearance, as in "hoveredDark". GoogleTest refuses
        // duplicate names within a suite, so both parts are needed.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Appearance::dark ? "Dark" : "Light");
    });

TEST(InkButton, padsItsLabel16By7Or12By4WhenCompact)
{
    for (const auto& [compact, size, horizontal, vertical] :
         {std::tuple{false, 13.0, 16, 7}, std::tuple{true, 12.0, 12, 4}}) {
        InkButton button(QStringLiteral("Add"), compact);
        EXPECT_EQ(button.font(), Typeface::system(size, QFont::DemiBold)) << compact;
        const QSize label = button.label()->sizeHint();
        // The padding counts twice in each direction. A label of 30 by 16 would give 62 by 30 in
        // the regular button and 54 by 24 in the compact one.
        EXPECT_EQ(button.sizeHint(),
                  QSize(label.width() + 2 * horizontal, label.height() + 2 * vertical))
            << compact;
    }
}

TEST(InkButton, easesIntoItsHoverOver0_12Seconds)
{
    testing::VirtualAnimationClock clock;
    InkButton button(QStringLiteral("Add"), false);
    button.show();
    hoverControl(button, true);
    // A step of zero lets the easing begin without moving it on, so the fill is still that of the
    // rest state.
    clock.advance(0);
    EXPECT_DOUBLE_EQ(button.drawnFill(), 1);
    clock.advance(60);
    // Halfway through the 120 ms a linear course would stand at 0.94. The bounds only ask that the
    // fill has left 1 clearly and has not yet arrived.
    EXPECT_GT(button.drawnFill(), 0.88);
    EXPECT_LT(button.drawnFill(), 0.95);
    // 60 and 70 make 130 ms, just past the end, where the fill must sit exactly on its target.
    clock.advance(70);
    EXPECT_DOUBLE_EQ(button.drawnFill(), 0.88);
    // A press shows at once.
    button.setDown(true);
    // QAbstractButton::setDown changes the state without emitting pressed(), so the signal is sent
    // by hand. The clock is not advanced before the check, which proves that the press skips the
    // easing.
    Q_EMIT button.pressed();
    EXPECT_DOUBLE_EQ(button.drawnFill(), 0.78);
}

TEST(InkButton, carriesAWorkLabelInItsPaperColour)
{
    QWidget section;
    auto* button = new InkButton(QStringLiteral("Follow"), true, &section);
    auto* label =
        new WorkLabel(QStringLiteral("Follow"), Ph::plus, true, QStringLiteral("Adding…"), nullptr);
    // Replaces the button's own label. The size hint is read only afterwards, so the geometry fits
    // the label that is really shown.
    button->setLabel(label);
    button->setEnabled(false);
    setWorking(section, true);
    button->setGeometry(QRect(QPoint(0, 0), button->sizeHint()));
    testing::render(section, button->sizeHint(), Appearance::dark);
    EXPECT_EQ(button->label(), label);
    // The button is disabled, so its text is painted from the palette's Disabled group, and that
    // is the group to read. The render comes first because it is what puts the page in the dark
    // appearance.
    EXPECT_EQ(label->text().palette().color(QPalette::Disabled, QPalette::WindowText),
              Palette::paper.resolve(Appearance::dark));
    EXPECT_DOUBLE_EQ(button->fill(), 1);
}

// One row of the outline button's table. The expected text opacity and border are those before the
// fade of a press, which the test applies to the whole button on top.
struct OutlineState {
    const char* name;
    bool enabled;
    bool working;
    bool hovered;
    bool pressed;
    double textOpacity;
    bool inkBorder; // ink at 45 % rather than the rule colour
};

// The pixel of a picture farthest from `ground`: the text's colour where its strokes are solid.
QColor farthestFrom(const QImage& image, const QRect& area, const QColor& ground)
{
    QColor best = ground;
    // Starting below zero makes the first pixel win even if it equals the ground. An empty area
    // leaves the ground itself as the result, and on a tie the earlier pixel stays.
    int bestDistance = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            // Sums the differences of the three channels, from 0 to 765. Seen (20, 20, 20) on a
            // ground of (250, 250, 250) gives 3 × 230 = 690, while a half-covered edge pixel
            // scores about half that.
            const int distance = std::abs(seen.red() - ground.red()) +
                                 std::abs(seen.green() - ground.green()) +
                                 std::abs(seen.blue() - ground.blue());
            if (distance > bestDistance) {
                best = seen;
                bestDistance = distance;
            }
        }
    return best;
}

class OutlineButtonLook
    : public ::testing::TestWithParam<std::tuple<OutlineState, Appearance, bool>> {};

// The same whether the button draws its text or a working label draws it in its place.
TEST_P(OutlineButtonLook, dimsItsTextUnlessWorkingAndInksItsBorderOnlyWhenHoveredAndEnabled)
{
    const auto [state, appearance, labelled] = GetParam();
    const testing::ScopedReduceMotion still(true);
    QWidget section;
    auto* button = new OutlineButton(QStringLiteral("Back"), false, &section);
    // At this size the strokes are wide enough to contain solid pixels, which farthestFrom depends
    // on. The font must be set before the size hint is read.
    button->setFont(Typeface::system(24, QFont::Medium));
    if (labelled)
        button->setLabel(new WorkLabel(QStringLiteral("Back"), std::nullopt, false,
                                       QStringLiteral("Going back")));
    button->setGeometry(QRect(QPoint(0, 0), button->sizeHint()));
    button->setEnabled(state.enabled);
    setWorking(section, state.working);
    if (state.hovered) hoverControl(*button, true);
    button->setDown(state.pressed);
    const QImage image = testing::render(section, button->sizeHint(), appearance);

    const QColor paper = Palette::paper.resolve(appearance);
    const QColor ink = Palette::ink.resolve(appearance);
    // The whole button fades to 75 % over the page while pressed.
    const double whole = state.pressed ? 0.75 : 1;
    // The blending runs in the order of painting: first the parts on the button's surface, then
    // the finished button over the page. Fading the parts one by one would give other colours
    // where they overlap.
    const QColor surface = over(Palette::surface.resolve(appearance), whole, paper);
    EXPECT_TRUE(near(image.pixelColor(6, button->height() / 2), surface));
    const QColor border = state.inkBorder ? over(ink, 0.45, Palette::surface.resolve(appearance))
                                          : Palette::rule.resolve(appearance);
    EXPECT_TRUE(near(image.pixelColor(0, button->height() / 2), over(border, whole, paper), 3));
    // Cuts off 16 at the sides and 7 above and below, so the search sees only the text. With the
    // border inside the area, its ink could be farther from the surface than dimmed text is.
    const QColor text = farthestFrom(image, button->rect().adjusted(16, 7, -16, -7), surface);
    EXPECT_TRUE(near(
        text,
        over(over(ink, state.textOpacity, Palette::surface.resolve(appearance)), whole, paper), 8));
    EXPECT_EQ(showsPointingHand(*button), state.enabled);
}

// Six states, two appearances and both ways of drawing the text give 24 tests. A press is expected
// to take the ink off the border again, even though the pointer is still over the button.
INSTANTIATE_TEST_SUITE_P(
    States, OutlineButtonLook,
    ::testing::Combine(
        ::testing::Values(OutlineState{"rest", true, false, false, false, 1, false},
                          OutlineState{"hovered", true, false, true, false, 1, true},
                          OutlineState{"pressedWhileHovered", true, false, true, true, 1, false},
                          OutlineState{"disabled", false, false, false, false, 0.4, false},
                          OutlineState{"disabledAndHovered", false, false, true, false, 0.4, false},
                          OutlineState{"disabledWhileWorking", false, true, false, false, 1,
                                       false}),
        ::testing::Values(Appearance::light, Appearance::dark), ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Appearance::dark ? "Dark" : "Light") +
               (std::get<2>(info.param) ? "Labelled" : "");
    });

// One row of the text link's table: text opacity and underline are expected separately, since they
// change independently.
struct LinkState {
    const char* name;
    bool enabled;
    bool working;
    bool hovered;
    bool pressed;
    double textOpacity;
    bool inkUnderline;
};

class TextLinkLook : public ::testing::TestWithParam<std::tuple<LinkState, Appearance>> {};

TEST_P(TextLinkLook, dimsItsTextAndInksItsUnderlineByState)
{
    const auto [state, appearance] = GetParam();
    QWidget section;
    auto* link = new TextLinkButton(QStringLiteral("Open the guide"), &section);
    link->setFont(Typeface::system(20));
    link->setGeometry(QRect(QPoint(0, 0), link->sizeHint()));
    link->setEnabled(state.enabled);
    setWorking(section, state.working);
    if (state.hovered) hoverControl(*link, true);
    link->setDown(state.pressed);
    EXPECT_DOUBLE_EQ(link->textOpacity(), state.textOpacity);
    EXPECT_EQ(link->inkUnderline(), state.inkUnderline);
    EXPECT_EQ(showsPointingHand(*link), state.enabled);

    const QImage image = testing::render(section, link->sizeHint(), appearance);
    const QColor paper = Palette::paper.resolve(appearance);
    // The underline does not share the text's opacity: a pressed link has its text at 0.6 but its
    // underline in full ink. Without ink it is graphite at 55 % over the page.
    const QColor underline = state.inkUnderline
                                 ? Palette::ink.resolve(appearance)
                                 : over(Palette::graphite.resolve(appearance), 0.55, paper);
    // Dropping the fraction picks the pixel row in which the underline's top edge lies.
    const int y = static_cast<int>(link->underlineRect().top());
    // Between two words, under the space: only the underline is there.
    const int x = static_cast<int>(QFontMetricsF(link->font()).horizontalAdvance("Open") + 2);
    EXPECT_TRUE(near(image.pixelColor(x, y), underline, 8));
}

// Unlike the outline button's border, the underline keeps its ink during a press. Disabled links
// dim to 0.4 unless they are working.
INSTANTIATE_TEST_SUITE_P(
    States, TextLinkLook,
    ::testing::Combine(
        ::testing::Values(LinkState{"rest", true, false, false, false, 1, false},
                          LinkState{"hovered", true, false, true, false, 1, true},
                          LinkState{"pressed", true, false, true, true, 0.6, true},
                          LinkState{"disabledAndHovered", false, false, true, false, 0.4, false},
                          LinkState{"disabledWhileWorking", false, true, false, false, 1, false}),
        ::testing::Values(Appearance::light, Appearance::dark)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Appearance::dark ? "Dark" : "Light");
    });

class CharterFieldLook : public ::testing::TestWithParam<Appearance> {};

TEST_P(CharterFieldLook, widensItsBorderInsideTheFrameWhileFocused)
{
    // Follows one field from rest to focus. The picture is taken before and after, so the same
    // pixels show the border growing inwards while the field keeps its size.
    const Appearance appearance = GetParam();
    testing::VirtualAnimationClock clock;
    QWidget window;
    auto* field = new CharterField(&window);
    auto* other = new CharterField(&window);
    field->setGeometry(0, 0, 200, 30);
    other->setGeometry(0, 40, 200, 30);
    window.setPalette(qtPalette(appearance));
    window.show();
    window.activateWindow();
    const QColor paper = Palette::paper.resolve(appearance);

    QImage image = testing::render(window, QSize(200, 70), appearance);
    EXPECT_DOUBLE_EQ(field->borderWidth(), 1);
    EXPECT_TRUE(near(image.pixelColor(100, 0), Palette::rule.resolve(appearance)));
    EXPECT_EQ(image.pixelColor(100, 1), paper);
    EXPECT_EQ(image.pixelColor(100, 15), paper);

    field->setFocus(Qt::TabFocusReason);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    // Where the platform does not make the window active, setFocus brings no focus event, so one
    // is sent by hand. The check keeps a field that already has focus from getting a second one.
    if (!field->focused()) QApplication::sendEvent(field, &focusIn);
    ASSERT_TRUE(field->focused());
    clock.advance(0);
    clock.advance(60);
    // As with the ink button's hover, the step of zero starts the easing and 60 ms falls inside
    // it. The 130 ms in total carry it past its end.
    EXPECT_GT(field->borderWidth(), 1);
    EXPECT_LT(field->borderWidth(), 1.5);
    clock.advance(70);
    EXPECT_DOUBLE_EQ(field->borderWidth(), 1.5);
    image = testing::render(window, QSize(200, 70), appearance);
    QColor focusedInk = Palette::ink.resolve(appearance);
    // The focused border is ink at 75 %. At a width of 1.5 it fills the first row and half of the
    // second, so that row shows 0.5 × 0.75 = 0.375 of ink.
    EXPECT_TRUE(near(image.pixelColor(100, 0), over(focusedInk, 0.75, paper)));
    // Half of the second row of pixels is border.
    EXPECT_TRUE(near(image.pixelColor(100, 1), over(focusedInk, 0.375, paper), 4));
    EXPECT_EQ(field->size(), QSize(200, 30));
}

INSTANTIATE_TEST_SUITE_P(Appearances, CharterFieldLook,
                         ::testing::Values(Appearance::light, Appearance::dark));

TEST(CharterField, padsItsText10By6)
{
    CharterField field;
    const QMargins margins = field.textMargins();
    EXPECT_EQ(margins, QMargins(10, 6, 10, 6));
    // Qt's own line edit frame is off, so it cannot appear beside the border that the field
    // reports through borderWidth().
    EXPECT_FALSE(field.hasFrame());
}

} // namespace
} // namespace tallisk
