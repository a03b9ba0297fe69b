#pragma once

#include "AppModel/AppModelState.h"
#include "Navigation/KeywordFilter.h"
#include "NextSteps/NextStep.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/Today.h"
#include "Records/Day.h"
#include "Records/FollowState.h"
#include "Records/Store.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class AppModel;

// What the overview of the day page is given beside its two read models. Each figure that comes
// from elsewhere in the model is kept only when it is today's app's, so a screen built on these
// never shows another app's trends or charts.
struct OverviewInputs {
    TodayModel today;
    OverviewModel overview;
    std::optional<OverviewTrends> trends;
    std::vector<NextStep> steps; // the product's open next steps, in the advisor's order
    // The day measuring stopped on, when the pages show an earlier day than today and the overview
    // is that day's.
    std::optional<Day> stoppedOn;
    int competitors = 0; // competitors followed
    bool accountSaved = false;
    bool notOut = false;
    std::vector<Store> stores; // of the current product, for the store switch
    std::optional<CategoryChartsCard> charts;
    bool opensRating = false; // the rating leads to the reviews, for the user's own app only
    FollowState followState;
};

namespace PageInputs {

// None unless the today page's descriptor finds the day page ready.
std::optional<OverviewInputs> overview(const AppModel& model);

// The today read model beside the keyword table's overview: only when both are of one app.
ReadSlot<TodayModel> keywordsToday(const AppModel& model);

// Whether the proposer writes for a product not out yet: the current product is the user's own and
// every one of its apps is unreleased. False without a current product.
bool proposerNotOut(const AppModel& model);

// The last web-archive reading's outcome, for the traffic page of the app it was read for only.
std::optional<ActionOutcome> archiveOutcome(const AppModel& model);

// The app whose reviews the reviews page shows: of the page's app and its App Store twins, the one
// that holds their figures. None without a page's app.
std::optional<TrackedApp> reviewsHolder(const AppModel& model);

// The name-watch skeleton's way back: the page's app's name followed by its overview, or empty
// without a page's app.
std::string nameWatchBack(const AppModel& model);

// Opens the keyword table with a filter over one country (none: all of them).
void openKeywords(AppModel& model, KeywordFilter filter, std::optional<std::string> country);

} // namespace PageInputs

} // namespace tallisk
