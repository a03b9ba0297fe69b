/*
 * Exercises the three-way appearance switch: its size and accessible names, the slide of its pill
 * and the colours it paints. Choices are made by clicking the control's own segments, and a
 * virtual clock drives the animation, so no test waits in real time. The expected numbers share
 * one geometry, a 3 pixel inset and segments 30 pixels wide, so the pill rests at x 3, 33 or 63
 * and 3 + 3 * 30 + 3 gives the width of 96.
 */
#include "Switches/AppearanceSwitch.h"

#include "Strings/Language.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::over;

TEST(AppearanceSwitch, measures96By28AndNamesEachChoiceInTheLanguageInForce)
{
    for (const auto& [language, system, light, dark, whole] :
         {std::tuple{UILanguage::en, "System", "Light", "Dark", "Appearance"},
          std::tuple{UILanguage::fr, "Comme l'ordinateur", "Clair", "Sombre", "Apparence"}}) {
        // Declared before the switch, so the language is in force while the names are made and
        // read, and ends with this turn of the loop.
        const Strings::ScopedLanguage scoped(language);
        const AppearanceSwitch control(AppearanceChoice::system);
        EXPECT_EQ(control.size(), QSize(96, 28));
        EXPECT_EQ(control.accessibleName(), QString::fromUtf8(whole));
        EXPECT_EQ(control.segment(AppearanceChoice::system).accessibleName(),
                  QString::fromUtf8(system));
        EXPECT_EQ(control.segment(AppearanceChoice::light).accessibleName(),
                  QString::fromUtf8(light));
        EXPECT_EQ(control.segment(AppearanceChoice::dark).accessibleName(),
                  QString::fromUtf8(dark));
    }
}

TEST(AppearanceSwitch, slidesThePillToTheChosenSegmentIn0_28Seconds)
{
    // Stands before the switch so that it is destroyed after it.
    testing::VirtualAnimationClock clock;
    AppearanceSwitch control(AppearanceChoice::system);
    std::vector<AppearanceChoice> chosen;
    control.setOnChoose([&chosen](AppearanceChoice choice) { chosen.push_back(choice); });
    control.show();
    EXPECT_EQ(control.pillX(), 3);

    control.segment(AppearanceChoice::dark).click();
    EXPECT_EQ(chosen, std::vector{AppearanceChoice::dark});
    EXPECT_TRUE(control.segment(AppearanceChoice::dark).isChecked());
    EXPECT_FALSE(control.segment(AppearanceChoice::system).isChecked());
    clock.advance(0);
    // 140 + 140 makes the 280 ms of the slide. Halfway, the pill need only be strictly between 3
    // and 63, which leaves the easing curve free to change.
    clock.advance(140);
    EXPECT_GT(control.pillX(), 3);
    EXPECT_LT(control.pillX(), 63);
    clock.advance(140);
    EXPECT_EQ(control.pillX(), 63);

    // The chosen segment again: the same value, nothing moves or unchecks.
    control.segment(AppearanceChoice::dark).click();
    EXPECT_EQ(chosen.back(), AppearanceChoice::dark);
    EXPECT_TRUE(control.segment(AppearanceChoice::dark).isChecked());
    EXPECT_EQ(control.pillX(), 63);

    // No clock step follows the click below: with reduced motion the pill has to be at 3 + 30 = 33
    // at once.
    const testing::ScopedReduceMotion reduced(true);
    control.segment(AppearanceChoice::light).click();
    EXPECT_EQ(control.pillX(), 33);
}

class AppearanceSwitchLook : public ::testing::TestWithParam<Appearance> {};

TEST_P(AppearanceSwitchLook, raisesTheChosenGlyphOnAPillOverTheTintedTrack)
{
    const Appearance appearance = GetParam();
    AppearanceSwitch control(AppearanceChoice::light);
    const QImage image = testing::render(control, control.size(), appearance);
    const QColor paper = Palette::paper.resolve(appearance);
    const QColor track = over(Palette::rule.resolve(appearance), 0.55, paper);
    // Left part of each segment, clear of its glyph: the pill under the chosen one only.
    EXPECT_TRUE(near(image.pixelColor(33 + 5, 14), Palette::surface.resolve(appearance)));
    EXPECT_TRUE(near(image.pixelColor(3 + 5, 14), track));
    EXPECT_TRUE(near(image.pixelColor(63 + 5, 14), track));
    // Counts the pixels near a colour in one segment, 30 wide by 22 high (y from 3 to 24).
    const auto count = [&image](int left, const QColor& colour) {
        int found = 0;
        for (int y = 3; y < 25; ++y)
            for (int x = left; x < left + 30; ++x)
                found += testing::nearColour(image.pixelColor(x, y), colour, 20) ? 1 : 0;
        return found;
    };
    // Ink belongs to the chosen glyph alone: plenty of it from x 33, none at all from x 3.
    EXPECT_GT(count(33, Palette::ink.resolve(appearance)), 15);
    EXPECT_EQ(count(3, Palette::ink.resolve(appearance)), 0);
    EXPECT_GT(count(63, Palette::graphite.resolve(appearance)), 1);
}

INSTANTIATE_TEST_SUITE_P(Appearances, AppearanceSwitchLook,
                         ::testing::Values(Appearance::light, Appearance::dark));

} // namespace
} // namespace tallisk
