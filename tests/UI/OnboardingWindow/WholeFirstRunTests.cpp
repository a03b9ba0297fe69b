#include "Window/RootView.h"

#include "Controls/ChoiceChip.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "OnboardingWindow/AppStep.h"
#include "OnboardingWindow/CompetitorsStep.h"
#include "OnboardingWindow/CountriesStep.h"
#include "OnboardingWindow/KeywordsStep.h"
#include "OnboardingWindow/MeasureStep.h"
#include "OnboardingWindow/OnboardingFooter.h"
#include "OnboardingWindow/OnboardingView.h"
#include "OnboardingWindow/StepPages.h"
#include "OnboardingWindow/WelcomeStep.h"
#include "Pages/DayPageStack.h"
#include "Pages/PageSwitch.h"
#include "OverviewScreen/OverviewPage.h"
#include "Platform/FilePreferences.h"
#include "UI/OnboardingWindow/FirstRunWindow.h"
#include "UI/OnboardingWindow/StepPageViews.h"

#include "Support/StepsRig.h"
#include "Support/StoreAnswers.h"
#include "Support/TemporaryFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSplitter>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace tallisk {
namespace {

using testing::chipWithID;
using testing::FirstRunWindow;
using testing::pressKey;
using testing::typeInto;

SearchResult rankedPage(const std::vector<std::string>& ids)
{
    return SearchResult::page(testing::pageOf(ids), std::nullopt, std::nullopt);
}

// From the welcome step to the day page, as a person goes through it: the user's app found by
// name and marked, the countries kept, a suggested keyword ticked beside the listing's, one
// competitor found ahead and one more searched by hand, then the first measurement, run here over
// the loopback store, lands on the day page of the app in the main window. The two search fields
// search on Return and on the keypad's Enter alike.
struct SearchKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const SearchKey& key, std::ostream* os)
{
    *os << key.name;
}

class WholeFirstRun : public ::testing::TestWithParam<SearchKey> {};

