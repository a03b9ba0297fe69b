#include "SettingsScreen/IntroductionSection.h"

#include "Strings/Language.h"
#include "Strings/Onboarding.h"
#include "Theme/QtText.h"
#include "Theme/WrappedText.h"

#include <QPushButton>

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
    EXPECT_EQ(section.button().text(), toQString(Strings::Onboarding::showAgain()));
    EXPECT_GT(section.note().lineCount(300), 1);
    EXPECT_EQ(section.note().heightForWidth(300) > section.note().heightForWidth(900), true);
}

} // namespace
} // namespace tallisk
