#include "TheirKeywordsSheet/TheirKeywordsSheet.h"

#include "Navigation/Product.h"
#include "PageModels/TheirKeywordsModel.h"
#include "Records/FoundCompetitor.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/StoreHosts.h"
#include "Strings/Language.h"
#include "Strings/TheirKeywords.h"
#include "TheirKeywordsSheet/TheirKeywordsPanel.h"
#include "Theme/QtText.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Model/Support/ModelDataFolder.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"
#include "UI/Support/Render.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Answer = testing::LoopbackServer::Answer;

const std::string kSleepRival = "3001";

// Search hints in the store's property-list shape: the same `count` completions for any prefix.
std::string sleepHints(int count)
{
    std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                        R"(<plist version="1.0"><dict><key>hints</key><array>)";
    for (int n = 1; n <= count; ++n) {
        plist += "<dict><key>priority</key><integer>" + std::to_string(n) +
                 "</integer><key>term</key><string>sleep sound " + std::to_string(n) +
                 "</string></dict>";
    }
    return plist + "</array></dict></plist>";
}

// The sheet of a rival named "Sleep Tracker: Smart Alarm" over a data folder and the store on
// 127.0.0.1: a phrase measured for another of the user's apps showed the rival last week.
TEST(TheirKeywordsSheet, searchesTheListingAfterMeasuredPhrasesThenSearchesNothingMoreThatDay)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    auto& db = world.db();
    const Day today = world.parts->core->today();
    const Market us = Market::appStore("us", "en");
    testing::RunScenario scenario(db);
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Dozy");
    scenario.track(own, scenario.phrase("sleep diary", us), today.adding(-20));
    const TrackedApp other = scenario.ownApp(Store::appStore, "101", "Dozy Kids");
    const auto measured = scenario.phrase("white noise", us);
    scenario.track(other, measured, today.adding(-20));
    db.saveSerp(today.adding(-2), *measured.id, {SearchEntry{kSleepRival, "Rival", {}}});
    // Every search lists the rival second, under the term it was asked for.
    world.server.setGate([](const testing::LoopbackServer::Request& request) {
        std::optional<Answer> answer;
        const auto at = request.target.find("term=");
        if (request.path != testing::kNativeSearchPath || at == std::string::npos) return answer;
        std::string term = request.target.substr(at + 5);
        term = term.substr(0, term.find('&'));
        for (std::size_t space = term.find("%20"); space != std::string::npos;
             space = term.find("%20"))
            term.replace(space, 3, " ");
        answer = Answer::text(testing::nativeSearchAnswer(term, {"1", kSleepRival}));
        return answer;
    });
    world.server.on("GET", std::string(kAppStoreSearchHost),
                    "/WebObjects/MZSearchHints.woa/wa/hints", Answer::text(sleepHints(70)));

    auto& model = *world.model;
    model.setProducts(groupProducts({own}));
    model.setPage(Page::competitors());
    testing::settleModel();
    model.setTrackedMarkets({{*own.id, {{"us", us}}}});

    TheirKeywordsModels models;
    FoundCompetitor found;
    found.app = FoundApp{
        Store::appStore, kSleepRival, "Sleep Tracker: Smart Alarm", "Track your sleep & snore", {}};
    found.countries = {"us"};
    TheirKeywordsSheet sheet(model, models, TheirKeywords::targetOf(found));
    testing::settleModel();
    auto* panel = sheet.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->model().country(), "us");
    EXPECT_EQ(panel->actionText(), toQString(Strings::TheirKeywords::find()));

    QStringList shown;
    QObject::connect(&panel->model(), &TheirKeywordsModel::changed, panel,
                     [&] { shown.append(panel->actionText()); });
    panel->model().start();
    testing::settleModel();
    EXPECT_TRUE(shown.contains(QStringLiteral("Searching 1 of 60\u2026")))
        << shown.join(" | ").toStdString();

    std::vector<std::string> searched;
    for (const auto& request : world.server.requests()) {
        if (request.path == testing::kNativeSearchPath) searched.push_back(request.target);
    }
    ASSERT_GE(searched.size(), 10u)
        << ::testing::PrintToString(searched) << " " << panel->model().ending().value_or("");
    std::vector<std::string> expected;
    for (const auto* term : {"white%20noise", "sleep%20tracker", "smart%20alarm", "sleep",
                             "tracker", "smart", "alarm", "track", "snore", "sleep%20sound%201"})
        expected.push_back(testing::nativeSearchTarget(term));
    EXPECT_EQ(std::vector<std::string>(searched.begin(), searched.begin() + 10), expected);
    EXPECT_EQ(panel->actionText(), toQString(Strings::TheirKeywords::searchedToday()));
    EXPECT_EQ(panel->model().ending(), std::nullopt);

    // Pressed again the same day: nothing goes to the store.
    const auto requests = world.server.requests().size();
    panel->model().start();
    testing::settleModel();
    EXPECT_EQ(world.server.requests().size(), requests);
    EXPECT_EQ(panel->actionText(), toQString(Strings::TheirKeywords::searchedToday()));
    // The same competitor opens on the same model.
    EXPECT_EQ(models.model(TheirKeywords::targetOf(found), model), &panel->model());
}

