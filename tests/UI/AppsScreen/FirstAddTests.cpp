/*
 * Runs one search and one add through the whole window, with a loopback server giving the store's
 * answers. The test puts onboarding off, waits for the apps page, submits a term, clicks the first
 * add button and checks that the notice shows up on the same screen.
 */
#include "AppsViews/AppSearchResults.h"
#include "AppsScreen/AppsPage.h"
#include "AppsScreen/AppsScreen.h"
#include "Controls/CharterField.h"
#include "Controls/OutlineButton.h"
#include "Strings/Apps.h"
#include "Strings/Language.h"
#include "Strings/Notice.h"
#include "Theme/QtText.h"
#include "UI/OnboardingWindow/FirstRunWindow.h"
#include "UI/OnboardingWindow/StepPageViews.h"

#include "Support/StoreAnswers.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// The apps page in the program's whole window, as a new user meets it after putting the first
// run off: the first found app added answers on the page, like every later one.
TEST(AppsPageInTheWindow, answersTheFirstAddOfAFoundApp)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::FirstRunWindow rig(QSize(1366, 768));
    // The search answer lists the two ids; the names come from the lookups answered below.
    rig.parts->server.on("GET", std::string(kAppStoreSearchHost),
                         testing::nativeSearchTarget("Puddle"),
                         testing::LoopbackServer::Answer::text(
                             testing::nativeSearchAnswer("Puddle", {"111111", "222222"})));
    rig.answerLookup("111111", "Puddle: Rain Radar");
    rig.answerLookup("222222", "Stormy");
    ASSERT_TRUE(rig.runUntil([&] { return rig.onboarding() != nullptr; }));
    rig.flow().setUpLater();
    ASSERT_TRUE(rig.runUntil([&] { return rig.window->onboarding() == nullptr; }));
    rig.model->setPage(Page::apps());
    // Looked up again on each call, because the page exists only once the window has switched to
    // it; null until then.
    const auto screen = [&]() -> AppsScreen* {
        auto* page = testing::childOf<AppsPage>(rig.window->pageColumn());
        return page ? &page->screen() : nullptr;
    };
    ASSERT_TRUE(rig.runUntil([&] { return screen() != nullptr; }));
    screen()->findField().setText(QStringLiteral("Puddle"));
    screen()->submit();
    // Matches on the translated label, so other outline buttons in the results are left out. The
    // list is empty while there are no results, which lets runUntil keep polling.
    const auto addButtons = [&] {
        QList<OutlineButton*> found;
        auto* results = screen() ? testing::childOf<AppSearchResults>(*screen()) : nullptr;
        if (results == nullptr) return found;
        for (auto* button : testing::childrenOf<OutlineButton>(*results))
            if (button->text() == toQString(Strings::Apps::add())) found.append(button);
        return found;
    };
    ASSERT_TRUE(rig.runUntil([&] { return addButtons().size() >= 2; }));
    // Kept to compare addresses after the add: a rebuilt screen would be a different object.
    const AppsScreen* before = screen();
    addButtons().front()->click();
    ASSERT_TRUE(rig.runUntil([&] {
        return screen() != nullptr &&
               testing::shows(*screen(), Strings::Notice::added("Puddle: Rain Radar"));
    }));
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(rig.model->allApps().size(), 1u);
    // The next app can be added at once.
    ASSERT_FALSE(addButtons().isEmpty());
    EXPECT_TRUE(addButtons().front()->isEnabled());
}

} // namespace
} // namespace tallisk
