/*
 * Checks what PageInputs derives from an AppModel for the pages. Tests build a model without
 * services, set its page and read models by hand, then compare the answers; openKeywords is the
 * exception, as it changes the model and the test reads the model back. Most tests start from
 * inputsModel, which holds one product with two apps, and change one fact at a time, so a changed
 * answer points to that fact. App ids tie the parts together: a read model or outcome counts for a
 * page when its id is that of the page's app.
 */
#include "PageInputs/PageInputs.h"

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

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tallisk {
namespace {

// The part after the bar matches the name inputsApp gives its apps, so a change of that name has
// to be made here and in inputsModel too.
constexpr const char* kInputsProduct = "mine|Habits";
constexpr Day kInputsToday{2026, 12, 17};

// The store id follows from the row id, so app 1 gets "s1" and app 2 gets "s2". Apps with
// different ids share a store id only where a test sets it.
TrackedApp inputsApp(std::int64_t id, Store store, bool isMine = true)
{
    return TrackedApp{id, store, "s" + std::to_string(id), "Habits", isMine, std::nullopt};
}

// Only the app id is filled in, because the tests ask just whether the trends come through for
// that app.
OverviewTrends inputsTrends(std::int64_t appID)
{
    OverviewTrends trends;
    trends.appID = appID;
    return trends;
}

// Habits on the App Store (1) and Google Play (2), its day page loaded for the App Store app.
std::unique_ptr<AppModel> inputsModel(bool isMine = true)
{
    auto model = std::make_unique<AppModel>(AppModel::Services{});
    model->setProducts(groupProducts(
        {inputsApp(1, Store::appStore, isMine), inputsApp(2, Store::googlePlay, isMine)}));
    // The page has to name the product with the same ownership as the apps above, so the prefix
    // changes with isMine.
    model->setPage(Page::today(isMine ? kInputsProduct : "watched|Habits"));
    TodayModel today;
    today.app = inputsApp(1, Store::appStore, isMine);
    // The two entries give the competitor count of 2 that the overview test expects.
    today.followed = {"s11", "s12"};
    model->setTodayRead(today);
    OverviewModel overview;
    overview.app = inputsApp(1, Store::appStore, isMine);
    // This is 16 December 2026, the day before kInputsToday. The stoppedOn cases depend on it.
    overview.day = kInputsToday.adding(-1);
    model->setOverviewRead(overview);
    return model;
}

TEST(OverviewInputs, noneUntilTheDayPageIsReady)
{
    auto model = inputsModel();
    // Today's read model stays loaded, so the missing overview alone must be enough to give no
    // inputs.
    model->setOverviewRead(std::nullopt);
    EXPECT_EQ(PageInputs::overview(*model), std::nullopt);
}

TEST(OverviewInputs, derivesTheOverviewsFactsForTodaysApp)
{
    auto model = inputsModel();
    // The account's store and the unreleased id both fit app 1, the app of the day page, so both
    // flags must come out true.
    model->setStoreAccounts({Store::appStore});
    model->setUnreleased({1});
    model->setTrendsRead(inputsTrends(1));
    CategoryChartsCard charts;
    charts.appID = 1;
    model->setChartsRead(charts);

    const auto inputs = PageInputs::overview(*model);
    ASSERT_TRUE(inputs.has_value());
    EXPECT_EQ(inputs->competitors, 2);
    EXPECT_TRUE(inputs->accountSaved);
    EXPECT_TRUE(inputs->notOut);
    // The stores are those of the whole product, although the read models hold only app 1.
    EXPECT_EQ(inputs->stores, (std::vector<Store>{Store::appStore, Store::googlePlay}));
    EXPECT_TRUE(inputs->trends.has_value());
    EXPECT_TRUE(inputs->charts.has_value());
    EXPECT_TRUE(inputs->opensRating);

    // Another app's trends and charts are left out; the overview shows without them.
    model->setTrendsRead(inputsTrends(2));
    // Id 2 is the same product's Google Play app, so belonging to the product is not enough for a
    // match.
    charts.appID = 2;
    model->setChartsRead(charts);
    model->setStoreAccounts({Store::googlePlay});
    const auto other = PageInputs::overview(*model);
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(other->trends.has_value());
    EXPECT_FALSE(other->charts.has_value());
    EXPECT_FALSE(other->accountSaved);
}

TEST(OverviewInputs, aCompetitorsOverviewOpensNoRating)
{
    auto model = inputsModel(false);
    const auto inputs = PageInputs::overview(*model);
    ASSERT_TRUE(inputs.has_value());
    EXPECT_FALSE(inputs->opensRating);
    EXPECT_FALSE(inputs->notOut);
}

// One row of the stoppedOn table. The name becomes the test's suffix, so it must be unique in the
// suite and hold only letters, digits and underscores.
struct OverviewStoppedCase {
    const char* name;
    Day shown;
    std::optional<Day> expected;
};

class OverviewStoppedOn : public ::testing::TestWithParam<OverviewStoppedCase> {};

// The overview's day is yesterday.
TEST_P(OverviewStoppedOn, isTheShownDayOnlyWhenEarlierThanTodayAndTheOverviews)
{
    auto model = inputsModel();
    model->setShownDay(ShownDay{GetParam().shown, kInputsToday});
    const auto inputs = PageInputs::overview(*model);
    ASSERT_TRUE(inputs.has_value());
    EXPECT_EQ(inputs->stoppedOn, GetParam().expected);
}

// With the overview on the 16th and today the 17th, showing the 16th gives the 16th. Showing the
// 17th gives none because it is today, and showing the 14th gives none because it is not the
// overview's day.
INSTANTIATE_TEST_SUITE_P(Cases, OverviewStoppedOn,
                         ::testing::Values(OverviewStoppedCase{"yesterday", kInputsToday.adding(-1),
                                                               kInputsToday.adding(-1)},
                                           OverviewStoppedCase{"today", kInputsToday, std::nullopt},
                                           OverviewStoppedCase{"notTheOverviewsDay",
                                                               kInputsToday.adding(-3),
                                                               std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageInputs, theKeywordTableGetsTodayOnlyWhenItIsTheOverviewsApp)
{
    auto model = inputsModel();
    model->setPage(Page::keywordTable());
    EXPECT_TRUE(PageInputs::keywordsToday(*model).has_value());
    model->setOverviewRead(std::nullopt);
    EXPECT_FALSE(PageInputs::keywordsToday(*model).has_value());
}

TEST(PageInputs, theArchiveOutcomeShowsOnlyOnTheTrafficPageOfItsApp)
{
    auto model = inputsModel();
    model->setPage(Page::storeHistory());
    StoreHistoryModel history;
    history.app = inputsApp(1, Store::appStore);
    model->setStoreHistoryRead(history);
    const ActionOutcome read{"12 captures read.", true};
    // The same result is filed first under app 2 and then under app 1, so only the id decides
    // whether it shows.
    model->setArchiveOutcome(ArchiveOutcome{2, read});
    EXPECT_EQ(PageInputs::archiveOutcome(*model), std::nullopt);
    model->setArchiveOutcome(ArchiveOutcome{1, read});
    EXPECT_EQ(PageInputs::archiveOutcome(*model), read);
}

TEST(PageInputs, theReviewsOfAnIPadAppAreHeldByItsIPhoneTwin)
{
    AppModel model{AppModel::Services{}};
    TrackedApp iPad = inputsApp(4, Store::iPad);
    TrackedApp iPhone = inputsApp(3, Store::appStore);
    // A shared store id makes the two apps one listing; inputsApp alone would give them "s4" and
    // "s3".
    iPad.storeID = iPhone.storeID = "1000001";
    model.setProducts(groupProducts({iPhone, iPad}));
    model.setPage(Page::reviews());
    EXPECT_EQ(PageInputs::reviewsHolder(model), iPhone);
    model.setStore(Store::iPad);
    EXPECT_EQ(PageInputs::reviewsHolder(model), iPhone);
    // The product has no Google Play app, so there is nobody to hold the reviews.
    model.setStore(Store::googlePlay);
    EXPECT_EQ(PageInputs::reviewsHolder(model), std::nullopt);
}

TEST(PageInputs, theProposerWritesForAProductNotOutOnlyWhenAllItsAppsAreUnreleased)
{
    auto model = inputsModel();
    model->setPage(Page::proposer());
    // App 2 is still out, so the product as a whole counts as out.
    model->setUnreleased({1});
    EXPECT_FALSE(PageInputs::proposerNotOut(*model));
    model->setUnreleased({1, 2});
    EXPECT_TRUE(PageInputs::proposerNotOut(*model));
    // Both apps stay unreleased here, so the change of page alone turns the answer to false.
    model->setPage(Page::settings());
    EXPECT_FALSE(PageInputs::proposerNotOut(*model));
}

TEST(PageInputs, openKeywordsFiltersOverAllCountriesWithoutOne)
{
    auto model = inputsModel();
    // A country left from before would narrow the list to France, so the call must clear it when
    // it is given none.
    model->setKeywordCountry(std::string("fr"));
    PageInputs::openKeywords(*model, KeywordFilter::topTen(), std::nullopt);
    EXPECT_EQ(model->keywordFilter(), KeywordFilter::topTen());
    EXPECT_EQ(model->keywordCountry(), std::nullopt);
    EXPECT_EQ(model->page(), Page::keywordTable());
}

TEST(PageInputs, theNameWatchSkeletonLeadsBackToTheAppsOverview)
{
    auto model = inputsModel();
    // No name watch is loaded, so the label has to come from what the model already holds about
    // app 1.
    model->setPage(Page::nameWatch(1, "900"));
    EXPECT_EQ(PageInputs::nameWatchBack(*model), "Habits, Overview");
    model->setPage(Page::settings());
    EXPECT_EQ(PageInputs::nameWatchBack(*model), "");
}

} // namespace
} // namespace tallisk
