/*
 * Follows or dismisses an app that came up on the name of the user's own app, with a loopback
 * server in place of the store. The world's set-up seeds one app with one search, builds a detail
 * by hand and opens its page, which starts a load of its own. Tests pass the hand-made detail or
 * wait for the one the page loads. The actions finish after the call returns, so the tests run the
 * world until a notice appears before they read the outcome.
 */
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
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/ShownDay.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "StoreAccess/StoreHosts.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"

#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

using testing::LoopbackModelWorld;
using NameWatchAnswer = testing::LoopbackServer::Answer;

const Day kNameWatchDay{2026, 3, 9};

// The user's app with a competitor that came up on its name, its page on screen.
struct NameWatchWorld : LoopbackModelWorld {
    TrackedApp own;
    NameWatchDetail detail;

    NameWatchWorld()
    {
        testing::RunScenario scenario(db());
        own = scenario.ownApp(Store::appStore, "100000", "Habits");
        scenario.track(own, scenario.phrase("habits", Market::appStore("us", "en")), kNameWatchDay);
        model->setProducts(groupProducts({own}));
        detail.app = own;
        // The same id must stand in the detail, the alert and the page: the actions ignore a
        // detail whose id differs from the page's.
        detail.storeID = "200000";
        detail.alert = Alert{
            std::nullopt, kNameWatchDay, AlertKind::anotherAppOnName, "200000", "New.", {}, false};
        model->setPage(Page::nameWatch(*own.id, "200000"));
        // Where dismissing goes back to.
        model->setKeywordReturn(Page::competitors());
    }
};

// Measuring stopped four days ago: the pages show that day, and the name watch still tells its
// searches by the day they were made, against today.
TEST(NameWatchActionsModel, readsTheSearchesAgainstTodayWhenMeasuringStopped)
{
    NameWatchWorld world;
    const Day today = kNameWatchDay.adding(4);
    // Shown day 9 March, today 13 March: two different days, so the detail shows which of them it
    // took.
    world.model->setShownDay(ShownDay{kNameWatchDay, today});
    QCoro::waitFor(world.model->load());
    // The page set in the world's set-up may still be loading: the later load can land after this
    // one.
    world.runUntil([&] { return world.model->nameWatch().has_value(); });
    const auto detail = world.model->nameWatch();
    ASSERT_TRUE(detail.has_value());
    EXPECT_EQ(detail->today, today);
}

TEST(NameWatchActionsModel, followsTheOtherAppOnTheUsersStoreInTheUSWithoutCountries)
{
    NameWatchWorld world;
    // The name Newcomer in the notice can only come from this answer, as the seeded detail does
    // not hold it.
    world.server.on("GET", std::string(StoreHosts::kITunesLookup),
                    testing::modelLookupTarget("200000", "us"),
                    NameWatchAnswer::text(testing::modelLookupAnswer(
                        {testing::modelLookupRecord("200000", "Newcomer")})));
    auto& model = *world.model;

    model.followNameWatch(world.detail);
    // The id is marked before the call returns, which is how the second press is turned away. It
    // stands bare here, while followedNow puts the store before it: "ios:200000".
    EXPECT_EQ(model.followState(Store::appStore).adding, (std::set<std::string>{"200000"}));
    // A second press while the first is under way adds nothing.
    model.followNameWatch(world.detail);
    world.runUntil([&] { return model.notice().has_value(); });
    EXPECT_EQ(model.followedNow(), (std::set<std::string>{"ios:200000"}));
    // One search, because the set-up tracks the single phrase "habits".
    EXPECT_EQ(model.notice(), "Newcomer followed: measured in 1 of your searches from today.");
    // A second press that got through would have asked the store again.
    EXPECT_EQ(world.server.requests().size(), 1u);
}

TEST(NameWatchActionsModel, dismissingHidesTheAlertAndGoesBack)
{
    NameWatchWorld world;
    auto& model = *world.model;

    model.dismissNameWatch(world.detail);
    world.runUntil([&] { return model.notice().has_value(); });
    EXPECT_EQ(model.notice(), "Hidden from To Watch.");
    EXPECT_EQ(model.page(), Page::competitors());
    // The dismissal is stored in the database, beyond the change on screen.
    EXPECT_EQ(world.db().alertDismissals().size(), 1u);
}

TEST(NameWatchActionsModel, thePageButtonsActOnTheDetailThePageLoaded)
{
    NameWatchWorld world;
    auto& model = *world.model;
    // Before the page has read its detail the buttons do nothing.
    model.dismissNameWatch();
    // Without an argument both actions take the model's own detail, which is empty until the page
    // has loaded.
    model.followNameWatch();
    EXPECT_TRUE(model.followState(Store::appStore).adding.empty());

    world.runUntil([&] { return model.nameWatch().has_value(); });
    ASSERT_TRUE(model.nameWatch().has_value());
    EXPECT_EQ(model.nameWatch()->storeID, "200000");
    model.followNameWatch();
    // The loaded detail leads to the same mark as the hand-made one. The test ends here, without
    // waiting for the store's answer.
    EXPECT_EQ(model.followState(Store::appStore).adding, (std::set<std::string>{"200000"}));
}

TEST(NameWatchActionsModel, nothingHappensForAnotherPageOrADetailWithoutAlert)
{
    NameWatchWorld world;
    auto& model = *world.model;
    auto withoutAlert = world.detail;
    // Only the alert is taken out; the id still matches the page, so its absence alone must stop
    // the dismissal.
    withoutAlert.alert.reset();
    model.dismissNameWatch(withoutAlert);
    auto otherApp = world.detail;
    otherApp.storeID = "300000";
    model.dismissNameWatch(otherApp);
    model.followNameWatch(otherApp);
    // Gives queued work a turn, so that an action wrongly started could show before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.followsInFlight().empty());
    EXPECT_EQ(model.page(), Page::nameWatch(*world.own.id, "200000"));
    EXPECT_TRUE(world.db().alertDismissals().empty());
}

} // namespace
} // namespace tallisk
