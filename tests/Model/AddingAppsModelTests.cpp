/*
 * Checks how AppModel finds, adds, links and classifies apps, and the exact sentences it answers
 * with. Most tests script the loopback server first, then run a model operation through
 * world.await, and compare its Outcome before looking at allApps for what was really kept. Worlds
 * built with false have no database, which shows what the operations answer then. The last two
 * tests skip the store altogether: one reads the database directly, the other sets products and
 * competitor links on the model by hand.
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

#include "FirstRun/AppAdder.h"
#include "Records/Tracking.h"
#include "StoreAccess/StoreHosts.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"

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
using AddingAnswer = testing::LoopbackServer::Answer;

const std::string kAddingLookupHost(StoreHosts::kITunesLookup);
const std::string kAddingPlayHost(StoreHosts::kGooglePlayWeb);

// Store IDs in the order the model lists its apps. Drafts are included under their draft id, which
// the linking test below counts on.
std::vector<std::string> addingStoreIDs(const AppModel& model)
{
    std::vector<std::string> ids;
    for (const auto& app : model.allApps())
        ids.push_back(app.storeID);
    return ids;
}

TEST(AddingAppsModel, findsAnAppByNameInEachStore)
{
    LoopbackModelWorld world;
    // The target is the trimmed and percent-encoded phrase, while the call below passes it with a
    // space at each end. An untrimmed request would miss this answer.
    world.server.on(
        "GET", std::string(kAppStoreSearchHost), testing::nativeSearchTarget("photo%20editor"),
        AddingAnswer::text(testing::nativeSearchAnswer("photo editor", {"111111", "222222"})));
    world.server.on("GET", kAddingPlayHost, "/store/search",
                    AddingAnswer::fixture("StoreAccess/play-search.html"));

    // One call asks both stores, and the result is keyed by store, hence the size of 2.
    const auto found = world.await(world.model->findApps(" photo editor ", "us"));
    ASSERT_EQ(found.size(), 2u);
    const auto& apple = found.at(Store::appStore);
    ASSERT_TRUE(apple.answered);
    ASSERT_EQ(apple.apps.size(), 2u);
    EXPECT_EQ(apple.apps[0].storeID, "111111");
    EXPECT_EQ(apple.apps[0].name, "App 111111");
    EXPECT_EQ(apple.apps[0].face.rating, 4.5);
    const auto& play = found.at(Store::googlePlay);
    ASSERT_TRUE(play.answered);
    EXPECT_FALSE(play.apps.empty());
    // The fixture page decides how many apps there are, so only the bounds are checked: at least
    // one, and no more than are shown per store.
    EXPECT_LE(play.apps.size(), OnboardingSetup::kShownPerStore);
    // The icons the stores serve are fetched behind the answers, from their own hosts.
    const auto searches = [&] {
        const auto requests = world.server.requests();
        return std::count_if(requests.begin(), requests.end(), [](const auto& request) {
            return request.host == kAppStoreSearchHost || request.host == kAddingPlayHost;
        });
    };
    // findApps has already answered here, and the icon requests may come later, so the event loop
    // has to run until one arrives.
    world.runUntil([&] { return world.server.requests().size() > std::size_t(searches()); });
    EXPECT_GT(world.server.requests().size(), std::size_t(searches()));

    LoopbackModelWorld without(false);
    // Without a database the result is an empty map, and a name of nothing but blanks gives the
    // same. The blank search sends nothing either: the count below stays at 2, one request per
    // store from the first search.
    EXPECT_TRUE(without.await(without.model->findApps("puddle", "us")).empty());
    EXPECT_TRUE(world.await(world.model->findApps("  ", "us")).empty());
    EXPECT_EQ(searches(), 2);
}

TEST(AddingAppsModel, addsAFoundAppThenAnswersItsRoleChanges)
{
    LoopbackModelWorld world;
    world.server.on("GET", kAddingLookupHost, modelLookupTarget("111111"),
                    AddingAnswer::text(modelLookupAnswer({modelLookupRecord("111111", "Puddle")})));
    const FoundApp found{Store::appStore, "111111", "Puddle", std::nullopt, AppFace{}};
    auto& model = *world.model;

    // The blank label does not count as one: the message names the app as the store does.
    EXPECT_EQ(world.await(model.addFound(found, true, " ", "fr")),
              (AppModel::Outcome{"Added: Puddle", true}));
    EXPECT_EQ(addingStoreIDs(model), std::vector<std::string>{"111111"});
    // Kept to show at the end that the role and label changes edit this same record.
    const auto id = model.allApps().front().id;
    // Adding fills the app's face in the background, which may ask the store too: let it end.
    world.runUntil([] { return false; }, std::chrono::seconds{1});
    // The condition above never holds, so the loop runs for its full second. A count taken earlier
    // could still grow from the background fetch and make the repeated call below look as if it
    // had asked the store.
    const auto asked = world.server.requests().size();

    // Same role, no new label: nothing asked, nothing written.
    EXPECT_EQ(world.await(model.addFound(found, true, "", "fr")),
              (AppModel::Outcome{"Puddle is already tracked.", true}));
    EXPECT_EQ(world.server.requests().size(), asked);

    // Three changes to the same app, each with its own sentence. A new role without a label uses
    // the name Puddle; a new role with a label uses that label, Rain; the same role with a new
    // label, Drops, answers like a first adding and uses the name again.
    EXPECT_EQ(world.await(model.addFound(found, false, "", "fr")),
              (AppModel::Outcome{"Puddle is now a competitor.", true}));
    EXPECT_EQ(world.await(model.addFound(found, true, "Rain", "fr")),
              (AppModel::Outcome{"Rain is now one of your apps.", true}));
    EXPECT_EQ(world.await(model.addFound(found, true, "Drops", "fr")),
              (AppModel::Outcome{"Added: Puddle", true}));
    // Still one app with the first id: adding a known app updates its record and makes no second
    // one.
    ASSERT_EQ(model.allApps().size(), 1u);
    EXPECT_EQ(model.allApps().front().id, id);
    EXPECT_EQ(model.allApps().front().label, "Drops");
}

TEST(AddingAppsModel, addsAnAppByItsAddressInEachStore)
{
    LoopbackModelWorld world;
    // The record lists an iPad as its only device, which is what makes the app land in Store::iPad
    // below although its link is a plain App Store one.
    world.server.on("GET", kAddingLookupHost, modelLookupTarget("111111"),
                    AddingAnswer::text(modelLookupAnswer({modelLookupRecord(
                        "111111", "Puddle Sketch", "software", R"("iPadPro11-iPadPro11")")})));
    // The request carries hl=en and gl=US, while the link pasted below says hl=fr: the language of
    // a pasted link is not passed on.
    world.server.on("GET", kAddingPlayHost, "/store/apps/details?id=com.puddle.diary&hl=en&gl=US",
                    AddingAnswer::fixture("StoreAccess/play-details.html"));
    auto& model = *world.model;

    // The id has to be found in spite of the leading space, the country, the name in the path, the
    // query and the line break at the end.
    const auto apple = world.await(
        model.addApp(" https://apps.apple.com/fr/app/puddle-sketch/id111111?l=en\n", false, ""));
    EXPECT_EQ(apple, (AppModel::Outcome{"Added: Puddle Sketch", true}));
    const auto play = world.await(model.addApp(
        "https://play.google.com/store/apps/details?id=com.puddle.diary&hl=fr", true, "  "));
    EXPECT_TRUE(play.succeeded) << play.message;

    const auto apps = model.allApps();
    ASSERT_EQ(apps.size(), 2u);
    const auto sketch = std::find_if(apps.begin(), apps.end(),
                                     [](const TrackedApp& app) { return app.storeID == "111111"; });
    // The store comes from the devices in the lookup answer, not from the link.
    EXPECT_EQ(sketch->store, Store::iPad);
    const auto diary = std::find_if(apps.begin(), apps.end(), [](const TrackedApp& app) {
        return app.storeID == "com.puddle.diary";
    });
    EXPECT_EQ(diary->store, Store::googlePlay);
    // A label is taken as typed here.
    EXPECT_EQ(diary->label, "  ");
}

TEST(AddingAppsModel, aPastedTextThatNamesNoAppOrAnUnknownOneFails)
{
    LoopbackModelWorld world;
    world.server.on("GET", kAddingLookupHost, modelLookupTarget("999999"),
                    AddingAnswer::text(modelLookupAnswer({})));
    auto& model = *world.model;
    // A link without its scheme is not recognised, even though it contains an id. It is refused
    // before the store is asked, as the empty request list shows.
    EXPECT_EQ(world.await(model.addApp("apps.apple.com/app/id999999", true, "")),
              (AppModel::Outcome{"Paste an App Store or Google Play link, an App Store ID or a "
                                 "package name.",
                                 false}));
    EXPECT_TRUE(world.server.requests().empty());
    // The bare number is a valid App Store ID, so this one does reach the lookup. Its empty answer
    // becomes the "not found" sentence, which names the ID.
    EXPECT_EQ(world.await(model.addApp("999999", true, "")),
              (AppModel::Outcome{"No app “999999” found in the US store.", false}));

    LoopbackModelWorld without(false);
    // The same ID as before, but the missing database decides the answer.
    EXPECT_EQ(without.await(without.model->addApp("999999", true, "")),
              (AppModel::Outcome{"Database unavailable.", false}));
}

TEST(AddingAppsModel, addsAnUnreleasedAppAndLinksItOnceItIsOut)
{
    LoopbackModelWorld world;
    auto& model = *world.model;
    EXPECT_EQ(world.await(model.addUnreleased(" \n", Store::appStore, "", true)),
              (AppModel::Outcome{"Give it a name.", false}));

    // The name is trimmed, and the empty reference makes the app a draft with an id of its own.
    EXPECT_EQ(world.await(model.addUnreleased(" Puddle ", Store::appStore, "", true)),
              (AppModel::Outcome{"Puddle added, not out yet: track its keywords below.", true}));
    ASSERT_EQ(model.allApps().size(), 1u);
    // A copy taken before linking: it keeps the draft's storeID, so the later checks can compare
    // against it after the model's own record has changed.
    const auto draft = model.allApps().front();
    EXPECT_TRUE(draft.isDraft());
    EXPECT_TRUE(model.unreleased().contains(*draft.id));

    // With a link given, the app is kept under its real id, 222222.
    world.await(model.addUnreleased("Sketch", Store::iPad,
                                    "https://apps.apple.com/us/app/sketch/id222222", true));
    EXPECT_THAT(addingStoreIDs(model), ::testing::Contains("222222"));
    // Text that names no app is not kept as an identifier.
    EXPECT_EQ(world.await(model.addUnreleased("Notes", Store::appStore, "my notes/../x", true)),
              (AppModel::Outcome{"Paste an App Store or Google Play link, an App Store ID or a "
                                 "package name.",
                                 false}));
    // Puddle and Sketch only: the refused reference also keeps Notes from being added as a draft.
    EXPECT_EQ(model.allApps().size(), 2u);

    // Linking fails for text that names no app and for an id of the other store; only then comes
    // an id that fits. The draft must come through both refusals unchanged.
    EXPECT_FALSE(world.await(model.linkDraft(draft, "not a link")).succeeded);
    // A package names nothing on the App Store: the draft keeps its draft id.
    EXPECT_EQ(world.await(model.linkDraft(
                  draft, "https://play.google.com/store/apps/details?id=com.puddle.diary")),
              (AppModel::Outcome{"This app is on the App Store: paste a link or id of the App "
                                 "Store.",
                                 false}));
    EXPECT_THAT(addingStoreIDs(model), ::testing::Contains(draft.storeID));
    EXPECT_EQ(world.await(model.linkDraft(draft, "https://apps.apple.com/app/id123456789")),
              (AppModel::Outcome{"Puddle is now 123456789: its keywords and history stay.", true}));
    const auto apps = model.allApps();
    // Looked up by the record's id, since the storeID is the very thing linking replaces. The
    // keywords hang on that record, so it has to stay the same one.
    const auto linked = std::find_if(apps.begin(), apps.end(),
                                     [&](const TrackedApp& app) { return app.id == draft.id; });
    ASSERT_NE(linked, apps.end());
    EXPECT_EQ(linked->storeID, "123456789");

    // A draft without a record id has nothing to be linked to, so even a valid App Store ID fails.
    TrackedApp unsaved = draft;
    unsaved.id.reset();
    EXPECT_EQ(
        world.await(model.linkDraft(unsaved, "123456789")),
        (AppModel::Outcome{"Couldn’t add it: the store doesn’t know " + draft.storeID, false}));
}

TEST(AddingAppsModel, measuringAlsoOnAnotherStoreAnswersItsKeywordCount)
{
    LoopbackModelWorld world;
    testing::RunScenario scenario(world.db());
    const auto phone = scenario.ownApp(Store::appStore, "111111", "Puddle");
    // Three tracked phrases, the 3 that the sentence below counts.
    for (const auto* text : {"notes", "diary", "rain"})
        scenario.track(phone, scenario.phrase(text, Market::appStore("us", "en")), Day{2026, 1, 1});

    EXPECT_EQ(
        world.await(world.model->alsoMeasure(phone, Store::mac)),
        (AppModel::Outcome{"Puddle is measured on the Mac too, its 3 keywords from today.", true}));
    // The Mac gets an app record of its own beside the iPhone's.
    EXPECT_EQ(world.model->allApps().size(), 2u);
    // Google Play is no other device of an App Store app, so it is refused.
    EXPECT_FALSE(world.await(world.model->alsoMeasure(phone, Store::googlePlay)).succeeded);
}

TEST(AddingAppsModel, findsTrackedAppsByReferencePreferringTheStoreAskedThenTheIPhone)
{
    LoopbackModelWorld world;
    testing::RunScenario scenario(world.db());
    // The iPad app is stored before the iPhone one, so an answer that simply took the first match
    // would fail below. The Google Play app with the same 111111 must not match an App Store
    // reference.
    const auto pad = scenario.app(Store::iPad, "111111");
    const auto phone = scenario.app(Store::appStore, "111111");
    scenario.app(Store::googlePlay, "111111");
    const auto play = scenario.app(Store::googlePlay, "com.puddle");
    const auto& db = world.db();
    EXPECT_EQ(AppModel::existing(AppReference::appStore("111111"), std::nullopt, db), phone);
    EXPECT_EQ(AppModel::existing(AppReference::appStore("111111"), Store::iPad, db), pad);
    // A store that is asked for is binding: with no Mac app there is no answer, and the iPhone app
    // does not step in.
    EXPECT_EQ(AppModel::existing(AppReference::appStore("111111"), Store::mac, db), std::nullopt);
    EXPECT_EQ(AppModel::existing(AppReference::googlePlay("com.puddle"), std::nullopt, db), play);
    EXPECT_EQ(AppModel::existing(AppReference::googlePlay("com.other"), std::nullopt, db),
              std::nullopt);
}

// Without a storeID the number serves as one: rolesApp(2, "beta", false) gets "2". That keeps the
// apps apart in the grouping by product.
TrackedApp rolesApp(std::int64_t id, std::string name, bool isMine, std::string storeID = {})
{
    return TrackedApp{
        id,     Store::appStore, storeID.empty() ? std::to_string(id) : storeID, std::move(name),
        isMine, std::nullopt};
}

TEST(AddingAppsModel, rolesAndTheCompetitorsOnScreenFollowTheCompetitorLinks)
{
    LoopbackModelWorld world(false);
    auto& model = *world.model;
    model.setProducts(groupProducts({rolesApp(1, "Habits", true), rolesApp(2, "beta", false),
                                     rolesApp(3, "Alpha", false), rolesApp(4, "Gamma", false),
                                     rolesApp(5, "Delta", false)}));
    // App 1 has the competitors 2 and 3, app 4 is known to be near none, and app 5 appears
    // nowhere. The owners entry for 1 is there to show that an own app stays "my app" even when a
    // link makes it somebody's competitor.
    AppCompetitors links;
    links.byApp = {{1, {2, 3}}};
    links.owners = {{2, 1}, {3, 1}, {1, 3}};
    links.unattached = {4};
    model.setAppCompetitors(links);

    EXPECT_EQ(model.competitorRole(rolesApp(1, "Habits", true)), "my app");
    EXPECT_EQ(model.competitorRole(TrackedApp{}), "my app");
    EXPECT_EQ(model.competitorRole(rolesApp(2, "beta", false)), "competitor of Habits");
    EXPECT_EQ(model.competitorRole(rolesApp(4, "Gamma", false)),
              "followed, not seen near any of your apps");
    // No owner and not listed as unattached: the plain word is what remains.
    EXPECT_EQ(model.competitorRole(rolesApp(5, "Delta", false)), "competitor");

    std::vector<std::string> names;
    for (const auto& app : model.competitorsOnScreen())
        names.push_back(app.name);
    // Only the two linked to app 1 appear, and by name: the link lists beta (2) before Alpha (3).
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta"}));
}

} // namespace
} // namespace tallisk