TEST_P(WholeFirstRun, goesFromTheWelcomeStepToTheDayPageOverALoopbackStore)
{
    const SearchKey search = GetParam();
    FirstRunWindow rig;
    // The user's app and two others on the loopback App Store.
    rig.parts->server.on("GET", std::string(kAppStoreSearchHost),
                         testing::nativeSearchTarget("Puddle"),
                         testing::LoopbackServer::Answer::text(
                             testing::nativeSearchAnswer("Puddle", {"111111", "333333"})));
    rig.parts->server.on(
        "GET", std::string(kAppStoreSearchHost), testing::nativeSearchTarget("Stormy"),
        testing::LoopbackServer::Answer::text(testing::nativeSearchAnswer("Stormy", {"222222"})));
    rig.parts->server.on("GET", std::string(kAppStoreSearchHost),
                         testing::nativeSearchTarget("rain%20radar"),
                         testing::LoopbackServer::Answer::text(
                             testing::nativeSearchAnswer("rain radar", {"201", "111111"})));
    rig.answerLookup("111111", "Puddle: Rain Radar");
    rig.answerLookup("201", "Cloudy");
    rig.answerLookup("222222", "Stormy");
    rig.store->suggest("rain radar", {"rain radar live"});
    // One app stands ahead of the user's on every keyword, when checked and when searched for
    // competitors.
    const auto ahead = rankedPage({"201", "111111"});
    for (const auto* keyword : {"puddle", "rain radar", "rain radar live"})
        rig.store->scripted.script(Store::appStore, keyword, "us", {ahead, ahead});

    ASSERT_TRUE(rig.runUntil([&] { return rig.onboarding() != nullptr; }));
    ASSERT_TRUE(rig.runUntil([&] { return rig.page<WelcomeStep>() != nullptr; }));
    EXPECT_FALSE(rig.window->split().isVisible());

    // The app: typed, searched, marked as mine.
    ASSERT_TRUE(rig.next(OnboardingStep::app));
    auto* app = rig.page<AppStep>();
    ASSERT_NE(app, nullptr);
    typeInto(app->field(), QStringLiteral("Puddle"));
    // Return in the field searches.
    pressKey(app->field(), search.key, search.modifiers);
    ASSERT_TRUE(rig.runUntil([&] { return !rig.flow().results(Store::appStore).empty(); }));
    EXPECT_EQ(rig.flow().query(), "Puddle");
    QWidget* found = nullptr;
    ASSERT_TRUE(rig.runUntil([&] {
        found = app->column(Store::appStore)->findChild<QWidget*>(QStringLiteral("ios:111111"));
        return found != nullptr;
    }));
    auto* mine = testing::childOf<ChoiceChip>(*found);
    ASSERT_NE(mine, nullptr);
    mine->click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.flow().mine().count(Store::appStore) == 1; }));

    // The countries: the computer's own is proposed and kept.
    ASSERT_TRUE(rig.next(OnboardingStep::countries));
    ASSERT_TRUE(rig.runUntil([&] { return rig.page<CountriesStep>() != nullptr; }));
    EXPECT_EQ(rig.flow().countries(), std::vector<std::string>{"us"});

    // The keywords: the listing's two, one of the store's suggestions ticked on top.
    ASSERT_TRUE(rig.next(OnboardingStep::keywords));
    auto* keywords = rig.page<KeywordsStep>();
    ASSERT_NE(keywords, nullptr);
    ChoiceChip* live = nullptr;
    ASSERT_TRUE(rig.runUntil([&] {
        live = keywords->chip("rain radar live");
        return live != nullptr && rig.flow().checks().count("rain radar") == 1;
    }));
    live->click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.flow().ticked().size() == 3; }));

    // The competitors: the app ahead on "rain radar" comes chosen; one more is found by hand.
    ASSERT_TRUE(rig.next(OnboardingStep::competitors));
    auto* competitors = rig.page<CompetitorsStep>();
    ASSERT_NE(competitors, nullptr);
    ASSERT_TRUE(rig.runUntil([&] { return !rig.flow().discovering() && rig.flow().asked() > 0; }));
    ASSERT_EQ(rig.flow().competitors().size(), 1U);
    EXPECT_EQ(rig.flow().competitors()[0].storeID, "201");
    typeInto(competitors->rivalField(), QStringLiteral("Stormy"));
    // Return in the field searches by hand, and the step stays with the name typed.
    pressKey(competitors->rivalField(), search.key, search.modifiers);
    EXPECT_EQ(rig.onboarding()->shownStep(), OnboardingStep::competitors);
    EXPECT_EQ(competitors->rivalField().text(), QStringLiteral("Stormy"));
    ChoiceChip* rival = nullptr;
    ASSERT_TRUE(rig.runUntil([&] {
        rival = chipWithID(competitors->rivalChips(Store::appStore), "ios:222222");
        return rival != nullptr;
    }));
    rival->click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.flow().competitors().size() == 2; }));

    // The measure step: the first measurement runs here, searching the loopback store, and
    // lands on the day page once its first result has shown a while.
    ASSERT_TRUE(rig.next(OnboardingStep::measure));
    auto* measure = rig.page<MeasureStep>();
    ASSERT_NE(measure, nullptr);
    rig.onboarding()->footer().primaryButton().click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.flow().presentingMeasurement(); }));
    // The job runs on a worker in real time while the watch reads its progress on the virtual
    // clock: the clock moves on until the watch lands, however long a busy machine takes.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (rig.flow().isShown() && std::chrono::steady_clock::now() < patience)
        rig.pass(OnboardingModel::watchPause);
    ASSERT_FALSE(rig.flow().isShown());

    // The main window is back, on the day page of the app, which shows what was measured.
    ASSERT_TRUE(rig.runUntil([&] { return rig.window->onboarding() == nullptr; }));
    EXPECT_TRUE(rig.window->split().isVisible());
    ASSERT_TRUE(rig.model->page());
    EXPECT_TRUE(std::holds_alternative<Page::Today>(rig.model->page()->value));
    EXPECT_TRUE(rig.runUntil([&] {
        auto* pages = testing::childOf<PageSwitch>(rig.window->pageColumn());
        auto* day = pages && pages->dayStack()
                        ? dynamic_cast<OverviewPage*>(pages->dayStack()->dayPage())
                        : nullptr;
        return day != nullptr && day->screen() != nullptr;
    }));

    // What the first run wrote: the user's app and the two competitors, and the measurement's
    // reading of "rain radar" from the loopback store.
    std::vector<std::string> apps;
    std::map<std::int64_t, std::string> storeIDs;
    for (const auto& tracked : rig.db().apps()) {
        apps.push_back(tracked.storeID + (tracked.isMine ? " mine" : ""));
        storeIDs[*tracked.id] = tracked.storeID;
    }
    EXPECT_EQ(apps, (std::vector<std::string>{"111111 mine", "201", "222222"}));
    std::set<std::string> ranks;
    for (const auto& observation : rig.db().observations(rig.today())) {
        if (const auto* measured = observation.status.as<ObservationStatus::Measured>())
            ranks.insert(storeIDs[observation.appID] + " " + std::to_string(measured->rank));
    }
    EXPECT_EQ(ranks, (std::set<std::string>{"111111 2", "201 1"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, WholeFirstRun,
                         ::testing::Values(SearchKey{"return", Qt::Key_Return, Qt::NoModifier},
                                           SearchKey{"keypadEnter", Qt::Key_Enter,
                                                     Qt::KeypadModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
