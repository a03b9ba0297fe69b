#include "Pages/PageRoute.h"

#include "AppModel/AppModel.h"
#include "AppModel/PageTable.h"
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
#include "UI/Support/HabitsModel.h"
#include "Model/Support/CoreModelRuntime.h"
#include "Model/Support/EveryPageCase.h"
#include "Pages/PageScreens.h"
#include "Pages/ScreenModules.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace tallisk {
namespace {

TodayModel routeToday(std::int64_t id, Store store = Store::appStore)
{
    TodayModel today;
    today.app = testing::habitsApp(id, store);
    return today;
}

OverviewModel routeOverview(std::int64_t id, Store store = Store::appStore)
{
    OverviewModel overview;
    overview.app = testing::habitsApp(id, store);
    return overview;
}

struct PageAreaCase {
    const char* name;
    Page page;
    PageView expected;
};

class PageArea : public ::testing::TestWithParam<PageAreaCase> {};

// Nothing loaded and no runtime: the pages that wait for a read model show the placeholder, the
// day page and its sub pages go to the stack, and the others show their screen at once.
TEST_P(PageArea, choosesTheBranchOfEveryPageWithNothingLoaded)
{
    auto model = testing::habitsModel();
    model->setPage(GetParam().page);
    EXPECT_EQ(PageRoute::area(*model), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageArea,
    ::testing::Values(
        PageAreaCase{"today", Page::today(testing::kHabitsProduct), PageView::dayStack()},
        PageAreaCase{"keyword", Page::keyword(1, 7), PageView::dayStack()},
        PageAreaCase{"market", Page::market(1, "fr"), PageView::dayStack()},
        PageAreaCase{"nameWatch", Page::nameWatch(1, "900"), PageView::dayStack()},
        PageAreaCase{"experiment", Page::experiment(testing::kHabitsProduct, 3),
                     PageView::dayStack()},
        PageAreaCase{"keywordTable", Page::keywordTable(),
                     PageView::waitingFor(PageScreen::keywords)},
        PageAreaCase{"storeHistory", Page::storeHistory(),
                     PageView::waitingFor(PageScreen::storeHistory)},
        PageAreaCase{"competitors", Page::competitors(),
                     PageView::waitingFor(PageScreen::competitors)},
        PageAreaCase{"ideas", Page::ideas(), PageView::of(PageScreen::ideas)},
        PageAreaCase{"nextSteps", Page::nextSteps(), PageView::of(PageScreen::nextSteps)},
        PageAreaCase{"proposer", Page::proposer(), PageView::of(PageScreen::proposer)},
        PageAreaCase{"apps", Page::apps(), PageView::of(PageScreen::apps)},
        PageAreaCase{"settings", Page::settings(), PageView::of(PageScreen::settings)},
        PageAreaCase{"reviews", Page::reviews(), PageView::waitingFor(PageScreen::reviews)},
        PageAreaCase{"launchPlan", Page::launchPlan(),
                     PageView::of(PageScreen::launchPlanSkeleton)},
        // The niche finder needs the database.
        PageAreaCase{"niche", Page::niche(), PageView::placeholder()}),
    [](const auto& info) { return std::string(info.param.name); });

// A page no screen module routes would show nothing, and one routed twice would show whichever
// module came first: every case has its row in the model and exactly one route.
TEST(PageRoute, everyPageCaseHasARowAndExactlyOneRoute)
{
    const auto routes = ScreenModules::routes();
    for (const Page& page : testing::everyPageCase()) {
        const auto index = page.value.index();
        const auto& rows = pageDescriptors();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const PageDescriptor& row) { return row.matches(page); }))
            << "page case " << index;
        const auto routed =
            std::count_if(routes.begin(), routes.end(),
                          [&](const PageRouteRow& row) { return row.matches(page); });
        EXPECT_EQ(routed, 1) << "page case " << index;
        EXPECT_NE(PageRoute::route(page), nullptr) << "page case " << index;
    }
}

