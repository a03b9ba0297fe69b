/*
 * Works out which app and page a read model was made for, and which app and page are on screen, so
 * that the two can be compared. It also announces changed properties of the window model.
 */
#include "AppModel/AppModel.h"

#include "Competitors/NameWatchDetail.h"
#include "FirstRun/LaunchPlan.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"

#include <vector>

namespace tallisk {

ReadFor readFor(const KeywordDetailModel& model)
{
    const auto appID = model.app.id;
    // The zeros serve only to obtain the index of the keyword case. The kind is thus known even
    // when an id is missing and no page can be named.
    const auto kind = Page::keyword(0, 0).value.index();
    if (!appID || !model.phrase.id) return {appID, kind, std::nullopt};
    return {appID, kind, Page::keyword(*appID, *model.phrase.id)};
}

ReadFor readFor(const MarketModel& model)
{
    const auto appID = model.app.id;
    const Page page{Page::Market{appID.value_or(0), model.country}};
    // The 0 put in for a missing id stays inside `page`: only the case index is taken from it, and
    // the page itself is left out.
    return {appID, page.value.index(), appID ? std::optional(page) : std::nullopt};
}

ReadFor readFor(const NameWatchDetail& model)
{
    const auto appID = model.app.id;
    const Page page{Page::NameWatch{appID.value_or(0), model.storeID}};
    return {appID, page.value.index(), appID ? std::optional(page) : std::nullopt};
}

void AppModel::tell(const std::vector<Prop>& changedProps)
{
    for (const Prop prop : changedProps) {
        // Each property is announced before its follow-up runs, and both happen before the next
        // property's turn.
        Q_EMIT changed(prop);
        afterAssigning(prop);
    }
}

ShownPage AppModel::shownPage() const
{
    const auto app = appOnScreen();
    return {m_page, app ? app->id : std::nullopt};
}

} // namespace tallisk
