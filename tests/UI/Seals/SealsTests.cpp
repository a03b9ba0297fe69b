/*
 * Checks the small marks that tell how a measurement went: a seal with its stamped check, a
 * turning ring, a country chip and a label for a move in rank. The seal's tints and text split are
 * tested as plain functions of their input, without a widget. Animated parts run on a virtual
 * clock set up before the widget is shown, so a test moves time by exact steps; reduced motion
 * takes the animation away instead. Colours are checked by sampling a pixel, or by counting pixels
 * near a tint where the exact spot does not matter.
 */
#include "Seals/CountryChip.h"
#include "Seals/MeasuringRing.h"
#include "Seals/SealView.h"

#include "Strings/Language.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::over;

// Only the missing days vary between tests; the other values are fixed filler that the checks here
// do not depend on.
SealState completeSeal(std::int64_t missingDays)
{
    return SealState{SealState::Complete{40, {}, 3, missingDays}};
}

TEST(SealView, tintsEachVerdictAndInksTheAmberOnesText)
{
    using Tints = SealView::Tints;
    // Amber is the one verdict whose text gets a colour of its own; the others use a single tint
    // for both parts.
    const Tints amber{Palette::amber, Palette::amberInk};
    EXPECT_EQ(SealView::tints(completeSeal(0)), (Tints{Palette::signal, Palette::signal}));
    // A single missing day turns a complete seal from signal to amber.
    EXPECT_EQ(SealView::tints(completeSeal(1)), amber);
    // The second number decides for a partial day: 1 gives amber, 0 gives graphite.
    EXPECT_EQ(SealView::tints(SealState{SealState::Partial{3, 1}}), amber);
    EXPECT_EQ(SealView::tints(SealState{SealState::Partial{3, 0}}),
              (Tints{Palette::graphite, Palette::graphite}));
    EXPECT_EQ(SealView::tints(SealState{SealState::Suspect{{"ios:us"}}}), amber);
    EXPECT_EQ(SealView::tints(
                  SealState{SealState::Interrupted{Store::appStore, FailureReason::runFailed, {}}}),
              (Tints{Palette::loss, Palette::loss}));
    EXPECT_EQ(SealView::tints(SealState{}), (Tints{Palette::graphite, Palette::graphite}));
}

TEST(SealView, setsTheFirstPartOfItsLineApartFromTheRest)
{
    using Line = SealView::Line;
    // The line is cut at its first separator, and the separators after the cut widen from one
    // space on each side to two. Without a separator the whole text is the first part and the rest
    // is empty.
    EXPECT_EQ(SealView::line(QStringLiteral("Measured · 40 searches · 09:41")),
              (Line{QStringLiteral("Measured"), QStringLiteral("  ·  40 searches  ·  09:41")}));
    EXPECT_EQ(SealView::line(QStringLiteral("Not measured today")),
              (Line{QStringLiteral("Not measured today"), {}}));
    EXPECT_EQ(SealView::line({}), Line{});
}

class SealLook : public ::testing::TestWithParam<Appearance> {};

TEST_P(SealLook, stampsTheCheckOfACompleteDayInAfterADelay)
{
    const Appearance appearance = GetParam();
    // The clock must exist before the seal is shown, so that the stamp's animation runs on virtual
    // time.
    testing::VirtualAnimationClock clock;
    QWidget page;
    auto* seal = new SealView(completeSeal(0), QStringLiteral("Measured · 40 searches"), &page);
    seal->setGeometry(QRect(QPoint(0, 0), seal->sizeHint()));
    page.show();
    // Advances by nothing, which lets the animation settle on its starting values before they are
    // read.
    clock.advance(0);
    EXPECT_DOUBLE_EQ(seal->markScale(), 1.35);
    EXPECT_DOUBLE_EQ(seal->markOpacity(), 0);
    // The check is still invisible at 300 ms. At 300 + 170 = 470 ms it is more than half opaque
    // and has shrunk from 1.35 to under 1.2, and by 670 ms it rests at exactly 1.
    clock.advance(300);
    EXPECT_DOUBLE_EQ(seal->markOpacity(), 0);
    clock.advance(170);
    EXPECT_GT(seal->markOpacity(), 0.5);
    EXPECT_LT(seal->markScale(), 1.2);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(seal->markScale(), 1);
    EXPECT_DOUBLE_EQ(seal->markOpacity(), 1);

    const QImage image = testing::render(page, seal->sizeHint(), appearance);
    const QColor paper = Palette::paper.resolve(appearance);
    const QColor signal = Palette::signal.resolve(appearance);
    // The capsule's wash at 7 % and, in the mark's middle, the stamped check in the tint.
    EXPECT_TRUE(
        near(image.pixelColor(seal->width() - 6, seal->height() / 2), over(signal, 0.07, paper)));
    // The wide tolerance accepts pixels softened at the edge of the check's stroke.
    EXPECT_TRUE(near(image.pixelColor(10 + 9, seal->height() / 2 - 4), signal, 30));
}

