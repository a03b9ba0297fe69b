/*
 * Follows competitors through AppModel against a loopback store server, with a database behind it
 * except where a test leaves that out. FollowWorld puts one own app with one tracked phrase on
 * screen and scripts the lookup answer for each store ID. A test then awaits follow, either for
 * one app or for a list, and checks the outcome through the messages to the user, the run counters
 * and the number of requests the server received. Those request counts show where a run stopped or
 * a lookup was spared.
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

#include "Records/Tracking.h"
#include "StoreAccess/StoreHosts.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::LoopbackModelWorld;
using testing::modelLookupAnswer;
using testing::modelLookupRecord;
using testing::modelLookupTarget;
using FollowAnswer = testing::LoopbackServer::Answer;
using FollowKind = AppModel::FollowResult::Kind;

const std::string kFollowLookupHost(StoreHosts::kITunesLookup);
const Day kFollowSince{2026, 1, 1};

// The user's App Store app, tracked on one phrase, on screen.
struct FollowWorld : LoopbackModelWorld {
    TrackedApp own;

    FollowWorld()
    {
        // The base has already built the model, so the app is written to the database first, which
        // gives it an id, and is then handed to the model as its product list.
        testing::RunScenario scenario(db());
        own = scenario.ownApp(Store::appStore, "100000", "Habits");
        scenario.track(own, scenario.phrase("habits", Market::appStore("us", "en")), kFollowSince);
        model->setProducts(groupProducts({own}));
    }

    // A competitor the store knows in the US.
    void knows(const std::string& id, const std::string& name)
    {
        server.on("GET", kFollowLookupHost, modelLookupTarget(id),
                  FollowAnswer::text(modelLookupAnswer({modelLookupRecord(id, name)})));
    }

    void answers(const std::string& id, FollowAnswer answer)
    {
        server.on("GET", kFollowLookupHost, modelLookupTarget(id), std::move(answer));
    }

    std::set<std::int64_t> competitorsOf(std::int64_t appID)
    {
        // A set, because an app tracked on several phrases has several rows but must count once.
        // The user's own apps are left out, as is the app asked about.
        std::set<std::int64_t> ids;
        for (const auto& row : db().trackings()) {
            if (row.app.id != appID && !row.app.isMine) ids.insert(*row.app.id);
        }
        return ids;
    }
};

FoundCompetitor followFound(const std::string& id)
{
    FoundCompetitor found;
    found.app = FoundApp{Store::appStore, id, "App " + id, std::nullopt, AppFace{}};
    found.countries = {"us"};
    return found;
}

TEST(FollowingModel, followingOneCompetitorSharesTheSearchesAndSaysSo)
{
    FollowWorld world;
    world.knows("200000", "Rival: Habit Tracker");
    auto& model = *world.model;

    const auto result = world.await(model.follow("200000", Store::appStore, "us", true, world.own));
    EXPECT_EQ(result.kind, FollowKind::followed);
    // The name is the part of the store's title before the colon, and the 1 is the single phrase
    // that the own app is tracked on.
    EXPECT_EQ(model.notice(), "Rival followed: measured in 1 of your searches from today.");
    EXPECT_EQ(model.followedNow(), (std::set<std::string>{"ios:200000"}));
    EXPECT_TRUE(model.followsInFlight().empty());
    // followedNow prefixes the ID with the store, while followState is asked for one store and
    // gives the bare ID.
    EXPECT_EQ(model.followState(Store::appStore).added, (std::set<std::string>{"200000"}));
    EXPECT_TRUE(model.followState(Store::googlePlay).added.empty());
    EXPECT_EQ(model.allApps().size(), 2u);
    EXPECT_EQ(world.competitorsOf(*world.own.id).size(), 1u);

    // Already followed: not looked up again, nothing left to share.
    world.await(model.follow("200000", Store::appStore, "us", true, world.own));
    // The one request is from the first follow; the repeat was answered without the store.
    EXPECT_EQ(world.server.requests().size(), 1u);
    EXPECT_EQ(model.notice(), "Rival followed: measured in 0 of your searches from today.");

    // One of the user's apps is no competitor.
    EXPECT_EQ(world.await(model.follow("100000", Store::appStore, "us", true, world.own)).kind,
              FollowKind::skipped);
    EXPECT_EQ(model.failure(), "Habits is one of your apps: it can’t also be a competitor.");
}

TEST(FollowingModel, followingOfflineTellsTheUserAndCutsTheAttempt)
{
    FollowWorld world;
    *world.online = false;
    FollowAnswer cut = FollowAnswer::text("{}");
    // The answer breaks off before its first byte. Together with the offline flag this has to be
    // reported as no connection, and the app must leave followsInFlight although the attempt
    // failed.
    cut.pauseAfter = 0;
    cut.closeAtPause = true;
    world.answers("200000", cut);

    const auto result = world.await(world.model->follow(followFound("200000").app.storeID,
                                                        Store::appStore, "us", true, world.own));
    EXPECT_EQ(result.kind, FollowKind::cut);
    EXPECT_EQ(result.cut.kind, AppModel::FollowCut::Kind::offline);
    EXPECT_EQ(world.model->failure(), "Couldn’t add it: no connection");
    EXPECT_TRUE(world.model->followsInFlight().empty());
}

TEST(FollowingModel, aRunCountsEachOutcomeAndEndsWhenTheStoreAsksToSlowDown)
{
    FollowWorld world;
    world.knows("200001", "One");
    world.knows("200002", "Two");
    world.answers("200003", FollowAnswer::withStatus(429));
    std::vector<FollowRun> seen;
    QObject::connect(world.model.get(), &AppModel::changed, world.model.get(),
                     [&](AppModel::Prop prop) {
                         // The run becomes empty when it ends, and that last change is skipped
                         // here, so the final entry in seen is the last state of the run itself.
                         if (prop == AppModel::Prop::followRunning && world.model->followRunning())
                             seen.push_back(*world.model->followRunning());
                     });

    world.await(
        world.model->follow({followFound("200001"), followFound("200002"), followFound("200003"),
                             followFound("200004"), followFound("200005")},
                            true));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), (FollowRun{5, 0, 0, true, world.own.id}));
    // Of 5 found, 3 were tried and 2 followed: the refused third one counts as tried.
    EXPECT_EQ(seen.back(), (FollowRun{5, 3, 2, true, world.own.id}));
    EXPECT_EQ(world.model->followRunning(), std::nullopt);
    EXPECT_EQ(world.model->failure(),
              "The store asked to slow down: stopped after 2 of 5. Press Follow All again in a "
              "few minutes.");
    // The 429 ends the run, so 200004 and 200005 are not looked up.
    EXPECT_EQ(world.server.requests().size(), 3u);
}

TEST(FollowingModel, aRunLeavesOutTheUsersOwnAppsAndNamesTheFailures)
{
    FollowWorld world;
    world.knows("200001", "One");
    // A valid answer with an empty list: the store replied but has no such app, which is a failure
    // of this one competitor and does not end the run.
    world.answers("200002", FollowAnswer::text(modelLookupAnswer({})));
    world.knows("200003", "Three");

    world.await(world.model->follow({followFound("200001"), followFound("100000"),
                                     followFound("200002"), followFound("200003")},
                                    false));
    // Four were passed in, but 100000 is the user's own app and drops out of the total. Of the
    // remaining 3, two are followed and 200002 gives the reason named in the message.
    EXPECT_EQ(world.model->failure(),
              "2 of 3 competitors followed; 1 couldn’t be added: the store doesn’t show this app.");
}

TEST(FollowingModel, aStopAskedDuringTheSecondFollowEndsTheRunAfterIt)
{
    FollowWorld world;
    for (const auto* id : {"200001", "200002", "200003", "200004"})
        world.knows(id, "App");
    auto& model = *world.model;
    // The stop is asked while 200002 is in flight. That follow is still finished, so 2 are
    // followed and the server sees 2 requests, none for 200003 or 200004.
    QObject::connect(&model, &AppModel::changed, &model, [&](AppModel::Prop prop) {
        if (prop == AppModel::Prop::followsInFlight &&
            model.followsInFlight().contains("ios:200002"))
            model.stopFollowRun();
    });

    world.await(model.follow({followFound("200001"), followFound("200002"), followFound("200003"),
                              followFound("200004")},
                             false));
    EXPECT_EQ(model.notice(), "Stopped: 2 competitors followed.");
    EXPECT_EQ(world.server.requests().size(), 2u);
    // The request to stop is cleared with the run; left set, it would reach into the next one.
    EXPECT_FALSE(model.stopsFollowRun());
}

TEST(FollowingModel, aRunOfAllFollowedSaysSoAndWithoutDatabaseItIsCutAtOnce)
{
    FollowWorld world;
    world.knows("200001", "One");
    world.await(world.model->follow({followFound("200001")}, false));
    EXPECT_EQ(world.model->notice(),
              "1 competitor followed: measured in your searches from today.");
    EXPECT_EQ(world.model->failure(), std::nullopt);

    // Without a database the first competitor already cuts the run, hence 0 of 2 and a message
    // that names the cause.
    LoopbackModelWorld without(false);
    without.await(without.model->follow({followFound("200001"), followFound("200002")}, false));
    EXPECT_EQ(without.model->failure(), "Stopped after 0 of 2: Database unavailable.");
}

TEST(FollowingModel, aRunStartedForAnotherAppIsHiddenAndNamedWhenAnotherIsAsked)
{
    LoopbackModelWorld world(false);
    auto& model = *world.model;
    const TrackedApp habits{1, Store::appStore, "1", "Habits", true, std::nullopt};
    const TrackedApp focus{2, Store::appStore, "2", "Focus", true, std::nullopt};
    model.setProducts(groupProducts({habits, focus}));
    // Grouping keeps Habits before Focus, so the last product is Focus.
    model.setLastProductID(model.products().back().id); // Focus on screen
    // A run over 4 competitors with 1 tried and 1 followed, started for app 1, is put in place by
    // hand.
    model.setFollowRunning(FollowRun{4, 1, 1, false, 1});

    // The run belongs to Habits while Focus is on screen, so its progress is hidden, but the state
    // still says that something is running.
    EXPECT_EQ(model.followRun(), std::nullopt);
    EXPECT_TRUE(model.followState(Store::appStore).running);
    world.await(model.follow({followFound("200001")}, false));
    EXPECT_EQ(model.notice(),
              "Still adding the competitors found for Habits: 1 of 4. Try again once it ends.");
    // The new request is turned away and leaves the counters of the running one untouched.
    EXPECT_EQ(model.followRunning(), (FollowRun{4, 1, 1, false, 1}));
}

TEST(FollowingModel, theMostFrequentSentenceWinsTheFirstOnATie)
{
    EXPECT_EQ(AppModel::mostFrequent({}), std::nullopt);
    // "a" and "b" both occur twice, and "b" comes first in the list. In the next line "a" wins
    // with 2 against 1, although "c" comes first.
    EXPECT_EQ(AppModel::mostFrequent({"b", "a", "a", "b", "c"}), "b");
    EXPECT_EQ(AppModel::mostFrequent({"c", "a", "a"}), "a");
}

} // namespace
} // namespace tallisk
