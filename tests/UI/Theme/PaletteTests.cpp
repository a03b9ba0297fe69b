/*
 * Checks two-valued tones from the bare values up to painted pixels. The first tests compare tones
 * and resolved colours without a widget; the later ones set a Qt palette on a window, render a
 * page, or apply an appearance to the whole application and read it back from widgets and
 * tooltips. The application appearance and the tooltip palette are shared by the whole process, so
 * the two tests that change them both finish in the light appearance.
 */
#include "Theme/Palette.h"

#include "Theme/Panel.h"
#include "UI/Support/Render.h"

#include <QApplication>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::hex;
using testing::render;

TEST(Palette, tonesResolveToTheirOwnValuePerAppearance)
{
    EXPECT_EQ(Palette::paper.resolve(Appearance::light), hex(0xF4F6F6));
    EXPECT_EQ(Palette::paper.resolve(Appearance::dark), hex(0x111418));
    EXPECT_EQ(Palette::signalWash.resolve(Appearance::dark), hex(0x1B2142));
    // The tones are written as six hex digits with no alpha, so resolving has to yield an opaque
    // colour.
    EXPECT_EQ(Palette::paper.resolve(Appearance::dark).alpha(), 255);
    // These two tones share their dark value and part only in the light appearance, so they can't
    // stand in for each other.
    EXPECT_EQ(Palette::amber.resolve(Appearance::dark),
              Palette::amberInk.resolve(Appearance::dark));
    EXPECT_NE(Palette::amber.resolve(Appearance::light),
              Palette::amberInk.resolve(Appearance::light));
}

TEST(Palette, tonesAreEqualOnlyWhenBothValuesAre)
{
    // Each unequal pair differs in one half only, so a comparison that read just the light or just
    // the dark value would fail here.
    EXPECT_EQ(Palette::dynamic(1, 2), (Tone{1, 2}));
    EXPECT_NE((Tone{1, 2}), (Tone{1, 3}));
    EXPECT_NE((Tone{1, 2}), (Tone{0, 2}));
}

TEST(Palette, huesNameTheirPaletteColour)
{
    EXPECT_EQ(toneOf(Hue::loss), Palette::loss);
    EXPECT_EQ(toneOf(Hue::amberInk), Palette::amberInk);
    EXPECT_EQ(toneOf(Hue::signal), Palette::signal);
    EXPECT_EQ(toneOf(Hue::graphite), Palette::graphite);
}

TEST(Palette, aWidgetTakesTheAppearanceOfWhatItIsDrawnIn)
{
    QWidget window;
    // The child gets no palette of its own: it inherits the window's through Qt, and the second
    // switch shows that its answer is not kept from the first.
    auto* child = new QWidget(&window);
    window.setPalette(qtPalette(Appearance::dark));
    EXPECT_EQ(appearanceOf(*child), Appearance::dark);
    EXPECT_EQ(resolve(Palette::ink, *child), hex(0xECEFF1));
    window.setPalette(qtPalette(Appearance::light));
    EXPECT_EQ(appearanceOf(*child), Appearance::light);
    EXPECT_EQ(resolve(Palette::ink, *child), hex(0x0F1318));
}

TEST(Palette, switchingTheAppearanceRecoloursAViewWithoutRebuildingIt)
{
    QWidget page;
    auto* panel = new Panel(20, &page);
    panel->setGeometry(20, 20, 120, 80);
    // One page and one panel serve both renders. The panel spans x 20 to 140 and y 20 to 100, so
    // (80, 60) is its centre, and (2, 2) is bare page well outside it.
    const QImage light = render(page, QSize(160, 120), Appearance::light);
    const QImage dark = render(page, QSize(160, 120), Appearance::dark);
    EXPECT_EQ(light.pixelColor(80, 60), hex(0xFFFFFF));
    EXPECT_EQ(dark.pixelColor(80, 60), hex(0x181C21));
    EXPECT_EQ(light.pixelColor(2, 2), hex(0xF4F6F6));
    EXPECT_EQ(dark.pixelColor(2, 2), hex(0x111418));
}

TEST(Palette, theApplicationAppearanceReachesEveryWidget)
{
    // Created before the appearance is applied and without a parent, so the change must reach a
    // widget that already exists.
    QWidget widget;
    applyAppearance(Appearance::dark);
    EXPECT_EQ(appearanceOf(widget), Appearance::dark);
    applyAppearance(Appearance::light);
    EXPECT_EQ(appearanceOf(widget), Appearance::light);
}

// Tooltips follow the appearance too: in the dark one, a dark box with light text, as the rest of
// the window.
TEST(Palette, tooltipsAreDrawnInTheAppearance)
{
    QWidget host;
    host.resize(300, 120);
    host.show();
    // A desktop's theme hands tooltips a palette of its own when the program starts, a light one
    // on a light desktop: the appearance chosen in the window replaces it.
    QToolTip::setPalette(qtPalette(Appearance::light));
    // Dark comes first because the tooltip palette has just been made light: a palette that was
    // not replaced would fail at once.
    for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
        applyAppearance(appearance);
        EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase),
                  Palette::surface.resolve(appearance));
        EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText),
                  Palette::ink.resolve(appearance));
        QToolTip::showText(host.mapToGlobal(QPoint(20, 20)), QStringLiteral("Not estimated yet"),
                           &host);
        QWidget* tip = nullptr;
        // The wait runs the event loop until the tip is up. Its result is dropped because the
        // assertion on the pointer below reports a timeout, and stops the test before the pointer
        // is used.
        static_cast<void>(QTest::qWaitFor([&tip] {
            // Qt keeps its tooltip widget private, so it can only be found by class name among the
            // top-level widgets.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
            return tip != nullptr;
        }));
        ASSERT_NE(tip, nullptr);
        const QImage image = tip->grab().toImage();
        // Most of the box is its background: dark in the dark appearance, light in the light one.
        int dark = 0;
        // Lightness runs from 0 to 255. The text covers the smaller part of the box, so the count
        // of pixels under 100 falls on the background's side of one half.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        const int all = image.width() * image.height();
        if (appearance == Appearance::dark)
            EXPECT_GT(dark, all / 2);
        else
            EXPECT_LT(dark, all / 2);
        QToolTip::hideText();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace tallisk