struct ActionCase {
    const char* name;
    std::optional<int> daysAgo; // none: nothing stored
    bool finished;
    std::optional<TheirKeywords::Progress> running;
    std::string expected;
};

class TheirKeywordsAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(TheirKeywordsAction, offersWhatTheStoredRunAndTheSearchAllow)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto& c = GetParam();
    const Day today = Day::of(std::chrono::system_clock::now(), Calendar::utc());
    std::optional<TheirKeywords::Result> result;
    if (c.daysAgo) result = TheirKeywords::Result{today.adding(-*c.daysAgo), 12, c.finished, {}};
    auto model = TheirKeywordsModel::preview(
        {Store::appStore, kSleepRival, "Sleep Tracker", std::nullopt, "us"},
        {1, Store::appStore, "100", "Dozy", true, std::nullopt},
        {{"us", Market::appStore("us", "en")}}, result, c.running);
    const TheirKeywordsPanel panel(*model, nullptr, {});
    EXPECT_EQ(panel.actionText(), toQString(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TheirKeywordsAction,
    ::testing::Values(
        ActionCase{"nothingStored", std::nullopt, false, std::nullopt, "Find Their Keywords"},
        ActionCase{"stoppedToday", 0, false, std::nullopt, "Continue"},
        ActionCase{"finishedToday", 0, true, std::nullopt, "Searched Today"},
        ActionCase{"finishedYesterday", 1, true, std::nullopt, "Search Again"},
        ActionCase{"reading", 0, false, TheirKeywords::Progress{}, "Reading their words\u2026"},
        ActionCase{"lastSearch", 0, false,
                   TheirKeywords::Progress{TheirKeywords::Phase::searching, 60, 60},
                   "Searching 60 of 60\u2026"},
        ActionCase{"estimating", 0, false,
                   TheirKeywords::Progress{TheirKeywords::Phase::estimating, 3, 12},
                   "Popularity 4 of 12\u2026"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TheirKeywordsModel, putsTheBigMarketsFirstThenTheOthersAlphabetically)
{
    EXPECT_EQ(TheirKeywordsModel::order({"mx", "us", "zz", "aa"}),
              (std::vector<std::string>{"us", "mx", "aa", "zz"}));
    // A target's country outside the app's markets opens on the first of the order.
    const auto model = TheirKeywordsModel::preview(
        {Store::appStore, kSleepRival, "Sleep Tracker", std::nullopt, "fr"},
        {1, Store::appStore, "100", "Dozy", true, std::nullopt},
        {{"de", Market::appStore("de", "de")}, {"us", Market::appStore("us", "en")}}, std::nullopt,
        std::nullopt);
    EXPECT_EQ(model->country(), "us");
}

} // namespace
} // namespace tallisk
