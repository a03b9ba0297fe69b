/*
 * Checks the settings section that offers to show the introduction again: its button calls the
 * given function once per press, its note wraps when narrow, and its outline is drawn in palette
 * colours. Texts are compared with the string functions under a fixed language, and colours by
 * sampling a render.
 */
#include "SettingsScreen/IntroductionSection.h"

#include "Strings/Language.h"
#include "Strings/Onboarding.h"
#include "Theme/QtText.h"
#include "Theme/WrappedText.h"

#include "Controls/OutlineButton.h"
#include "Theme/Palette.h"

#include "UI/Support/Render.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(IntroductionSection, eachPressAsksOnceAndTheNoteWrapsInANarrowWindow)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    int shown = 0;
    IntroductionSection section([&shown] { ++shown; });
    EXPECT_EQ(section.button().text(), toQString(Strings::Onboarding::showAgain()));
    EXPECT_EQ(section.button().toolTip(), toQString(Strings::Onboarding::settingsNote()));
    section.button().click();
    section.button().click();
    EXPECT_EQ(shown, 2);
    // Pressing leaves the label as it was, so the button can be used again.
    EXPECT_EQ(section.button().text(), toQString(Strings::Onboarding::showAgain()));
    EXPECT_GT(section.note().lineCount(300), 1);
    EXPECT_EQ(section.note().heightForWidth(300) > section.note().heightForWidth(900), true);
}

// The button is the application's outlined one: its surface inside a rule, like the window's other
// secondary actions, in either appearance.
TEST(IntroductionSection, showsTheOutlinedButton)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        IntroductionSection section({});
        const QImage image = testing::render(section, QSize(500, 200), appearance);
        // Maps the button into the section's coordinates, which are also the picture's. This comes
        // after the render, once the section has its size.
        const QRect button(section.button().mapTo(&section, QPoint()), section.button().size());
        ASSERT_FALSE(button.isEmpty());
        const int middle = button.center().y();
        EXPECT_TRUE(testing::near(image.pixelColor(button.left() + 3, middle),
                                  Palette::surface.resolve(appearance), 3));
        // The leftmost column is the rule itself. Its tolerance of 40 allows for a softened edge,
        // against 3 for the flat surface.
        EXPECT_TRUE(testing::near(image.pixelColor(button.left(), middle),
                                  Palette::rule.resolve(appearance), 40));
    }
}

} // namespace
} // namespace tallisk
