/*
 * Checks how a choice chip looks and behaves by setting its values, sending it pointer events and
 * comparing pixels of its rendered image with colours worked out from the palette. The look is
 * tested as a table of states, each in light and dark, with motion reduced so that the picture is
 * final. The other tests cover clicks, the shown title, the help and the easing between looks.
 */
#include "Controls/ChoiceChip.h"

#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"

#include <QEnterEvent>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::over;

bool chipShowsHand(const QWidget& widget)
{
    // Without a cursor of its own a widget reports its parent's, so the attribute is checked along
    // with the shape.
    return widget.testAttribute(Qt::WA_SetCursor) &&
           widget.cursor().shape() == Qt::PointingHandCursor;
}

void hover(QWidget& widget)
{
    // The event is sent straight to the chip, so the real pointer's place does not matter.
    QEnterEvent enter(QPointF(20, 13), QPointF(20, 13), QPointF(20, 13));
    QApplication::sendEvent(&widget, &enter);
}

ChoiceChip::Values chipValues(bool chosen, bool enabled, bool working)
{
    ChoiceChip::Values values;
    values.title = QStringLiteral("Quick Win");
    values.chosen = chosen;
    values.enabled = enabled;
    values.working = working;
    return values;
}

ChoiceChip::Values titled(const QString& title)
{
    ChoiceChip::Values values;
    values.title = title;
    return values;
}

// A chip's values with the look expected of them. When inkFill is set, the top edge is compared
// with the fill, so border and borderOpacity have no effect.
struct ChipState {
    const char* name;
    ChoiceChip::Values values;
    bool hovered;
    bool clickable;
    bool hand;
    double opacity;
    bool inkFill;
    Tone border;
    double borderOpacity;
};

class ChoiceChipLook : public ::testing::TestWithParam<std::tuple<ChipState, Appearance>> {};

// The fill just inside the capsule's left end and the border on its top edge, over the paper.
TEST_P(ChoiceChipLook, drawsTheStatesFillBorderAndStrength)
{
    const auto& [state, appearance] = GetParam();
    // With motion on, a change of look eases in, and the render could catch it halfway.
    const testing::ScopedReduceMotion still(true);
    ChoiceChip chip(state.values);
    // The size is set before rendering because the border check below uses the chip's width to
    // find the middle of the top edge.
    chip.resize(chip.sizeHint());
    if (state.hovered) hover(chip);
    const QImage image = testing::render(chip, chip.sizeHint(), appearance);

    const QColor paper = Palette::paper.resolve(appearance);
    const QColor fill = (state.inkFill ? Palette::ink : Palette::surface).resolve(appearance);
    const QPoint inside(13, 6);
    // The disabled chip has opacity 0.4, so the expected colour is 40 percent surface over 60
    // percent paper.
    EXPECT_TRUE(near(image.pixelColor(inside), over(fill, state.opacity, paper)));
    // Mixed in two steps: the border over the surface first, then that result over the paper at
    // the chip's own strength. Hovering gives 45 percent ink on the surface.
    const QColor border = over(state.border.resolve(appearance), state.borderOpacity,
                               Palette::surface.resolve(appearance));
    EXPECT_TRUE(near(image.pixelColor(chip.width() / 2, 0),
                     over(state.inkFill ? fill : border, state.opacity, paper), 8));
    EXPECT_EQ(chip.isEnabled(), state.clickable);
    EXPECT_EQ(chipShowsHand(chip), state.hand);
}

