/*
 * Gathers from the app model what single pages are given, and returns none, false or an empty text
 * where a needed part is absent. Figures sit in separate slots of the model, so their app ids are
 * compared before they are shown together. The functions keep no state of their own; openKeywords
 * is the one that changes the model.
 */
#include "PageInputs/PageInputs.h"

#include "AppModel/AppModel.h"
#include "AppModel/PageTable.h"
#include "ReadModels/StoreHistory.h"
#include "Strings/NameWatchDetail.h"

namespace tallisk {

namespace PageInputs {

namespace {

// A figure kept only for an app that has an id and is the figure's.
template <typename Figure>
std::optional<Figure> figureOfApp(const ReadSlot<Figure>& figure,
                                  const std::optional<std::int64_t>& appID)
{
    // With app 7 on the page, a figure of app 4 is dropped, and an app without an id gets no
    // figure at all.
    if (!figure || !appID || figure->appID != *appID) return std::nullopt;
    return *figure;
}

} // namespace

std::optional<OverviewInputs> overview(const AppModel& model)
{
    // The unguarded dereferences of today() and overview() below rest on this check, so it has to
    // stay first.
    if (!pageDescriptor(Page::today({})).ready(model)) return std::nullopt;
    OverviewInputs inputs;
    inputs.today = *model.today();
    inputs.overview = *model.overview();
    // Refers to the copy in `inputs`, not to the model.
    const TrackedApp& app = inputs.today.app;
    inputs.trends = figureOfApp(model.overviewTrends(), app.id);
    inputs.steps = model.steps(app);
    if (const auto& shown = model.shownDay();
        shown && shown->stopped() && shown->day == inputs.overview.day)
        inputs.stoppedOn = shown->day;
    inputs.competitors = static_cast<int>(inputs.today.followed.size());
    inputs.accountSaved = model.storeAccounts().contains(app.store);
    // An app without an id counts as out.
    inputs.notOut = app.id && model.unreleased().contains(*app.id);
    if (const auto product = model.currentProduct()) inputs.stores = product->stores();
    inputs.charts = figureOfApp(model.categoryCharts(), app.id);
    inputs.opensRating = app.isMine;
    inputs.followState = model.followState(app.store);
    return inputs;
}

ReadSlot<TodayModel> keywordsToday(const AppModel& model)
{
    const auto today = model.today();
    const auto overview = model.overview();
    // Unlike figureOfApp, this asks for equal ids but not for an id to be present.
    if (!today || !overview || today->app.id != overview->app.id) return std::nullopt;
    return today;
}

bool proposerNotOut(const AppModel& model)
{
    const auto product = model.currentProduct();
    return product && model.isNotOut(*product);
}

std::optional<ActionOutcome> archiveOutcome(const AppModel& model)
{
    const auto history = model.storeHistory();
    const auto& read = model.archiveOutcome();
    if (!history || !history->app.id || !read || read->appID != *history->app.id)
        return std::nullopt;
    return read->outcome;
}

std::optional<TrackedApp> reviewsHolder(const AppModel& model)
{
    const auto app = Pages::pagesApp(model);
    if (!app) return std::nullopt;
    return app->appleHolder(model.allApps());
}

std::string nameWatchBack(const AppModel& model)
{
    const auto app = Pages::pagesApp(model);
    return app ? Strings::NameWatchDetail::back(app->displayName()) : std::string();
}

// The filter and country are set before the page, so the table opens on them. A country of none is
// passed on too, not skipped.
void openKeywords(AppModel& model, KeywordFilter filter, std::optional<std::string> country)
{
    model.setKeywordFilter(filter);
    model.setKeywordCountry(std::move(country));
    model.setPage(Page::keywordTable());
}

} // namespace PageInputs

} // namespace tallisk
