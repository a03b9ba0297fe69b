/*
 * Runs the window model's loading against a real database and checks what a page stores, how a
 * failed read is shown and when a load's result is discarded. LoadingWorld writes apps, a phrase
 * and a rank into a data folder, then hands that folder to the model as its runtime, with a
 * virtual clock and fake page models. Tests either call refreshed(), which takes the products from
 * the database, or set the products by hand, and then move between pages. Setting a page starts
 * loading without waiting for it, so results are compared after the model has settled. Two tests
 * start a load and change page before awaiting it, so that it is overtaken.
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
#include "Pages/Niche/NicheModel.h"
#include "Pages/Settings/SettingsModel.h"
#include "Pages/Settings/SettingsPage.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Today.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Language.h"
#include "Strings/Notice.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/FakePageModels.h"
#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>

namespace tallisk {
namespace {

// A window model over a real data folder: Habits (own; App Store, Google Play), Focus (own; Mac
// only) and Rival (watched; App Store). Habits ranks 3rd today on "habit tracker" in the US.
struct LoadingWorld {
    // Fixes the language of messages, so that the tests can compare English text such as "Couldn’t
    // read: ". As the first member it is in force before anything else is built and until
    // everything else is gone.
    const Strings::ScopedLanguage english{UILanguage::en};
    std::shared_ptr<testing::ModelDataFolder> data = std::make_shared<testing::ModelDataFolder>();
    // Kept here as well as in the services, so that tests can read its record of which apps the
    // fake models were asked to load.
    std::shared_ptr<testing::FakePageModelFactory> pages =
        std::make_shared<testing::FakePageModelFactory>();
    // Members are initialised in the order they are declared: the data folder must precede the
    // apps, and habits must precede the phrase tracked for it.
    TrackedApp habits = data->app(Store::appStore, "100", "Habits", true);
    TrackedApp habitsPlay = data->app(Store::googlePlay, "com.habits", "Habits", true);
    TrackedApp focusMac = data->app(Store::mac, "200", "Focus", true);
    TrackedApp rival = data->app(Store::appStore, "300", "Rival", false);
    Phrase tracker = data->track(habits, "habit tracker", Market::appStore("us", "en"));
    // Declared last, so it is destroyed first, while the data and the language are still there.
    std::unique_ptr<AppModel> model;

    LoadingWorld()
    {
        // Written before the model exists, so that its first load already finds the rank.
        data->rank(habits, tracker, testing::ModelDataFolder::today(), 3);
        AppModel::Services services;
        services.runtime = data;
        services.clock = std::make_shared<testing::VirtualModelClock>();
        services.pageModels = pages;
        model = std::make_unique<AppModel>(std::move(services));
    }

    // Waiting for the refresh is not enough for work it started without awaiting, so the model is
    // settled afterwards.
    void refreshed()
    {
        QCoro::waitFor(model->refresh());
        testing::settleModel();
    }
    void show(Page page)
    {
        model->setPage(std::move(page));
        testing::settleModel();
    }
};

TEST(PageLoading, theDayKeywordsKeywordAndMarketPagesLoadTheDatabasesFigures)
{
    LoadingWorld world;
    world.refreshed();
    auto& model = *world.model;

    // No page was set: the refresh itself opened the day page of Habits.
    ASSERT_EQ(model.page(), Page::today("mine|Habits"));
    ASSERT_TRUE(model.today().has_value());
    EXPECT_EQ(model.today()->app.id, world.habits.id);
    ASSERT_TRUE(model.overview().has_value());
    EXPECT_EQ(model.overview()->keywords, 1);
    EXPECT_EQ(model.overviewTrends()->appID, world.habits.id);

    world.show(Page::keywordTable());
    EXPECT_EQ(model.today()->app.id, world.habits.id);

    // Set before the page opens, so that its load uses this span. The series has one entry per
    // day, 90 in all, although a rank was stored for today alone.
    world.model->setKeywordDays(90);
    world.show(Page::keyword(*world.habits.id, *world.tracker.id));
    ASSERT_TRUE(model.keyword().has_value());
    EXPECT_EQ(model.keyword()->phrase.id, world.tracker.id);
    EXPECT_EQ(model.keyword()->series.size(), 90u);

    world.show(Page::market(*world.habits.id, "us"));
    ASSERT_TRUE(model.market().has_value());
    EXPECT_EQ(model.market()->country, "us");
    EXPECT_THAT(model.market()->rows, ::testing::SizeIs(1));
    EXPECT_EQ(model.problem(), std::nullopt);
}

// The charts are a separate part of the day page: when their read fails, their own value is
// emptied, the rest is stored and no problem is reported.
TEST(PageLoading, anUnreadableChartsCardStillShowsTheRestOfTheDayPage)
{
    LoadingWorld world;
    world.refreshed();
    // Establishes that the charts could be read before, so their absence later comes from the
    // dropped table.
    ASSERT_TRUE(world.model->chartsRead().has_value());
    // Plants an old problem under the day page's key; the load that follows must clear it, even
    // though the charts fail during that load.
    world.model->setProblems({{"today", "Couldn’t read: an older failure."}});
    world.data->db().write([](Connection& c) { Statement{c, "DROP TABLE chart_rank"}.run(); });

    // The same page is already open, and setting it again still loads it anew.
    world.show(Page::today("mine|Habits"));

    EXPECT_FALSE(world.model->chartsRead().has_value());
    EXPECT_TRUE(world.model->today().has_value());
    EXPECT_TRUE(world.model->overviewTrends().has_value());
    EXPECT_THAT(world.model->problems(), ::testing::IsEmpty());
}

TEST(PageLoading, anUnreadableOverviewDropsTheWholeDayPageAndSaysWhy)
{
    LoadingWorld world;
    world.data->db().write([](Connection& c) { Statement{c, "DROP TABLE history_status"}.run(); });
    const auto today = testing::ModelDataFolder::today();
    // Runs the day's own read directly to prove that it does not need the dropped table. The
    // failure below must then come from the overview, after the day's readings were built.
    ASSERT_NO_THROW(ReadModels::today(world.data->db(), world.habits, today, Calendar::utc(),
                                      std::chrono::system_clock::now(), {}));

    world.refreshed();

    // The day's readings were built before the overview failed, and are dropped with it.
    EXPECT_FALSE(world.model->todayRead().has_value());
    EXPECT_FALSE(world.model->overviewRead().has_value());
    ASSERT_EQ(world.model->problems().count("today"), 1u);
    EXPECT_THAT(world.model->problem(),
                ::testing::Optional(::testing::StartsWith("Couldn’t read: ")));
}

// A load may store its readings only while its page is still the one shown. Here the page changes
// between the start of the load and its end, so both readings stay empty.
TEST(PageLoading, aLoadOvertakenByAnotherPageStoresNothing)
{
    LoadingWorld world;
    // Products are set by hand instead of through refreshed(), because a completed refresh would
    // already have filled the readings that must be empty at the end.
    world.model->setProducts(groupProducts(world.data->db().apps()));
    world.model->setPage(Page::today("mine|Habits"));
    // This load reaches its first read before the settings page is opened.
    auto overtaken = world.model->load();
    world.model->setPage(Page::settings());
    QCoro::waitFor(overtaken);
    testing::settleModel();

    EXPECT_EQ(world.model->todayRead(), std::nullopt);
    EXPECT_EQ(world.model->overviewRead(), std::nullopt);
}

TEST(PageLoading, aFailedReadIsShownForItsPageUntilAnotherAppIsShown)
{
    LoadingWorld world;
    world.refreshed();
    std::string expected;
    // Makes the same read fail outside the model, phrase 999 being absent, to obtain the exact
    // message the page should show.
    try {
        ReadModels::keyword(world.data->db(), world.habits, 999, 30,
                            testing::ModelDataFolder::today(), Calendar::utc());
    } catch (const std::exception& error) {
        expected = Strings::Notice::readFailed(Strings::Errors::plain(error));
    }
    // Had the read not thrown, expected would still be empty; this stops the test before it
    // compares against a meaningless value.
    ASSERT_THAT(expected, ::testing::StartsWith("Couldn’t read: "));

    world.show(Page::keyword(*world.habits.id, 999));
    EXPECT_EQ(world.model->problem(), expected);
    EXPECT_EQ(world.model->problems().count("keyword"), 1u);

    // Problems are kept under a key for each page. Showing another app removes the "keyword"
    // entry, and Rival's own page loads without one.
    world.show(Page::today("watched|Rival"));
    EXPECT_EQ(world.model->problems().count("keyword"), 0u);
    EXPECT_EQ(world.model->problem(), std::nullopt);
}

// The failure arrives once Rival is already shown. Recording it then would put back a problem that
// the change of product had just cleared, so an overtaken load must drop its errors as well as its
// results.
TEST(PageLoading, aFailureArrivingAfterAnotherProductIsShownLeavesNoTrace)
{
    LoadingWorld world;
    world.refreshed();
    world.model->setPage(Page::keyword(*world.habits.id, 999));
    // This load reaches its read of the missing phrase before Rival is shown.
    auto overtaken = world.model->load();
    world.model->setPage(Page::today("watched|Rival"));
    QCoro::waitFor(overtaken);
    testing::settleModel();

    EXPECT_EQ(world.model->problems().count("keyword"), 0u);
    EXPECT_EQ(world.model->problem(), std::nullopt);
}

TEST(PageLoading, aProductWithoutAnAppInTheStoreSwitchesToItsFirstStoreAndLoadsThere)
{
    LoadingWorld world;
    world.model->setProducts(groupProducts(world.data->db().apps()));

    // Focus exists in the Mac store alone, so opening its day page has to move the store before
    // there is an app to load.
    world.show(Page::today("mine|Focus"));

    EXPECT_EQ(world.model->store(), Store::mac);
    EXPECT_EQ(world.model->lastProductID(), "mine|Focus");
    ASSERT_TRUE(world.model->today().has_value());
    EXPECT_EQ(world.model->today()->app.id, world.focusMac.id);
}

TEST(PageLoading, theReviewsPageLoadsTheAppStoreHolderAndSettlesOnAProductWithNeither)
{
    LoadingWorld world;
    world.model->setProducts(groupProducts(world.data->db().apps()));
    // Habits has no Mac app, so the reviews page must leave this store for the App Store, where
    // app "100" is found.
    world.model->setStore(Store::mac);

    world.show(Page::reviews());
    EXPECT_EQ(world.model->store(), Store::appStore);
    ASSERT_FALSE(world.pages->record->reviewsLoaded.empty());
    EXPECT_EQ(world.pages->record->reviewsLoaded.back().id, world.habits.id);

    // Focus has only a Mac app: the store goes there once, and the loads come to rest.
    world.pages->record->reviewsLoaded.clear();
    world.model->setLastProductID("mine|Focus");
    world.show(Page::reviews());
    EXPECT_EQ(world.model->store(), Store::mac);
    // Switching stores starts another load, which could switch again without end. The run number
    // is taken once things are quiet and must not rise when the model is settled once more.
    const auto run = world.model->loadRun();
    testing::settleModel();
    EXPECT_EQ(world.model->loadRun(), run);
    // back() on an empty vector is undefined, so the test stops here if nothing was loaded. The
    // last entry is the one that counts, because a store switch can cause more than one load.
    ASSERT_FALSE(world.pages->record->reviewsLoaded.empty());
    EXPECT_EQ(world.pages->record->reviewsLoaded.back().id, world.focusMac.id);
}

// The page models of the pages that read nothing of one app load with the page, with no screen.
TEST(PageLoading, theNichePageLoadsItsModelWithThePage)
{
    // No products are set, which shows that this page needs no app to load.
    LoadingWorld world;

    world.show(Page::niche());

    ASSERT_NE(world.model->niche(), nullptr);
    EXPECT_TRUE(world.model->niche()->loaded());
}

// The settings page's models are made as it opens and read once while it stays open, so that a
// later load of the window keeps what is being typed; closing the page lets them go, and the next
// opening reads every state again. The settings window has models of its own.
TEST(PageLoading, theSettingsPageReadsItsModelsOncePerOpening)
{
    LoadingWorld world;
    world.model->setProducts(groupProducts(world.data->db().apps()));

    world.show(Page::settings());
    const auto page = world.model->settingsPage();
    // The first read must end before the bucket is typed, or its result could arrive later and
    // replace the text.
    ASSERT_TRUE(testing::pumpUntil([&] { return page->keys().loaded(); }));
    page->keys().setBucket("gs://typed");
    world.refreshed();
    EXPECT_EQ(world.model->settingsPage(), page);
    EXPECT_EQ(page->keys().bucket(), "gs://typed");

    const std::weak_ptr<SettingsPage> closed = page;
    world.show(Page::apps());
    // The local pointer above still holds the old page, so a count of 1 means that the model has
    // let go of it. Keeping it alive also ensures that the reopened page cannot reuse its address,
    // which makes the comparison below reliable.
    EXPECT_EQ(closed.use_count(), 1);
    world.show(Page::settings());
    const auto reopened = world.model->settingsPage();
    EXPECT_NE(reopened, page);
    ASSERT_TRUE(testing::pumpUntil([&] { return reopened->keys().loaded(); }));
    // The typed text lived in the closed models alone, so a fresh read finds no bucket.
    EXPECT_EQ(reopened->keys().bucket(), "");

    // The settings window, beside the pages, reads models of its own as it opens.
    const auto window = world.model->openSettings();
    EXPECT_NE(window, reopened);
    EXPECT_TRUE(testing::pumpUntil([&] { return window->keys().loaded(); }));
}

// Without a runtime there is no database to read: neither setting the page nor calling load starts
// a run, so the counter stays at 0, and the awaited task still ends.
TEST(PageLoading, withoutARuntimeNothingLoads)
{
    AppModel model{AppModel::Services{}};
    model.setPage(Page::settings());

    QCoro::waitFor(model.load());

    EXPECT_EQ(model.loadRun(), 0);
}

} // namespace
} // namespace tallisk
