#include "Theme/Panel.h"

#include "Motion/Reveal.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::hex;
using testing::near;
using testing::over;

QWidget* fixedContent(QSize size)
{
    auto* content = new QWidget;
    content->setFixedSize(size);
    return content;
}

TEST(Panel, measuresItsContentPlusThePaddingOnEachEdgeAndTheBorderAddsNothing)
{
    for (const auto& [padding, expected] :
         {std::pair{20, QSize(140, 80)}, std::pair{0, QSize(100, 40)},
          std::pair{24, QSize(148, 88)}}) {
        Panel panel(padding);
        panel.setContent(fixedContent(QSize(100, 40)));
        EXPECT_EQ(panel.sizeHint(), expected) << padding;
    }
}

struct PanelColours {
    Appearance appearance;
    std::uint32_t surface;
    std::uint32_t rule;
    std::uint32_t paper;
};

class PanelLook : public ::testing::TestWithParam<PanelColours> {};

// A panel at (30, 30) on a page: what a person sees of its surface, its hairline and its shadow.
TEST_P(PanelLook, drawsItsSurfaceHairlineAndAFaintShadowBelow)
{
    const PanelColours colours = GetParam();
    QWidget page;
    auto* panel = new Panel(20, &page);
    panel->setContent(fixedContent(QSize(100, 40)));
    panel->setGeometry(30, 30, 140, 80);
    const QImage image = testing::render(page, QSize(200, 150), colours.appearance);

    EXPECT_EQ(image.pixelColor(100, 70), hex(colours.surface));
    // The 1-point hairline lies inside the frame, over the surface, at 0.9.
    EXPECT_TRUE(
        near(image.pixelColor(100, 30), over(hex(colours.rule), 0.9, hex(colours.surface))));
    EXPECT_TRUE(near(image.pixelColor(30, 70), over(hex(colours.rule), 0.9, hex(colours.surface))));
    // Outside, the shadow falls 3 points down: under the card it darkens the page a little, above
    // it barely at all, and never by more than a few levels.
    const QColor paper = hex(colours.paper);
    const QColor below = image.pixelColor(100, 112);
    const QColor above = image.pixelColor(100, 28);
    EXPECT_LT(below.lightness(), paper.lightness());
    EXPECT_LT(below.lightness(), above.lightness());
    // 4.5 % black darkens the page by at most 0.045 of its level: 11 steps on the light paper.
    EXPECT_TRUE(near(below, paper, 12));
    EXPECT_TRUE(near(above, paper, 12));
    EXPECT_TRUE(near(image.pixelColor(24, 70), paper, 12));
    EXPECT_TRUE(near(image.pixelColor(176, 70), paper, 12));
    EXPECT_EQ(image.pixelColor(5, 5), paper);
}

INSTANTIATE_TEST_SUITE_P(
    Appearances, PanelLook,
    ::testing::Values(PanelColours{Appearance::light, 0xFFFFFF, 0xD9DEE2, 0xF4F6F6},
                      PanelColours{Appearance::dark, 0x181C21, 0x262B31, 0x111418}),
    [](const auto& info) { return info.param.appearance == Appearance::dark ? "dark" : "light"; });

// A long table's card casts the shadow a small card does, along every edge and round each corner,
// however tall it grows.
TEST(Panel, aLargeCardCastsTheShadowOfASmallOne)
{
    const auto shadowAt = [](QSize card, auto point) {
        QWidget page;
        auto* panel = new Panel(0, &page);
        panel->setContent(fixedContent(card));
        panel->setGeometry(20, 20, card.width(), card.height());
        const QImage image = testing::render(page, card + QSize(40, 40), Appearance::light);
        return image.pixelColor(point(card));
    };
    const std::pair<const char*, QPoint (*)(QSize)> places[] = {
        {"below", [](QSize c) { return QPoint(20 + c.width() / 2, 20 + c.height() + 6); }},
        {"left", [](QSize c) { return QPoint(14, 20 + c.height() / 2); }},
        {"right", [](QSize c) { return QPoint(20 + c.width() + 6, 20 + c.height() / 2); }},
        {"above", [](QSize) { return QPoint(60, 17); }},
        {"cornerBelow", [](QSize c) { return QPoint(22, 20 + c.height() + 2); }},
        {"farCorner", [](QSize c) { return QPoint(20 + c.width(), 20 + c.height() + 1); }}};
    for (const auto& [name, place] : places) {
        const QColor small = shadowAt(QSize(120, 80), place);
        EXPECT_TRUE(near(shadowAt(QSize(1121, 2400), place), small, 1)) << name;
        EXPECT_NE(small, hex(0xF4F6F6)) << name;
    }
}

TEST(Panel, roundsItsCornersAndLeavesThemToThePage)
{
    QWidget page;
    auto* panel = new Panel(0, &page);
    panel->setContent(fixedContent(QSize(100, 60)));
    panel->setGeometry(20, 20, 100, 60);
    const QImage image = testing::render(page, QSize(140, 100), Appearance::light);
    // Outside the rounded corner: the page, darkened only by the faint shadow.
    EXPECT_TRUE(near(image.pixelColor(21, 21), hex(0xF4F6F6), 12));
    EXPECT_NE(image.pixelColor(21, 21), hex(0xFFFFFF));
    EXPECT_EQ(image.pixelColor(34, 40), hex(0xFFFFFF));
}

TEST(Panel, anEnteringPanelTakesItsShadowAlong)
{
    testing::VirtualAnimationClock clock;
    QWidget page;
    auto* panel = new Panel(20, &page);
    panel->setContent(fixedContent(QSize(100, 40)));
    panel->setGeometry(30, 30, 140, 80);
    Reveal::apply(*panel, 0);
    page.resize(200, 150);
    page.show();
    clock.advance(0);
    const QColor paper = hex(0xF4F6F6);
    const QImage hidden = testing::render(page, QSize(200, 150), Appearance::light);
    EXPECT_EQ(hidden.pixelColor(100, 70), paper);
    EXPECT_EQ(hidden.pixelColor(100, 112), paper);

    clock.advance(420);
    const QImage shown = testing::render(page, QSize(200, 150), Appearance::light);
    EXPECT_EQ(shown.pixelColor(100, 70), hex(0xFFFFFF));
    EXPECT_LT(shown.pixelColor(100, 112).lightness(), paper.lightness());
}

} // namespace
} // namespace tallisk
