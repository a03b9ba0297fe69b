/*
 * Checks which stored read models AppModel shows for the page and store in view, and when it
 * signals that they changed. The helpers build a model over a fake page model factory, and the
 * tests put read models in by hand through its setters. Each value has two getters: one such as
 * todayRead() returns what is stored, while one such as today() returns it only if it fits the
 * current app and page. Moving to another page or store therefore hides a read without discarding
 * it.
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

#include "Model/Support/FakePageModels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// Habits: App Store app 1, Google Play app 2. No runtime, so nothing loads: the tests place the
// read models themselves.
std::unique_ptr<AppModel> guardedModel()
{
    AppModel::Services services;
    services.pageModels = std::make_shared<testing::FakePageModelFactory>();
    auto model = std::make_unique<AppModel>(std::move(services));
    // Both apps are named Habits and form one product across two stores, so a change of store
    // moves the model from app 1 to app 2 without leaving the product.
    model->setProducts(groupProducts(
        {TrackedApp{1, Store::appStore, "100", "Habits", true, std::nullopt},
         TrackedApp{2, Store::googlePlay, "com.habits", "Habits", true, std::nullopt}}));
    return model;
}

// The id is the one part that varies; the store stays the App Store, so with id 1 the result
// equals the first app of guardedModel().
TrackedApp guardedApp(std::int64_t id)
{
    return TrackedApp{id, Store::appStore, "100", "Habits", true, std::nullopt};
}

KeywordDetailModel guardedKeyword(std::int64_t phraseID)
{
    KeywordDetailModel model;
    model.app = guardedApp(1);
    model.phrase.id = phraseID;
    return model;
}

TEST(PageReadModels, aReadModelOfAnotherAppIsHiddenUntilItsOwnArrives)
{
    auto model = guardedModel();
    model->setPage(Page::today("mine|Habits"));
    TodayModel today;
    today.app = guardedApp(1);
    model->setTodayRead(today);
    ASSERT_TRUE(model->today().has_value());

    // Google Play selects app 2, while the stored read still belongs to app 1: today() must turn
    // empty and todayRead() must keep its value.
    model->setStore(Store::googlePlay);

    EXPECT_FALSE(model->today().has_value());
    EXPECT_TRUE(model->todayRead().has_value());
}

// The day page's reads of one load: a screen told of the first already finds the second in
// place, and a read equal to the one held tells nobody.
TEST(PageReadModels, readsStoredTogetherAreToldOnlyOnceAllAreInAndOnlyWhenTheyChanged)
{
    auto model = guardedModel();
    model->setPage(Page::today("mine|Habits"));
    TodayModel today;
    today.app = guardedApp(1);
    OverviewModel overview;
    overview.app = guardedApp(1);
    model->setOverviewRead(overview);
    // The stored overview keeps its earlier count; this changes the local copy alone, so the later
    // store brings in a real difference.
    overview.keywords = 3;

    std::vector<AppModel::Prop> told;
    std::optional<std::int64_t> overviewSeenWithToday;
    // Connected after the first overview was placed, so that signal is not recorded and the list
    // holds just what storeTogether causes.
    QObject::connect(model.get(), &AppModel::changed, [&](AppModel::Prop prop) {
        told.push_back(prop);
        if (prop == AppModel::Prop::todayRead)
            overviewSeenWithToday = model->overviewRead()->keywords;
    });
    PageHost& host = *model;
    host.storeTogether<TodayModel, OverviewModel>(today, overview);

    // Signals follow the order of the template arguments, but the count of 3 read during the first
    // signal shows that both values were stored before either was told.
    EXPECT_EQ(told, (std::vector{AppModel::Prop::todayRead, AppModel::Prop::overviewRead}));
    EXPECT_EQ(overviewSeenWithToday, 3);

    told.clear();
    host.storeTogether<TodayModel, OverviewModel>(today, overview);
    EXPECT_TRUE(told.empty());
}

TEST(PageReadModels, onItsOwnPageADetailMustBeThatPagesPhraseOrCountry)
{
    auto model = guardedModel();
    model->setKeywordRead(guardedKeyword(5));
    MarketModel market;
    market.app = guardedApp(1);
    market.country = "us";
    model->setMarketRead(market);

    model->setPage(Page::keyword(1, 7));
    EXPECT_FALSE(model->keyword().has_value());
    model->setPage(Page::keyword(1, 5));
    EXPECT_TRUE(model->keyword().has_value());
    // The table page names no phrase, so belonging to the current app is enough and phrase 5 stays
    // visible. The read was set once, before the first page change, so page changes leave it in
    // place.
    model->setPage(Page::keywordTable());
    EXPECT_TRUE(model->keyword().has_value());

    model->setPage(Page::market(1, "fr"));
    EXPECT_FALSE(model->market().has_value());
    model->setPage(Page::market(1, "us"));
    EXPECT_TRUE(model->market().has_value());
}

// Setting the products in guardedModel() must not fill any read model either, since that is all
// that happens before these checks.
TEST(PageReadModels, aNewModelStartsWithTheKeywordPageDefaultsAndNoReadModels)
{
    const auto model = guardedModel();

    EXPECT_EQ(model->keywordDays(), 30);
    EXPECT_EQ(model->keywordFilter(), KeywordFilter::all());
    EXPECT_EQ(model->keywordCountry(), std::nullopt);
    EXPECT_FALSE(model->todayRead() || model->overviewRead() || model->chartsRead() ||
                 model->trendsRead() || model->keywordRead() || model->marketRead() ||
                 model->nameWatchRead() || model->storeHistoryRead() || model->competitorsRead());
}

} // namespace
} // namespace tallisk