// The screens a page's route names as the page waits, once its read failed and once the day page
// is ready: the screen it shows or waits for, its skeleton, and for a page of the day-page stack
// the day page's own.
std::set<PageScreen> routedScreens(AppModel& model, const Page& page, const PageRouteRow& route)
{
    std::set<PageScreen> screens;
    const auto note = [&](const PageView& view) {
        if (view.kind == PageView::Kind::screen) screens.insert(view.screen);
        if (view.awaited) screens.insert(*view.awaited);
    };
    enum class Stand { waiting, failed, dayReady };
    for (const Stand stand : {Stand::waiting, Stand::failed, Stand::dayReady}) {
        std::map<std::string, std::string> problems;
        if (stand == Stand::failed)
            for (const auto& key : pageKeys())
                problems[key] = "The page could not be read.";
        model.setProblems(std::move(problems));
        model.setPage(page);
        if (stand == Stand::dayReady) {
            model.setTodayRead(routeToday(1));
            model.setOverviewRead(routeOverview(1));
        } else {
            model.setTodayRead(std::nullopt);
            model.setOverviewRead(std::nullopt);
        }
        const PageView area = route.area(model, page);
        note(area);
        if (route.sub) note(route.sub(model, page));
        // The day-page stack shows the day page, or its skeleton while the day is read.
        if (area.kind == PageView::Kind::dayStack) {
            note(PageRoute::dayPage(model));
            note(PageView::of(PageScreen::overview));
            note(PageView::of(PageScreen::overviewSkeleton));
        }
    }
    return screens;
}

// A route whose screen no module's screen row builds would leave its page on the not-available
// placeholder for good: every screen a page case is routed to is one the window builds.
TEST(PageRoute, everyScreenAPageCaseIsRoutedToIsBuiltByAScreenRow)
{
    AppModel::Services services;
    services.runtime = std::make_shared<testing::CoreModelRuntime>();
    AppModel model{std::move(services)};
    model.setProducts(groupProducts(
        {testing::habitsApp(1, Store::appStore), testing::habitsApp(2, Store::googlePlay)}));
    model.setLastProductID(std::string(testing::kHabitsProduct));
    const PageScreenFactory window = windowPageScreens();
    for (const Page& emptyCase : testing::everyPageCase()) {
        const auto index = emptyCase.value.index();
        const PageRouteRow* route = PageRoute::route(emptyCase);
        if (route == nullptr) continue; // refused by the test above
        // A page of the product's own and of its App Store app.
        Page page = emptyCase;
        if (page.is<Page::Today>()) page = Page::today(testing::kHabitsProduct);
        if (page.is<Page::Experiment>()) page = Page::experiment(testing::kHabitsProduct, 3);
        if (page.is<Page::Keyword>()) page = Page::keyword(1, 7);
        if (page.is<Page::Market>()) page = Page::market(1, "fr");
        if (page.is<Page::NameWatch>()) page = Page::nameWatch(1, "900");
        const auto screens = routedScreens(model, page, *route);
        EXPECT_FALSE(screens.empty()) << "page case " << index;
        for (const PageScreen screen : screens) {
            const auto named = static_cast<int>(screen);
            ASSERT_TRUE(window.has(screen)) << "page case " << index << ", screen " << named;
            QWidget parent;
            EXPECT_NE(window(screen, model, &parent), nullptr)
                << "page case " << index << ", screen " << named;
        }
    }
}

TEST(PageRoute, noPageShowsTheNoAppViewOnlyWithADatabase)
{
    AppModel without{AppModel::Services{}};
    EXPECT_EQ(PageRoute::area(without), PageView::placeholder());

    AppModel::Services services;
    services.runtime = std::make_shared<testing::CoreModelRuntime>();
    AppModel with{std::move(services)};
    EXPECT_EQ(PageRoute::area(with), PageView::noApp());

    // With no product at all, a page about an app has nothing to wait for; the others still
    // show their screen.
    for (const Page& page : {Page::keywordTable(), Page::storeHistory(), Page::competitors(),
                             Page::reviews(), Page::launchPlan(), Page::today("gone")}) {
        with.setPage(page);
        EXPECT_EQ(PageRoute::area(with), PageView::noApp()) << page.value.index();
    }
    with.setPage(Page::apps());
    EXPECT_EQ(PageRoute::area(with), PageView::of(PageScreen::apps));
}

