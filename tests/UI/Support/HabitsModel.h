#pragma once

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

#include <cstdint>
#include <memory>
#include <string>

namespace tallisk::testing {

// The product "Habits" of the page area's tests.
inline constexpr const char* kHabitsProduct = "mine|Habits";

inline TrackedApp habitsApp(std::int64_t id, Store store)
{
    return TrackedApp{id, store, "s" + std::to_string(id), "Habits", true, std::nullopt};
}

// Habits: App Store app 1, Google Play app 2, chosen last. No runtime, so nothing loads: the tests
// place the read models themselves.
inline std::unique_ptr<AppModel> habitsModel()
{
    auto model = std::make_unique<AppModel>(AppModel::Services{});
    model->setProducts(
        groupProducts({habitsApp(1, Store::appStore), habitsApp(2, Store::googlePlay)}));
    model->setLastProductID(std::string(kHabitsProduct));
    return model;
}

} // namespace tallisk::testing