INSTANTIATE_TEST_SUITE_P(Appearances, SealLook,
                         ::testing::Values(Appearance::light, Appearance::dark));

TEST(SealView, showsTheCheckAtOnceWithReduceMotionAndExplainsItself)
{
    // With reduced motion the final scale and opacity hold as soon as the seal is shown, so no
    // virtual clock is needed.
    const testing::ScopedReduceMotion reduced(true);
    for (const auto& [language, start] : {std::pair{UILanguage::en, "Each keyword is searched"},
                                          std::pair{UILanguage::fr, "Chaque mot est cherché"}}) {
        const Strings::ScopedLanguage scoped(language);
        // Built inside the language scope, since its tooltip is checked in that language.
        SealView seal(completeSeal(0), QStringLiteral("Measured"));
        seal.show();
        EXPECT_DOUBLE_EQ(seal.markScale(), 1);
        EXPECT_DOUBLE_EQ(seal.markOpacity(), 1);
        EXPECT_TRUE(seal.toolTip().contains(QString::fromUtf8(start)));
    }
}

TEST(MeasuringRing, turnsOnceEverySixSecondsAndStandsStillWithReduceMotion)
{
    testing::VirtualAnimationClock clock(600);
    MeasuringRing ring(Palette::amber);
    ring.show();
    EXPECT_NEAR(ring.angle(), 0, 1e-9);
    clock.advance(3000);
    // A turn takes 6000 ms, so 3000 ms makes 3000 / 6000 × 360 = 180 degrees.
    EXPECT_NEAR(ring.angle(), 180, 1e-9);
    const QImage image = testing::render(ring, QSize(18, 18), Appearance::dark);
    // Counts amber pixels over the whole ring instead of reading one point, so the check does not
    // depend on where the arc stands. Each match adds 1.
    int amber = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x)
            amber += testing::nearColour(image.pixelColor(x, y),
                                         Palette::amber.resolve(Appearance::dark), 40);
    EXPECT_GT(amber, 8);
    // Switched on while the ring is already turned: the angle must fall back to 0 at once, without
    // the clock moving.
    const testing::ScopedReduceMotion reduced(true);
    EXPECT_EQ(ring.angle(), 0);
}

TEST(CountryChip, showsTheCodeInCapitalsAndNamesTheCountryInItsHelp)
{
    for (const auto& [language, name] :
         {std::pair{UILanguage::en, "Germany"}, std::pair{UILanguage::fr, "Allemagne"}}) {
        const Strings::ScopedLanguage scoped(language);
        const CountryChip chip(QStringLiteral("de"));
        EXPECT_EQ(chip.code(), QStringLiteral("DE"));
        EXPECT_TRUE(chip.toolTip().contains(QString::fromUtf8(name)));
    }
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        CountryChip chip(QStringLiteral("fr"));
        const QImage image = testing::render(chip, chip.sizeHint(), appearance);
        // The chip's width is read after the render, which gives the chip its size.
        EXPECT_TRUE(
            near(image.pixelColor(chip.width() / 2, 0), Palette::rule.resolve(appearance), 30));
        // Just inside the left edge the colour is exactly the paper's, so the chip is an outline
        // with no fill.
        EXPECT_EQ(image.pixelColor(2, chip.height() / 2), Palette::paper.resolve(appearance));
    }
}

// Counts the pixels within a tolerance of 30 of the colour, so softened glyph edges count in part.
int sealsCountNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += testing::nearColour(image.pixelColor(x, y), colour, 30) ? 1 : 0;
    return count;
}

TEST(DeltaLabel, colourTheMoveBySignAndSayItInTheHelp)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        DeltaLabel fell(-3);
        QImage image = testing::render(fell, fell.sizeHint(), appearance);
        EXPECT_GT(sealsCountNear(image, Palette::loss.resolve(appearance)), 10);
        // A fall must show no trace of the gain colour, which a count of zero over the whole image
        // proves.
        EXPECT_EQ(sealsCountNear(image, Palette::gain.resolve(appearance)), 0);
        EXPECT_TRUE(fell.toolTip().contains(QStringLiteral("down 3 in 7 days")));

        DeltaLabel rose(1);
        image = testing::render(rose, rose.sizeHint(), appearance);
        EXPECT_GT(sealsCountNear(image, Palette::gain.resolve(appearance)), 10);
        EXPECT_TRUE(rose.toolTip().contains(QStringLiteral("up 1 in 7 days")));

        // No move is still drawn, in graphite, but has nothing to explain, so its tooltip stays
        // empty.
        DeltaLabel still(0);
        image = testing::render(still, still.sizeHint(), appearance);
        EXPECT_GT(sealsCountNear(image, Palette::graphite.resolve(appearance)), 3);
        EXPECT_TRUE(still.toolTip().isEmpty());
    }
}

} // namespace
} // namespace tallisk