TEST(PageRoute, aListPageShowsItsScreenOnlyForAReadModelOfThePagesApp)
{
    auto model = testing::habitsModel();
    model->setPage(Page::keywordTable());
    model->setOverviewRead(routeOverview(1));
    EXPECT_EQ(PageRoute::area(*model), PageView::of(PageScreen::keywords));

    // Right after the store switch the App Store overview is still held: it is not shown.
    model->setStore(Store::googlePlay);
    EXPECT_EQ(PageRoute::area(*model), PageView::waitingFor(PageScreen::keywords));
    model->setOverviewRead(routeOverview(2, Store::googlePlay));
    EXPECT_EQ(PageRoute::area(*model), PageView::of(PageScreen::keywords));

    StoreHistoryModel history;
    history.app = testing::habitsApp(1, Store::appStore);
    model->setStoreHistoryRead(history);
    model->setPage(Page::storeHistory());
    EXPECT_EQ(PageRoute::area(*model), PageView::waitingFor(PageScreen::storeHistory));
    history.app = testing::habitsApp(2, Store::googlePlay);
    model->setStoreHistoryRead(history);
    EXPECT_EQ(PageRoute::area(*model), PageView::of(PageScreen::storeHistory));

    MeasuredCompetitors competitors;
    competitors.app = testing::habitsApp(2, Store::googlePlay);
    model->setCompetitorsRead(competitors);
    model->setPage(Page::competitors());
    EXPECT_EQ(PageRoute::area(*model), PageView::of(PageScreen::competitors));

    // The reviews page waits for the reviews model to hold the page's app, Google Play's here.
    model->setPage(Page::reviews());
    model->setReviewsAppID(1);
    EXPECT_EQ(PageRoute::area(*model), PageView::waitingFor(PageScreen::reviews));
    model->setReviewsAppID(2);
    EXPECT_EQ(PageRoute::area(*model), PageView::of(PageScreen::reviews));
}

TEST(PageRoute, pagesAppIsTheCurrentProductsAppOnTheShownStore)
{
    auto model = testing::habitsModel();
    // The settings page belongs to no product: no page's app, whatever was chosen last.
    model->setPage(Page::settings());
    EXPECT_EQ(PageRoute::pagesApp(*model), std::nullopt);
    EXPECT_TRUE(PageRoute::belongsToPagesApp(*model, std::nullopt));
    EXPECT_FALSE(PageRoute::belongsToPagesApp(*model, 1));

    model->setPage(Page::keywordTable());
    ASSERT_TRUE(PageRoute::pagesApp(*model).has_value());
    EXPECT_EQ(PageRoute::pagesApp(*model)->id, 1);
    EXPECT_TRUE(PageRoute::belongsToPagesApp(*model, 1));
    EXPECT_FALSE(PageRoute::belongsToPagesApp(*model, std::nullopt));

    // A product without an app on the shown store leaves the reviews page waiting.
    auto iosOnly = std::make_unique<AppModel>(AppModel::Services{});
    iosOnly->setProducts(groupProducts({testing::habitsApp(1, Store::appStore)}));
    iosOnly->setPage(Page::reviews());
    iosOnly->setStore(Store::googlePlay);
    EXPECT_EQ(PageRoute::pagesApp(*iosOnly), std::nullopt);
    EXPECT_EQ(PageRoute::area(*iosOnly), PageView::waitingFor(PageScreen::reviews));
}

