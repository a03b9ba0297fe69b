/*
 * Removes apps and products through AppModel and checks what is left in the database and what the
 * model shows. removeApp() deletes one app and then refreshes; removeProduct() does so for each
 * app of the product that askToRemove() has put up for confirmation. Once a delete has succeeded,
 * the model leaves a page of the removed product and forgets the app's followed key; a failed
 * delete leaves both alone. The tests give the model its products and pages directly, and follow
 * its steps through the changed signal.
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
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Storage/Connection.h"
#include "Strings/Notice.h"

#include "Model/Support/ActionModelRig.h"

#include "Support/RunKit.h"

#include <qcoro/qcorotask.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using Prop = AppModel::Prop;
using testing::ActionModelRig;

// A fixed day, so that the tracking made below is the same whenever the tests run.
const Day kRemovalDay{2026, 3, 2};

// Two own products in the database: Notes on the App Store and Google Play, Timer on the App
// Store, and a rival linked to nothing; the model holds them as the refresh would.
struct RemovalWorld {
    // Declared before the scenario, which works on this rig's database.
    ActionModelRig rig{{true, false}};
    testing::RunScenario scenario{rig.db()};
    TrackedApp notesIOS = scenario.ownApp(Store::appStore, "201", "Notes");
    TrackedApp notesAndroid = scenario.ownApp(Store::googlePlay, "com.notes", "Notes");
    TrackedApp timer = scenario.ownApp(Store::appStore, "202", "Timer");
    TrackedApp rival = scenario.app(Store::appStore, "203", "Rival");

    RemovalWorld()
    {
        // The only tracking in this world. It lets the product test see that removing an app takes
        // its trackings along.
        scenario.track(notesIOS, scenario.phrase("notes", Market::appStore("us", "en")),
                       kRemovalDay);
        // Handing over the products spares a refresh, so refreshesAsked() counts only those that
        // the removals cause.
        rig.model->setProducts(groupProducts({notesIOS, notesAndroid, timer, rival}));
    }

    // Reads the database and not the model, so it tells what was really deleted.
    std::vector<std::int64_t> storedIDs()
    {
        std::vector<std::int64_t> ids;
        for (const auto& app : rig.db().apps())
            ids.push_back(*app.id);
        return ids;
    }
};

// Every page the model shows from now on, in order.
std::shared_ptr<std::vector<std::optional<Page>>> recordRemovalPages(AppModel& model)
{
    // Shared with the connected lambda, so the list lives as long as either side needs it. Unset
    // pages are recorded too, as the tests look for that step.
    auto pages = std::make_shared<std::vector<std::optional<Page>>>();
    QObject::connect(&model, &AppModel::changed, &model, [&model, pages](Prop prop) {
        if (prop == Prop::page) pages->push_back(model.page());
    });
    return pages;
}

TEST(AskToRemove, asksOnlyForOneOfTheUsersProducts)
{
    RemovalWorld world;
    auto& model = *world.rig.model;

    model.askToRemove("mine|Notes");
    ASSERT_TRUE(model.removalAsked().has_value());
    EXPECT_EQ(model.removalAsked()->id, "mine|Notes");

    // An id that can't be removed doesn't leave the earlier question standing: it clears the one
    // about Notes.
    model.askToRemove("watched|Rival");
    EXPECT_EQ(model.removalAsked(), std::nullopt);
    model.askToRemove("mine|Nothing");
    EXPECT_EQ(model.removalAsked(), std::nullopt);
}

TEST(RemoveProduct, deletesEachAppInOrderAndRefreshesAfterEach)
{
    RemovalWorld world;
    auto& model = *world.rig.model;
    model.askToRemove("mine|Notes");

    QCoro::waitFor(model.removeProduct(*model.removalAsked()));

    EXPECT_EQ(model.removalAsked(), std::nullopt);
    EXPECT_THAT(world.storedIDs(),
                ::testing::UnorderedElementsAre(*world.timer.id, *world.rival.id));
    EXPECT_TRUE(world.rig.db().trackings().empty());
    // Notes has two apps, so there are two deletes and two refreshes.
    EXPECT_EQ(model.refreshesAsked(), 2);
}

// Leaving a page unsets it; the refresh that follows then chooses the first page afresh, here
// the day page of the first own product left.
TEST(RemoveApp, leavesTheDayPageOfItsProductOnly)
{
    RemovalWorld world;
    auto& model = *world.rig.model;
    model.setPage(Page::today("mine|Timer"));
    const auto pages = recordRemovalPages(model);

    QCoro::waitFor(model.removeApp(world.notesAndroid));
    EXPECT_EQ(model.page(), Page::today("mine|Timer"));
    // The page was not even unset and set again: Android's removal concerns Notes, while Timer is
    // shown.
    EXPECT_THAT(*pages, ::testing::IsEmpty());

    QCoro::waitFor(model.removeApp(world.timer));
    EXPECT_THAT(*pages, ::testing::ElementsAre(std::nullopt, Page::today("mine|Notes")));
    EXPECT_EQ(model.page(), Page::today("mine|Notes"));
    EXPECT_EQ(model.refreshesAsked(), 2);
}

TEST(RemoveApp, leavesTheLaunchPlanOfItsProduct)
{
    RemovalWorld world;
    auto& model = *world.rig.model;
    // The launch plan page names no product, so the model has to tell from this id that the plan
    // is Timer's.
    model.setLastProductID("mine|Timer");
    model.setPage(Page::launchPlan());
    const auto pages = recordRemovalPages(model);

    QCoro::waitFor(model.removeApp(world.timer));

    EXPECT_THAT(*pages, ::testing::ElementsAre(std::nullopt, Page::today("mine|Notes")));
}

TEST(RemoveApp, forgetsItsFollowedKeyAndTellsObserversEvenWhenAbsent)
{
    RemovalWorld world;
    auto& model = *world.rig.model;
    // A followed key is made of the store and the store's id: Rival's is "ios:203", and "ios:999"
    // belongs to no app here. Timer's would be "ios:202", which is absent, yet its removal counts
    // as the second of the two notifications.
    model.setFollowedNow({"ios:203", "ios:999"});
    int told = 0;
    QObject::connect(&model, &AppModel::changed, &model, [&](Prop prop) {
        if (prop == Prop::followedNow) ++told;
    });

    QCoro::waitFor(model.removeApp(world.rival));
    QCoro::waitFor(model.removeApp(world.timer));

    EXPECT_EQ(model.followedNow(), (std::set<std::string>{"ios:999"}));
    EXPECT_EQ(told, 2);
}

TEST(RemoveApp, aFailedDeleteSaysSoAndChangesNothing)
{
    RemovalWorld world;
    auto& model = *world.rig.model;
    // The trigger makes SQLite itself refuse any delete from the app table, so the failure takes
    // the same path as a real database error.
    world.rig.db().write([](Connection& c) {
        c.execute("CREATE TRIGGER keep_app BEFORE DELETE ON app "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    });
    model.setPage(Page::today("mine|Timer"));
    model.setFollowedNow({"ios:202"});

    QCoro::waitFor(model.removeApp(world.timer));

    ASSERT_TRUE(model.failure().has_value());
    // rfind from position 0 tests for a beginning. With an empty reason removeFailed() gives just
    // the start of the sentence, and the size check below shows that a reason follows it.
    EXPECT_EQ(model.failure()->rfind(Strings::Notice::removeFailed("Timer", ""), 0), 0u)
        << *model.failure();
    EXPECT_GT(model.failure()->size(), Strings::Notice::removeFailed("Timer", "").size());
    EXPECT_EQ(model.page(), Page::today("mine|Timer"));
    EXPECT_EQ(model.followedNow(), (std::set<std::string>{"ios:202"}));
    EXPECT_EQ(world.storedIDs().size(), 4u);
}

TEST(RemoveApp, withoutRuntimeOrIdNothingHappens)
{
    ActionModelRig rig({false, false});
    QCoro::waitFor(rig.model->removeApp(TrackedApp{7, Store::appStore, "7", "Seven", true, {}}));
    EXPECT_EQ(rig.model->refreshesAsked(), 0);

    RemovalWorld world;
    // This world could delete, but the app has no id and so no row to remove; not even a refresh
    // is asked for.
    QCoro::waitFor(world.rig.model->removeApp(TrackedApp{}));
    EXPECT_EQ(world.rig.model->refreshesAsked(), 0);
    EXPECT_EQ(world.storedIDs().size(), 4u);
}

} // namespace
} // namespace tallisk
