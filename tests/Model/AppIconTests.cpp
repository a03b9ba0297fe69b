/*
 * Checks how AppModel counts the icon files in its cache folder and when the icons version moves.
 * Each test builds a model through iconModel, asks for a count or a fetch, and lets
 * testing::settleModel finish the started work before it reads the result. The version follows the
 * number of files, not their contents, and a model without a runtime has no cache to count.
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
#include "Model/Support/ModelDataFolder.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tallisk {
namespace {

std::unique_ptr<AppModel> iconModel(std::shared_ptr<PageContext> runtime)
{
    AppModel::Services services;
    services.runtime = std::move(runtime);
    services.pageModels = std::make_shared<testing::FakePageModelFactory>();
    return std::make_unique<AppModel>(std::move(services));
}

TEST(AppIcons, theVersionGrowsOnceForEachChangeInTheNumberOfIconFiles)
{
    auto data = std::make_shared<testing::ModelDataFolder>();
    auto model = iconModel(data);
    ASSERT_TRUE(model->icons().has_value());
    const auto folder = model->icons()->directory();

    // The first count always differs from "not counted yet", even with no icon at all.
    model->noteIcons();
    testing::settleModel();
    EXPECT_EQ(model->iconCount(), 0);
    EXPECT_EQ(model->iconsVersion(), 1);
    // This second count finds 0 files again, so the version stays at 1.
    model->noteIcons();
    testing::settleModel();
    EXPECT_EQ(model->iconsVersion(), 1);

    // The hidden file counts too: 0 files become 3, and the version rises once for the whole
    // batch, from 1 to 2.
    for (const auto* name : {"ios-1", "ios-2", ".hidden"})
        testing::writeFileBytes(folder / name, "icon");
    model->noteIcons();
    testing::settleModel();
    EXPECT_EQ(model->iconCount(), 3);
    EXPECT_EQ(model->iconsVersion(), 2);

    // An icon replaced under its own name changes nothing.
    testing::writeFileBytes(folder / "ios-1", "newer icon");
    model->noteIcons();
    testing::settleModel();
    EXPECT_EQ(model->iconsVersion(), 2);
}

TEST(AppIcons, aFetchWithNothingWantedLeavesTheVersionAlone)
{
    auto model = iconModel(std::make_shared<testing::ModelDataFolder>());
    // The first count takes the version to 1, so a 1 after the fetch means that the fetch added
    // nothing.
    model->noteIcons();
    testing::settleModel();

    model->fetchIcons();
    testing::settleModel();

    EXPECT_EQ(model->iconsVersion(), 1);
}

TEST(AppIcons, withoutARuntimeThereIsNoIconCacheAndNothingIsCounted)
{
    auto model = iconModel(nullptr);

    model->noteIcons();
    testing::settleModel();
    model->fetchIcons();
    model->fillFaces();

    // The count keeps its starting value of -1, which stays distinct from the 0 of an empty
    // folder.
    EXPECT_FALSE(model->icons().has_value());
    EXPECT_EQ(model->iconsVersion(), 0);
    EXPECT_EQ(model->iconCount(), -1);
}

} // namespace
} // namespace tallisk
