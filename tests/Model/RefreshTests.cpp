/*
 * Runs AppModel's refresh over a real data folder and checks what the model shows afterwards:
 * product groups, phrase and top-ten counts, connected stores, the daily time, problems and the
 * first page. A test arranges the folder first, then calls refreshed(), which builds the model and
 * waits for one refresh; a test that changes the database, keychain or environment later calls
 * refresh() again before it looks. The parameterised cases choose the first page through
 * environment variables. The last test calls StartPage::from directly and needs no model.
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
#include "Records/RankObservation.h"
#include "Work/ModelClock.h"
#include "History/HistoryJob.h"
#include "Navigation/StartPage.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include "Model/Support/FakePageModels.h"
#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tallisk {
namespace {

// Habits (own; App Store, Google Play), Focus (own; Mac) and Rival (watched; App Store) in a real
// data folder; Habits' App Store app tracks "habit tracker" in the US and, in English and in
// French, in Canada.
struct RefreshingWorld {
    // Stays the first member: the initialisers of the apps and the phrase below call into it, and
    // members are built in the order they are declared.
    std::shared_ptr<testing::ModelDataFolder> data = std::make_shared<testing::ModelDataFolder>();
    TrackedApp habits = data->app(Store::appStore, "100", "Habits", true);
    TrackedApp habitsPlay = data->app(Store::googlePlay, "com.habits", "Habits", true);
    TrackedApp focusMac = data->app(Store::mac, "200", "Focus", true);
    TrackedApp rival = data->app(Store::appStore, "300", "Rival", false);
    // Only the US phrase is kept, because tests need its id to record a rank and to name the
    // keyword page they expect.
    Phrase tracker = data->track(habits, "habit tracker", Market::appStore("us", "en"));
    // Null until refreshed() is called, so that a test can still change the folder before the
    // model first reads it.
    std::unique_ptr<AppModel> model;

    RefreshingWorld()
    {
        data->track(habits, "habit tracker", Market::appStore("ca", "en"));
        data->track(habits, "habit tracker", Market::appStore("ca", "fr"));
    }

    // Each call builds a new model and destroys the former one, which ends any reference to it.
    // Call it once per world and use model.refresh() for later reads.
    AppModel& refreshed()
    {
        AppModel::Services services;
        // The model and the test share this folder, so what a test writes through data is what the
        // next refresh reads.
        services.runtime = data;
        services.clock = std::make_shared<testing::VirtualModelClock>();
        services.pageModels = std::make_shared<testing::FakePageModelFactory>();
        model = std::make_unique<AppModel>(std::move(services));
        QCoro::waitFor(model->refresh());
        testing::settleModel();
        return *model;
    }
};

TEST(Refresh, groupsTheAppsAndCountsTheirPhrasesByMarketAndText)
{
    RefreshingWorld world;
    auto& model = world.refreshed();

    // Four apps make three products: the two Habits apps fall into one, Focus and Rival stand
    // alone.
    ASSERT_THAT(model.products(), ::testing::SizeIs(3));
    EXPECT_EQ(model.products()[0].id, "mine|Habits");
    EXPECT_EQ(model.products()[0].android, world.habitsPlay);
    // The two Canadian languages are one market for the product, two trackings for the app.
    EXPECT_EQ(model.phraseCount(model.products()[0]), 2);
    // us/en, ca/en and ca/fr make 3 for the app; the product above counts us and ca once each,
    // which makes 2.
    EXPECT_EQ(model.phraseCount(world.habits), 3);
    EXPECT_EQ(model.phraseCount(world.focusMac), 0);
    // at() throws for a missing key, so this also checks that a product without phrases has an
    // entry of 0 and is not left out.
    EXPECT_EQ(model.phraseCounts().at("mine|Focus"), 0);
    ASSERT_EQ(model.trackedMarkets().count(*world.habits.id), 1u);
    // ElementsAre takes the keys in the map's order, hence ca before us. Canada has one entry
    // although it is tracked in two languages.
    EXPECT_THAT(model.trackedMarkets().at(*world.habits.id),
                ::testing::ElementsAre(::testing::Key("ca"), ::testing::Key("us")));
    const auto today = testing::ModelDataFolder::today();
    EXPECT_EQ(model.shownDay(), (ShownDay{today, today}));
    EXPECT_THAT(model.experiments(), ::testing::IsEmpty());
    EXPECT_EQ(model.problems().count("apps"), 0u);
}

TEST(Refresh, countsEachAppsKeywordsInTheTopTenForTheSwitcher)
{
    RefreshingWorld world;
    RankObservation closing;
    closing.day = testing::ModelDataFolder::today();
    closing.appID = *world.habits.id;
    closing.phraseID = *world.tracker.id;
    closing.sample = RankObservation::final;
    closing.status = ObservationStatus::measured(4);
    closing.source = "test";
    world.data->db().record(closing);

    auto& model = world.refreshed();
    // Rank 4 lies within the first ten, so Habits counts 1. Comparing the whole map also shows
    // that apps without such a keyword have no entry at all.
    EXPECT_EQ(model.topTens(), (std::map<std::int64_t, int>{{*world.habits.id, 1}}));

    // The same day, app, phrase and sample are recorded again, now as not ranked. The next refresh
    // has to count from this reading and drop the app from the map, not keep it at 0.
    closing.status = ObservationStatus::notRanked(250);
    world.data->db().record(closing);
    QCoro::waitFor(model.refresh());
    EXPECT_THAT(model.topTens(), ::testing::IsEmpty());
}

TEST(Refresh, readsTheConsoleKeysAndTheDailyTimeOfTheInstalledUnit)
{
    RefreshingWorld world;
    world.data->keychain->items["appstoreconnect:KEY1"] = "{}";
    world.data->keychain->items["googleplay"] = "{}";
    // Hour 7 and minute 5 must come out padded to two digits each, as "07:05".
    world.data->schedule = LaunchAgent::Schedule{7, 5};

    auto& model = world.refreshed();
    // Google Play also needs the bucket of its reports.
    EXPECT_EQ(model.storeAccounts(), (std::set<Store>{Store::appStore}));
    EXPECT_EQ(model.dailyTime(), "07:05");

    // The keychain stays as it was: storing this setting is all it takes for the second refresh to
    // add Google Play.
    world.data->db().setSetting(HistoryJob::playBucketSetting, "pubsite_prod_1");
    QCoro::waitFor(model.refresh());
    EXPECT_EQ(model.storeAccounts(), (std::set<Store>{Store::appStore, Store::googlePlay}));

    // A copy of the data folder is not what the installed unit measures.
    world.data->env["TALLISK_DATA_DIR"] = world.data->folder.path().string();
    // The variable alone hides the daily time, even though it names the very folder in use and the
    // schedule is still set.
    QCoro::waitFor(model.refresh());
    EXPECT_EQ(model.dailyTime(), std::nullopt);
}

TEST(Refresh, anOwnProductWhoseAppsAreAllUnreleasedOpensOnItsLaunchPlan)
{
    RefreshingWorld world;
    // Habits has two apps, and both are marked so that no released one is left in the product.
    world.data->db().setUnreleased(*world.habits.id, true);
    world.data->db().setUnreleased(*world.habitsPlay.id, true);

    auto& model = world.refreshed();

    EXPECT_EQ(model.page(), Page::launchPlan());
    // Page::launchPlan() carries no product, so the last product id is what tells whose plan is
    // shown.
    EXPECT_EQ(model.lastProductID(), "mine|Habits");
}

TEST(Refresh, withoutTrackedAppsNoPageIsChosen)
{
    AppModel::Services services;
    services.runtime = std::make_shared<testing::ModelDataFolder>();
    services.pageModels = std::make_shared<testing::FakePageModelFactory>();
    AppModel model(std::move(services));

    QCoro::waitFor(model.refresh());

    // An empty folder is a normal state: there is no product and no page, but no problem is
    // reported either.
    EXPECT_THAT(model.products(), ::testing::IsEmpty());
    EXPECT_EQ(model.page(), std::nullopt);
    EXPECT_EQ(model.problem(), std::nullopt);
}

TEST(Refresh, anUnreadableTrackingListShowsTheAppsProblemAndCountsNothing)
{
    // The language is fixed because the test compares the start of the problem with an English
    // sentence.
    const Strings::ScopedLanguage english{UILanguage::en};
    RefreshingWorld world;
    auto& model = world.refreshed();
    // Checked before the table goes, so that the 0 further down proves the old count was cleared
    // and not merely never read.
    ASSERT_EQ(model.phraseCount(world.habits), 3);
    // Without this table the trackings can't be read while the apps still can: the products stay
    // and only the counts fall to nothing.
    world.data->db().write([](Connection& c) { Statement{c, "DROP TABLE tracking"}.run(); });

    QCoro::waitFor(model.refresh());

    EXPECT_THAT(model.products(), ::testing::SizeIs(3));
    ASSERT_EQ(model.problems().count("apps"), 1u);
    EXPECT_THAT(model.problems().at("apps"), ::testing::StartsWith("Couldn’t read: "));
    EXPECT_EQ(model.problem(), model.problems().at("apps"));
    EXPECT_EQ(model.phraseCount(world.habits), 0);
    EXPECT_EQ(model.phraseCounts().at("mine|Habits"), 0);
    EXPECT_THAT(model.trackedMarkets(), ::testing::IsEmpty());
}

// The first page, by the launch's environment.
enum class FirstPage { today, settings, usMarket, frMarket, trackerKeyword, ideas };

// One launch: its environment and the page and store expected from it. The name becomes the end of
// the test's name, so it has to be unique and made of letters, digits or underscores.
struct FirstPageCase {
    const char* name;
    Environment environment;
    FirstPage page;
    Store store = Store::appStore;
};

class RefreshFirstPage : public ::testing::TestWithParam<FirstPageCase> {};

// The cases are made before any world exists, so they can't hold ids of apps or phrases. They only
// name a page, and the switch builds it from the ids of this world.
TEST_P(RefreshFirstPage, followsTheStoreAndOpenVariables)
{
    RefreshingWorld world;
    world.data->env = GetParam().environment;
    auto& model = world.refreshed();

    // A market page belongs to the app of the store in use, so the Google Play case expects the
    // same country under another app id.
    const auto app = GetParam().store == Store::googlePlay ? world.habitsPlay : world.habits;
    std::optional<Page> expected;
    switch (GetParam().page) {
    case FirstPage::today:
        expected = Page::today("mine|Habits");
        break;
    case FirstPage::settings:
        expected = Page::settings();
        break;
    case FirstPage::usMarket:
        expected = Page::market(*app.id, "us");
        break;
    case FirstPage::frMarket:
        expected = Page::market(*app.id, "fr");
        break;
    case FirstPage::trackerKeyword:
        expected = Page::keyword(*app.id, *world.tracker.id);
        break;
    case FirstPage::ideas:
        expected = Page::ideas();
        break;
    }
    EXPECT_EQ(model.page(), expected);
    EXPECT_EQ(model.store(), GetParam().store);
    // Holds for the settings and ideas pages too, which name no product themselves.
    EXPECT_EQ(model.lastProductID(), "mine|Habits");
}

// TALLISK_OPEN is split at the bars without its empty parts, and only two parts choose a page:
// "|pays||fr|" gives pays and fr, while "reglages" gives one part and "pays|fr|x" three, so both
// fall back to today. A market opens even where nothing is tracked, as fr shows; a phrase opens
// only where it is tracked, in us but not in de. Case matters in both variables: "Pays" and
// "Android" have no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshFirstPage,
    ::testing::Values(
        FirstPageCase{"noVariables", {}, FirstPage::today},
        FirstPageCase{
            "android", {{"TALLISK_STORE", "android"}}, FirstPage::today, Store::googlePlay},
        FirstPageCase{"capitalAndroid", {{"TALLISK_STORE", "Android"}}, FirstPage::today},
        FirstPageCase{"iosStore", {{"TALLISK_STORE", "ios"}}, FirstPage::today},
        FirstPageCase{"settings", {{"TALLISK_OPEN", "reglages|x"}}, FirstPage::settings},
        FirstPageCase{"settingsAlone", {{"TALLISK_OPEN", "reglages"}}, FirstPage::today},
        FirstPageCase{"threeParts", {{"TALLISK_OPEN", "pays|fr|x"}}, FirstPage::today},
        FirstPageCase{"marketBetweenBars", {{"TALLISK_OPEN", "|pays||fr|"}}, FirstPage::frMarket},
        FirstPageCase{"marketOnGooglePlay",
                      {{"TALLISK_OPEN", "pays|us"}, {"TALLISK_STORE", "android"}},
                      FirstPage::usMarket,
                      Store::googlePlay},
        FirstPageCase{"capitalPays", {{"TALLISK_OPEN", "Pays|fr"}}, FirstPage::today},
        FirstPageCase{
            "trackedPhrase", {{"TALLISK_OPEN", "habit tracker|us"}}, FirstPage::trackerKeyword},
        FirstPageCase{"untrackedPhrase", {{"TALLISK_OPEN", "habit tracker|de"}}, FirstPage::today},
        FirstPageCase{"ideas", {{"TALLISK_OPEN", "idees|habit"}}, FirstPage::ideas}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RefreshFirstPage, theIdeasStartWithTheirSeedAndCountryAndSearch)
{
    RefreshingWorld world;
    world.data->env = {{"TALLISK_OPEN", "idees|habit"}, {"TALLISK_IDEAS_COUNTRY", "fr"}};
    auto& model = world.refreshed();

    EXPECT_EQ(model.ideasSeed(), "habit");
    EXPECT_EQ(model.ideasCountry(), "fr");
    // The store of the test answers nothing: the search ran and found no answer.
    EXPECT_EQ(model.ideasSlot().state, IdeasState::unavailable);
    // The test never starts a search itself, so run 1 is the one the launch started.
    EXPECT_EQ(model.ideasSlot().run, 1);
}

TEST(StartPage, theIdeasTakeTheirCountryAndCheckOnlyFromTheirOwnVariables)
{
    const auto unset = StartPage::from({{"TALLISK_OPEN", "idees|habit"}});
    // Stops the test here if nothing was parsed, since the lines below dereference the result.
    ASSERT_TRUE(unset.has_value());
    EXPECT_EQ(unset->kind, StartPage::Kind::ideas);
    EXPECT_EQ(unset->second, "habit");
    EXPECT_EQ(unset->ideasCountry, "");
    EXPECT_FALSE(unset->checkIdeas);

    const auto set = StartPage::from({{"TALLISK_OPEN", "idees|habit"},
                                      {"TALLISK_IDEAS_COUNTRY", "fr"},
                                      {"TALLISK_IDEAS_CHECK", "1"}});
    EXPECT_EQ(set->ideasCountry, "fr");
    EXPECT_TRUE(set->checkIdeas);

    // The check is on for "1" above but not for "yes": having the variable set is not enough.
    EXPECT_FALSE(StartPage::from({{"TALLISK_OPEN", "idees|habit"}, {"TALLISK_IDEAS_CHECK", "yes"}})
                     ->checkIdeas);
}

} // namespace
} // namespace tallisk
