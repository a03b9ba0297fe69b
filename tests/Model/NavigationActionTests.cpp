#include "AppModel/AppModel.h"
#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Model/Support/ActionModelRig.h"

#include "Support/RunKit.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::ActionModelRig;

TrackedApp actionNavApp(std::int64_t id, Store store, std::string name, bool isMine)
{
    return TrackedApp{id,     store,       "nav-" + std::to_string(id), std::move(name),
                      isMine, std::nullopt};
}

// Own products A (App Store 1), B (App Store 2), C (Google Play 3, no App Store app) and a rival
// (App Store 4), in that order.
std::vector<Product> actionNavProducts()
{
    return groupProducts({actionNavApp(1, Store::appStore, "Alpha", true),
                          actionNavApp(2, Store::appStore, "Beta", true),
                          actionNavApp(3, Store::googlePlay, "Gamma", true),
                          actionNavApp(4, Store::appStore, "Rival", false)});
}

// The rig's model holding the products; moving between pages needs no data.
std::unique_ptr<ActionModelRig> actionNavRig()
{
    auto rig = std::make_unique<ActionModelRig>(ActionModelRig::Options{false, false});
    rig->model->setProducts(actionNavProducts());
    return rig;
}

struct ShowAppCase {
    const char* name;
    std::string from;
    int offset;
    std::string to;
};

class ShowAppOnAListPage : public ::testing::TestWithParam<ShowAppCase> {};