// Six states in two appearances make twelve tests.
INSTANTIATE_TEST_SUITE_P(
    States, ChoiceChipLook,
    ::testing::Combine(
        ::testing::Values(ChipState{"rest", chipValues(false, true, false), false, true, true, 1,
                                    false, Palette::rule, 1},
                          ChipState{"hovered", chipValues(false, true, false), true, true, true, 1,
                                    false, Palette::ink, 0.45},
                          ChipState{"chosen", chipValues(true, true, false), false, true, true, 1,
                                    true, Palette::ink, 1},
                          // A chosen chip that may not be turned on again can still be turned off.
                          ChipState{"chosenNotEnabled", chipValues(true, false, false), false, true,
                                    false, 1, true, Palette::ink, 1},
                          ChipState{"disabled", chipValues(false, false, false), false, false,
                                    false, 0.4, false, Palette::rule, 1},
                          // Working keeps full strength and the rule border even under the pointer.
                          ChipState{"workingHovered", chipValues(false, false, true), true, true,
                                    false, 1, false, Palette::rule, 1}),
        ::testing::Values(Appearance::light, Appearance::dark)),
    [](const auto& info) {
        // The suffix keeps the names apart, as in "hoveredLight" and "hoveredDark".
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Appearance::dark ? "Dark" : "Light");
    });

TEST(ChoiceChip, reportsClicksAndLeavesTheChosenStateToItsCaller)
{
    ChoiceChip chip(chipValues(false, true, false));
    chip.resize(chip.sizeHint());
    int clicks = 0;
    QObject::connect(&chip, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    testing::click(chip, QPointF(chip.width() / 2.0, 13));
    EXPECT_EQ(clicks, 1);
    // The click is reported but the chip does not choose itself; the caller has to call setChosen.
    EXPECT_FALSE(chip.values().chosen);

    chip.setWorking(true);
    testing::click(chip, QPointF(chip.width() / 2.0, 13));
    // While working the chip swallows the click, although the state table expects it to stay
    // enabled.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(chip.showsSpinner());
}

// The corners outside the capsule are not the chip.
TEST(ChoiceChip, takesClicksOnItsCapsuleOnly)
{
    ChoiceChip chip(chipValues(false, true, false));
    chip.resize(chip.sizeHint());
    int clicks = 0;
    QObject::connect(&chip, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    // This point is within the widget's rectangle but outside its rounded end, so the chip has to
    // test the shape and not the bounds.
    testing::click(chip, QPointF(1, 1));
    EXPECT_EQ(clicks, 0);
}

TEST(ChoiceChip, showsItsChosenTitleAndAMarkOnlyWhileChosen)
{
    ChoiceChip::Values values = titled(QStringLiteral("Follow"));
    values.chosenTitle = QStringLiteral("Following");
    ChoiceChip chip(values);
    EXPECT_EQ(chip.shownTitle(), QStringLiteral("Follow"));
    const int restWidth = chip.sizeHint().width();
    chip.setChosen(true);
    EXPECT_EQ(chip.shownTitle(), QStringLiteral("Following"));
    EXPECT_EQ(chip.titleFont().weight(), QFont::DemiBold);
    // The chosen chip grows in width alone; the height must stay fixed so that neighbouring rows
    // do not shift.
    EXPECT_GT(chip.sizeHint().width(), restWidth);
    EXPECT_EQ(chip.sizeHint().height(), ChoiceChip::kHeight);
}

TEST(ChoiceChip, explainsItselfWithItsHelpOrElseItsTitleAsPlainText)
{
    // Qt shows a tooltip that looks like markup as rich text, so a title with tags has to be
    // escaped to appear as typed.
    ChoiceChip plain(titled(QStringLiteral("<b>bold</b> & co")));
    EXPECT_TRUE(plain.toolTip().contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt; &amp; co")));
    ChoiceChip::Values values = titled(QStringLiteral("All"));
    values.help = QStringLiteral("Every keyword");
    ChoiceChip helped(values);
    EXPECT_TRUE(helped.toolTip().contains(QStringLiteral("Every keyword")));
}

TEST(ChoiceChip, startsInItsLookAndEasesIntoANewOne)
{
    const testing::ScopedReduceMotion moving(false);
    ChoiceChip::Values chosen = titled(QStringLiteral("Tag"));
    chosen.chosen = true;
    // A chip built as chosen is at full level at once, with no easing on first show.
    EXPECT_EQ(ChoiceChip(chosen).chosenLevel(), 1);
    ChoiceChip chip(titled(QStringLiteral("Tag")));
    chip.setChosen(true);
    // No events run between the change and this check, so the level must still be on its way to 1.
    EXPECT_LT(chip.chosenLevel(), 1);
}

} // namespace
} // namespace tallisk