TEST(PageRoute, aProblemReplacesTheSkeletonsWithItsText)
{
    auto model = testing::habitsModel();
    model->setProblems({{"launchPlan", "The plan could not be read."},
                        {"today", "The day could not be read."},
                        {"nameWatch", "The watch could not be read."}});
    model->setPage(Page::launchPlan());
    EXPECT_EQ(PageRoute::area(*model), PageView::waitingFor(PageScreen::launchPlan));
    model->setPage(Page::today(testing::kHabitsProduct));
    EXPECT_EQ(PageRoute::dayPage(*model), PageView::waitingFor(PageScreen::overview));
    model->setPage(Page::nameWatch(1, "900"));
    EXPECT_EQ(PageRoute::subPage(*model), PageView::waitingFor(PageScreen::nameWatch));
}

TEST(DayPageRoute, theDayPageIsReadyOnlyWithTodayAndOverviewOfThePagesApp)
{
    auto model = testing::habitsModel();
    model->setPage(Page::today(testing::kHabitsProduct));
    EXPECT_EQ(PageRoute::dayPage(*model), PageView::of(PageScreen::overviewSkeleton));

    model->setTodayRead(routeToday(1));
    EXPECT_FALSE(PageRoute::dayPageReady(*model));
    model->setOverviewRead(routeOverview(1));
    EXPECT_TRUE(PageRoute::dayPageReady(*model));
    EXPECT_EQ(PageRoute::dayPage(*model), PageView::of(PageScreen::overview));

    // Under a sub page the ready day page stays; one that is not ready is not built at all.
    model->setPage(Page::keyword(1, 7));
    EXPECT_EQ(PageRoute::dayPage(*model), PageView::of(PageScreen::overview));
    model->setOverviewRead(routeOverview(2, Store::googlePlay));
    EXPECT_EQ(PageRoute::dayPage(*model), PageView::nothing());

    model->setPage(Page::today(testing::kHabitsProduct));
    EXPECT_EQ(PageRoute::dayPage(*model), PageView::of(PageScreen::overviewSkeleton));
}

TEST(DayPageRoute, subPagesWaitForTheirOwnReadModel)
{
    auto model = testing::habitsModel();
    model->setPage(Page::today(testing::kHabitsProduct));
    EXPECT_EQ(PageRoute::subPage(*model), PageView::nothing());
    model->setPage(Page::experiment(testing::kHabitsProduct, 3));
    EXPECT_EQ(PageRoute::subPage(*model), PageView::nothing());
    EXPECT_EQ(PageRoute::dayPage(*model), PageView::nothing());

    model->setPage(Page::keyword(1, 7));
    EXPECT_EQ(PageRoute::subPage(*model), PageView::waitingFor(PageScreen::keyword));
    KeywordDetailModel keyword;
    keyword.app = testing::habitsApp(1, Store::appStore);
    keyword.phrase.id = 7;
    model->setKeywordRead(keyword);
    EXPECT_EQ(PageRoute::subPage(*model), PageView::of(PageScreen::keyword));

    model->setPage(Page::market(1, "fr"));
    EXPECT_EQ(PageRoute::subPage(*model), PageView::waitingFor(PageScreen::market));
    MarketModel market;
    market.app = testing::habitsApp(1, Store::appStore);
    market.country = "fr";
    model->setMarketRead(market);
    EXPECT_EQ(PageRoute::subPage(*model), PageView::of(PageScreen::market));

    // A name watch of the same app but another store id is treated as missing.
    model->setPage(Page::nameWatch(1, "900"));
    NameWatchDetail detail;
    detail.app = testing::habitsApp(1, Store::appStore);
    detail.storeID = "901";
    model->setNameWatchRead(detail);
    EXPECT_EQ(PageRoute::subPage(*model), PageView::of(PageScreen::nameWatchSkeleton));
    detail.storeID = "900";
    model->setNameWatchRead(detail);
    EXPECT_EQ(PageRoute::subPage(*model), PageView::of(PageScreen::nameWatch));
}

} // namespace
} // namespace tallisk
