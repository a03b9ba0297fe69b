/*
 * Runs AppModel's work on planned apps and on a developer's catalogue against a loopback server
 * and a test database. The tests await the operations that report an outcome, then look at the
 * model's state, its notice or the stored rows. Those about counting and display instead set
 * products, unreleased IDs and counts by hand, in a world built with false, which has no database.
 * The catalogue tests add chosen apps as the user's own and follow two store lookups, whose
 * country comes from the locale.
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
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Records/AppBrief.h"
#include "StoreAccess/StoreHosts.h"
#include "Text/UnicodeText.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::LoopbackModelWorld;
using namespace std::chrono_literals;

// Two countries and two keywords make the four measured keywords that the first test expects. The
// store is iPad, which a direct request keeps, whereas the form turns it into the App Store.
AppPlanRequest plansRequest()
{
    return {"Puddle",
            "Keeps a diary of the weather.",
            Store::iPad,
            {"us", "fr"},
            {"weather diary", "rain log"}};
}

TEST(PlansModel, aCreatedPlanOpensItsLaunchPlanAndSaysHowManyKeywordsAreMeasured)
{
    LoopbackModelWorld world;
    auto& model = *world.model;
    const auto outcome = world.await(model.createPlan(plansRequest()));
    EXPECT_EQ(outcome,
              (AppModel::Outcome{"Puddle planned: 4 keywords measured from today.", true}));
    EXPECT_EQ(model.page(), Page::launchPlan());
    EXPECT_EQ(model.store(), Store::iPad);
    ASSERT_EQ(model.products().size(), 1u);
    // The new product is also remembered as the last one opened, and it counts as not out because
    // its single app is marked unreleased.
    EXPECT_EQ(model.lastProductID(), model.products().front().id);
    EXPECT_TRUE(model.isNotOut(model.products().front()));
    EXPECT_TRUE(model.shownNotOut());
    EXPECT_EQ(model.notice(), outcome.message);
    // The notice repeats the outcome's message and expires by the model's clock, so moving that
    // clock four seconds ahead clears it without real waiting.
    world.modelClock->advance(4s);
    EXPECT_EQ(model.notice(), std::nullopt);
}

TEST(PlansModel, aRefusedPlanWritesNothing)
{
    LoopbackModelWorld world;
    auto request = plansRequest();
    // One character over the limit is enough for a refusal here, unlike saveBrief, which cuts a
    // long brief instead.
    request.brief = std::string(501, 'x');
    EXPECT_EQ(world.await(world.model->createPlan(request)),
              (AppModel::Outcome{"What the app does is 501 characters long: 500 at most.", false}));
    request = plansRequest();
    // One country without a store refuses the whole request, even though us is valid. The message
    // shows the code in upper case.
    request.countries = {"us", "zz"};
    EXPECT_EQ(world.await(world.model->createPlan(request)),
              (AppModel::Outcome{"ZZ has no store to measure in.", false}));
    EXPECT_TRUE(world.db().apps().empty());

    // This request is valid, so the missing database is the one reason left for failing.
    LoopbackModelWorld without(false);
    EXPECT_EQ(without.await(without.model->createPlan(plansRequest())).message,
              "Database unavailable.");
}

TEST(PlansModel, aBriefIsSavedTrimmedAndCutAt500CharactersAndAnEmptyOneDeletesIt)
{
    LoopbackModelWorld world;
    testing::RunScenario scenario(world.db());
    const auto app = scenario.ownApp(Store::appStore, "draft-0000abcd", "Puddle");
    auto& model = *world.model;

    // Trimming has to come before cutting: the text is 2 spaces and 520 letters, so cutting to 500
    // first would leave 498 letters once the spaces were gone.
    std::string longBrief = "  ";
    for (int i = 0; i < 520; ++i)
        longBrief += "\u00e9";
    EXPECT_EQ(world.await(model.saveBrief(longBrief, app)), (AppModel::Outcome{"Saved.", true}));
    const auto saved = world.await(model.brief(app));
    ASSERT_TRUE(saved.has_value());
    // Each letter takes two bytes in UTF-8, so 500 characters are 1000 bytes; the limit is not one
    // of bytes.
    EXPECT_EQ(characterCount(saved->text), 500u);
    EXPECT_TRUE(saved->text.starts_with("\u00e9"));

    // A brief of white space trims to nothing, which removes the stored one. That still reports
    // success, and the next read finds no brief.
    EXPECT_EQ(world.await(model.saveBrief(" \n", app)), (AppModel::Outcome{"Saved.", true}));
    EXPECT_EQ(world.await(model.brief(app)), std::nullopt);

    // A brief is stored under its app's ID. Without one the save fails with the database message,
    // although this world has a database, and reading gives nothing.
    TrackedApp unsaved = app;
    unsaved.id.reset();
    EXPECT_EQ(world.await(model.saveBrief("x", unsaved)).message, "Database unavailable.");
    EXPECT_EQ(world.await(model.brief(unsaved)), std::nullopt);
}

TEST(PlansModel, aProductCountsAsNotOutOnlyWhenEveryAppIsMarked)
{
    LoopbackModelWorld world(false);
    auto& model = *world.model;
    const TrackedApp phone{1, Store::appStore, "1", "Puddle", true, std::nullopt};
    const TrackedApp play{2, Store::googlePlay, "com.puddle", "Puddle", true, std::nullopt};
    model.setProducts(groupProducts({phone, play}));
    // Just one of the product's two apps is marked, so the product still counts as out; marking
    // the second as well changes the answer.
    model.setUnreleased({1});
    EXPECT_FALSE(model.isNotOut(model.products().front()));
    model.setUnreleased({1, 2});
    EXPECT_TRUE(model.isNotOut(model.products().front()));
    // A product without apps has no unmarked app either, so a plain test of every app would call
    // it not out. It has to be handled as its own case.
    EXPECT_FALSE(model.isNotOut(Product{"mine|Empty", "Empty", true, {}, {}, {}, {}}));
}

TEST(PlansModel, theSwitcherCountsKeywordsOfAProductNotOutAndTopTensOfOneThatIs)
{
    LoopbackModelWorld world(false);
    auto& model = *world.model;
    // The first two apps share a name and become one product, while Tides stands alone. Rain is
    // not the user's own, so the switcher's own list ends up with two entries.
    const TrackedApp phone{1, Store::appStore, "draft-1a2b3c4d", "Puddle", true, std::nullopt};
    const TrackedApp play{2, Store::googlePlay, "draft-5e6f7a8b", "Puddle", true, std::nullopt};
    const TrackedApp tides{3, Store::appStore, "123456789", "Tides", true, std::nullopt};
    const TrackedApp rival{4, Store::appStore, "987654321", "Rain", false, std::nullopt};
    model.setProducts(groupProducts({phone, play, tides, rival}));
    model.setUnreleased({1, 2});
    // Puddle's detail adds up its two apps, 2 + 3 = 5 keywords. Tides is out, so it shows its 4
    // top tens from the next line instead.
    model.setAppPhraseCounts({{1, 2}, {2, 3}, {3, 9}});
    model.setTopTens({{3, 4}});

    const auto mine = model.switcherMine();
    ASSERT_EQ(mine.size(), 2u);
    // Picks the entries by name, so the test does not depend on the order in which the switcher
    // lists them.
    const auto& puddle = mine[0].name == "Puddle" ? mine[0] : mine[1];
    const auto& shipped = mine[0].name == "Puddle" ? mine[1] : mine[0];
    EXPECT_TRUE(puddle.notOut);
    EXPECT_EQ(puddle.detail, "5 keywords measured");
    EXPECT_EQ(puddle.topTen, std::nullopt);
    EXPECT_EQ(puddle.iconStoreID, std::optional<std::string>("draft-1a2b3c4d"));
    EXPECT_FALSE(shipped.notOut);
    EXPECT_EQ(shipped.topTen, 4);
    EXPECT_EQ(shipped.iconStore, Store::appStore);
}

TEST(PlansModel, copyingTheListingWithoutAProposalChangesNothing)
{
    LoopbackModelWorld world(false);
    auto& model = *world.model;
    int copies = 0;
    // Stands in for the real clipboard and counts the copies, so a copy made by mistake would show
    // up as a number above 0.
    model.setTextClipboard([&copies](const std::string&) { ++copies; });
    model.copyListing();
    // The result is dropped on purpose: the call matters just because the second copy must also do
    // nothing after the proposer was asked for, as long as it has no proposal.
    static_cast<void>(model.proposer());
    model.copyListing();
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(model.notice(), std::nullopt);
}

TEST(CatalogueModel, addsTheChosenAppsAsTheUsersOwn)
{
    LoopbackModelWorld world;
    auto& model = *world.model;
    EXPECT_EQ(world.await(model.addCatalogue({})),
              (AppModel::Outcome{"Tick the apps to add.", false}));

    // The last field marks an app that is not out yet. Sketch alone has it set, which is why the
    // unreleased set holds one ID at the end.
    const std::vector<CatalogueApp> chosen{
        {Store::appStore, "111111", "Puddle", std::nullopt, false},
        {Store::googlePlay, "com.puddle.sketch", "Sketch", std::nullopt, true},
        {Store::mac, "333333", "Ledger", std::nullopt, false}};
    EXPECT_EQ(world.await(model.addCatalogue(chosen)),
              (AppModel::Outcome{"3 apps added: each one's keywords are set up from its own page.",
                                 true}));
    // A key is the store's raw value, a colon and the app's ID in that store.
    EXPECT_EQ(model.yourAppKeys(),
              (std::set<std::string>{"ios:111111", "android:com.puddle.sketch", "mac:333333"}));
    EXPECT_EQ(model.unreleased().size(), 1u);
}

// The default locale set for one test, the one before it put back after.
struct CatalogueLocale {
    // A default-constructed QLocale copies the current default. Members are initialised before the
    // constructor's body runs, so this holds the old locale before setDefault replaces it.
    QLocale before;
    explicit CatalogueLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // Runs on every way out of the test, including an early return from a failed ASSERT, so later
    // tests do not inherit the French locale.
    ~CatalogueLocale() { QLocale::setDefault(before); }
};

TEST(CatalogueModel, readsTheDeveloperCatalogueOfTheUsersOwnApps)
{
    // Declared before the world, so it is in force when the model is built and outlives it. France
    // is what puts country=fr into both lookups below.
    const CatalogueLocale locale(QLocale(QLocale::French, QLocale::France));
    LoopbackModelWorld world;
    const std::string lookupHost(StoreHosts::kITunesLookup);
    // The first lookup goes from the app's store ID to its developer, 1111111111; the second asks
    // for that developer's software. Each answer is tied to its exact query, so a wrong country or
    // ID would not match.
    world.server.on(
        "GET", lookupHost, "/lookup?id=1234567890&country=fr&entity=software",
        testing::LoopbackServer::Answer::text(testing::modelLookupAnswer(
            {R"({"wrapperType":"software","kind":"software","trackId":1234567890,)"
             R"("trackName":"Puddle","artistId":1111111111,"artistName":"Puddle Labs"})"})));
    world.server.on(
        "GET", lookupHost, "/lookup?id=1111111111&entity=software&limit=200&country=fr",
        testing::LoopbackServer::Answer::fixture("DeveloperCatalogue/developer-lookup.json"));
    const TrackedApp own{1, Store::appStore, "1234567890", "Puddle", true, std::nullopt};

    const auto read = world.await(world.model->readCatalogue(std::vector<TrackedApp>{own}));
    EXPECT_EQ(read.state, AppModel::CatalogueRead::State::read);
    ASSERT_EQ(read.lists.size(), 1u);
    EXPECT_EQ(read.lists[0].apps.size(), 3u);

    // Without own apps there is nothing to read from.
    EXPECT_EQ(world.await(world.model->readCatalogue(std::nullopt)).state,
              AppModel::CatalogueRead::State::nothing);
    // With no database the answer is the same state, nothing, rather than a failure.
    LoopbackModelWorld without(false);
    EXPECT_EQ(without.await(without.model->readCatalogue(std::nullopt)).state,
              AppModel::CatalogueRead::State::nothing);
}

TEST(CatalogueModel, theStoreCountryIsARegionWithAStorefrontElseTheUS)
{
    // A region is turned into lower case if it has a storefront; AQ has none and falls back to us,
    // as does a missing region.
    EXPECT_EQ(AppModel::storeCountry(std::string("FR")), "fr");
    EXPECT_EQ(AppModel::storeCountry(std::string("AQ")), "us");
    EXPECT_EQ(AppModel::storeCountry(std::nullopt), "us");
}

} // namespace
} // namespace tallisk