TEST_P(ShowAppOnAListPage, changesOnlyTheProductAndWrapsAround)
{
    auto rig = actionNavRig();
    rig->model->setPage(Page::keywordTable());
    rig->model->setLastProductID(GetParam().from);

    rig->model->showApp(GetParam().offset);

    EXPECT_EQ(rig->model->lastProductID(), GetParam().to);
    EXPECT_EQ(rig->model->page(), Page::keywordTable());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowAppOnAListPage,
    ::testing::Values(ShowAppCase{"next", "mine|Alpha", 1, "mine|Beta"},
                      ShowAppCase{"previous", "mine|Beta", -1, "mine|Alpha"},
                      ShowAppCase{"nextWrapsToTheFirst", "mine|Gamma", 1, "mine|Alpha"},
                      ShowAppCase{"previousWrapsToTheLast", "mine|Alpha", -1, "mine|Gamma"},
                      ShowAppCase{"twoAhead", "mine|Beta", 2, "mine|Alpha"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowApp, fromARivalsDayPageGoesToTheLastOrFirstOwnProduct)
{
    auto rig = actionNavRig();
    rig->model->setPage(Page::today("watched|Rival"));
    rig->model->showApp(-1);
    EXPECT_EQ(rig->model->page(), Page::today("mine|Gamma"));

    rig->model->setPage(Page::today("watched|Rival"));
    rig->model->showApp(1);
    EXPECT_EQ(rig->model->page(), Page::today("mine|Alpha"));
}

TEST(ShowApp, toAProductMissingFromTheStoreSwitchesToItsFirstStore)
{
    auto rig = actionNavRig();
    rig->model->setPage(Page::competitors());
    rig->model->setLastProductID("mine|Beta");

    rig->model->showApp(1);

    EXPECT_EQ(rig->model->lastProductID(), "mine|Gamma");
    EXPECT_EQ(rig->model->store(), Store::googlePlay);
    EXPECT_EQ(rig->model->page(), Page::competitors());
}

TEST(ShowApp, isRefusedWithASingleOwnProductOrAnOpenSheet)
{
    auto rig = std::make_unique<ActionModelRig>(ActionModelRig::Options{false, false});
    rig->model->setProducts(groupProducts({actionNavApp(1, Store::appStore, "Alpha", true),
                                           actionNavApp(4, Store::appStore, "Rival", false)}));
    rig->model->setPage(Page::today("mine|Alpha"));
    EXPECT_FALSE(rig->model->canShowOtherApps());
    rig->model->showApp(1);
    EXPECT_EQ(rig->model->page(), Page::today("mine|Alpha"));

    auto full = actionNavRig();
    full->model->setPage(Page::today("mine|Alpha"));
    EXPECT_TRUE(full->model->canShowOtherApps());
    full->model->setLocalWords(std::make_shared<testing::FakeLocalWords>(std::nullopt));
    EXPECT_FALSE(full->model->canShowOtherApps());
    full->model->setLocalWords(nullptr);
    full->model->setOffersMove(true);
    full->model->showApp(1);
    EXPECT_EQ(full->model->page(), Page::today("mine|Alpha"));
}

TEST(SelectProduct, opensTheDayPageOrTheLaunchPlanOfAProductNotOut)
{
    auto rig = actionNavRig();

    rig->model->selectProduct("mine|Gone");
    EXPECT_EQ(rig->model->lastProductID(), "mine|Gone");
    EXPECT_EQ(rig->model->page(), Page::today("mine|Gone"));
    EXPECT_EQ(rig->model->currentProduct(), std::nullopt);

    rig->model->setUnreleased({2});
    rig->model->selectProduct("mine|Beta");
    EXPECT_EQ(rig->model->page(), Page::launchPlan());
    EXPECT_EQ(rig->model->store(), Store::appStore);

    // A product with no app on the shown store takes a store it has.
    rig->model->selectProduct("mine|Gamma");
    EXPECT_EQ(rig->model->store(), Store::googlePlay);
    EXPECT_EQ(rig->model->page(), Page::today("mine|Gamma"));
}

TEST(OpenKeyword, goesBackToWhereItWasOpenedFrom)
{
    auto rig = actionNavRig();
    rig->model->setPage(Page::today("mine|Alpha"));
    rig->model->openKeyword(std::int64_t{7});
    EXPECT_EQ(rig->model->page(), Page::keyword(1, 7));
    rig->model->backToToday();
    EXPECT_EQ(rig->model->page(), Page::today("mine|Alpha"));

    rig->model->openNameWatch("other-app");
    EXPECT_EQ(rig->model->page(), Page::nameWatch(1, "other-app"));
    rig->model->openKeyword(std::int64_t{7});
    rig->model->backToToday();
    EXPECT_EQ(rig->model->page(), Page::nameWatch(1, "other-app"));
    rig->model->backToToday();
    EXPECT_EQ(rig->model->page(), Page::today("mine|Alpha"));

    // A keyword opened from a market page goes back where the market was opened from.
    rig->model->openCountry("fr");
    EXPECT_EQ(rig->model->page(), Page::market(1, "fr"));
    rig->model->openKeyword(std::int64_t{8});
    rig->model->backToToday();
    EXPECT_EQ(rig->model->page(), Page::today("mine|Alpha"));
}

// Reopening the same detail page must not show what the last visit read while it loads again:
// each opener drops its own page's read model, and only that one.
TEST(OpenDetailPage, dropsOnlyTheReadModelOfThePageItOpens)
{
    auto rig = actionNavRig();
    auto& model = *rig->model;
    const auto alpha = actionNavApp(1, Store::appStore, "Alpha", true);
    KeywordDetailModel keyword;
    keyword.app = alpha;
    keyword.phrase.id = 7;
    MarketModel market;
    market.app = alpha;
    market.country = "fr";
    NameWatchDetail watch;
    watch.app = alpha;
    watch.storeID = "other-app";
    const auto placeReads = [&] {
        model.setKeywordRead(keyword);
        model.setMarketRead(market);
        model.setNameWatchRead(watch);
    };
    model.setPage(Page::today("mine|Alpha"));

    placeReads();
    model.openKeyword(std::int64_t{7});
    EXPECT_FALSE(model.keywordRead().has_value());
    EXPECT_TRUE(model.marketRead().has_value() && model.nameWatchRead().has_value());

    placeReads();
    model.openCountry("fr");
    EXPECT_FALSE(model.marketRead().has_value());
    EXPECT_TRUE(model.keywordRead().has_value() && model.nameWatchRead().has_value());

    placeReads();
    model.openNameWatch("other-app");
    EXPECT_FALSE(model.nameWatchRead().has_value());
    EXPECT_TRUE(model.keywordRead().has_value() && model.marketRead().has_value());

    // Without an app on screen nothing opens, and nothing is dropped.
    model.setPage(Page::settings());
    model.setProducts({});
    placeReads();
    model.openKeyword(std::int64_t{7});
    model.openCountry("fr");
    model.openNameWatch("other-app");
    EXPECT_TRUE(model.keywordRead() && model.marketRead() && model.nameWatchRead());
}

TEST(OpenKeyword, byTextOpensOnlyTheExactlyTrackedPhrase)
{
    ActionModelRig rig({true, false});
    testing::RunScenario scenario(rig.db());
    const auto app = scenario.ownApp(Store::appStore, "101", "Alpha");
    const auto phrase = scenario.phrase("Habit Tracker", Market::appStore("fr", "fr"));
    scenario.track(app, phrase, Day{2026, 3, 2});
    rig.model->setProducts(groupProducts({app}));
    rig.model->setPage(Page::today(rig.model->products().front().id));

    QCoro::waitFor(rig.model->openKeyword(std::string("habit tracker"), std::string("fr")));
    EXPECT_EQ(rig.model->page(), Page::today(rig.model->products().front().id));
    QCoro::waitFor(rig.model->openKeyword(std::string("Habit Tracker"), std::string("us")));
    EXPECT_EQ(rig.model->page(), Page::today(rig.model->products().front().id));

    QCoro::waitFor(rig.model->openKeyword(std::string("Habit Tracker"), std::string("fr")));
    EXPECT_EQ(rig.model->page(), Page::keyword(*app.id, *phrase.id));
}

TEST(Steps, ofAnAppAreTheOpenStepsOfEveryAppOfItsProduct)
{
    ActionModelRig rig({.withRuntime = false});
    const auto iphone = actionNavApp(1, Store::appStore, "Tide", true);
    const auto play = actionNavApp(2, Store::googlePlay, "Tide", true);
    const auto other = actionNavApp(3, Store::appStore, "Other", true);
    rig.model->setProducts(groupProducts({iphone, play, other}));
    rig.model->setLastProductID("mine|Tide");
    NextStepsReport report;
    report.day = Day{2026, 6, 10};
    for (const auto& app : {iphone, play, other})
        report.steps.emplace_back("competitorWord|" + std::to_string(*app.id),
                                  NextStep::Kind::competitorWord, app, "tide",
                                  std::vector<std::string>{"us"});
    rig.model->nextSteps().install(report);

    std::vector<std::string> ids;
    for (const auto& step : rig.model->steps(iphone))
        ids.push_back(step.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"competitorWord|1", "competitorWord|2"}));
    rig.model->nextSteps().dismiss(report.steps[1]);
    EXPECT_EQ(rig.model->steps(iphone).size(), 1U);
    EXPECT_TRUE(rig.model->steps(actionNavApp(9, Store::appStore, "Gone", true)).empty());
}

} // namespace
} // namespace tallisk
