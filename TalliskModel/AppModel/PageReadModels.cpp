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
    const auto kind = Page::keyword(0, 0).value.index();
    if (!appID || !model.phrase.id) return {appID, kind, std::nullopt};
    return {appID, kind, Page::keyword(*appID, *model.phrase.id)};
}

ReadFor readFor(const MarketModel& model)
{
    const auto appID = model.app.id;
    const Page page{Page::Market{appID.value_or(0), model.country}};
    return {appID, page.value.index(), appID ? std::optional(page) : std::nullopt};
}

ReadFor readFor(const NameWatchDetail& model)
{
    const auto appID = model.app.id;
    const Page page{Page::NameWatch{appID.value_or(0), model.storeID}};
    return {appID, page.value.index(), appID ? std::optional(page) : std::nullopt};
}

void AppModel::setDayReads(ReadSlot<TodayModel> today, ReadSlot<OverviewModel> overview)
{
    std::vector<Prop> changedProps;
    if (stage<Prop::todayRead>(std::move(today))) changedProps.push_back(Prop::todayRead);
    if (stage<Prop::overviewRead>(std::move(overview))) changedProps.push_back(Prop::overviewRead);
    tell(changedProps);
}

void AppModel::setDayReads(ReadSlot<TodayModel> today, ReadSlot<OverviewModel> overview,
                           ReadSlot<CategoryChartsCard> charts, ReadSlot<OverviewTrends> trends)
{
    std::vector<Prop> changedProps;
    if (stage<Prop::todayRead>(std::move(today))) changedProps.push_back(Prop::todayRead);
    if (stage<Prop::overviewRead>(std::move(overview))) changedProps.push_back(Prop::overviewRead);
    if (stage<Prop::chartsRead>(std::move(charts))) changedProps.push_back(Prop::chartsRead);
    if (stage<Prop::trendsRead>(std::move(trends))) changedProps.push_back(Prop::trendsRead);
    tell(changedProps);
}

void AppModel::tell(const std::vector<Prop>& changedProps)
{
    for (const Prop prop : changedProps) {
        Q_EMIT changed(prop);
        afterAssigning(prop);
    }
}

ShownPage AppModel::shownPage() const
{
    const auto app = appOnScreen();
    return {m_page, app ? app->id : std::nullopt};
}

ReadSlot<TodayModel> AppModel::today() const
{
    return m_todayRead.shownFor(shownPage());
}

ReadSlot<OverviewModel> AppModel::overview() const
{
    return m_overviewRead.shownFor(shownPage());
}

ReadSlot<CategoryChartsCard> AppModel::categoryCharts() const
{
    return m_chartsRead.shownFor(shownPage());
}

ReadSlot<OverviewTrends> AppModel::overviewTrends() const
{
    return m_trendsRead.shownFor(shownPage());
}

ReadSlot<KeywordDetailModel> AppModel::keyword() const
{
    return m_keywordRead.shownFor(shownPage());
}

ReadSlot<MarketModel> AppModel::market() const
{
    return m_marketRead.shownFor(shownPage());
}

ReadSlot<NameWatchDetail> AppModel::nameWatch() const
{
    return m_nameWatchRead.shownFor(shownPage());
}

ReadSlot<LaunchPlanModel> AppModel::launchPlan() const
{
    return m_launchPlanRead.shownFor(shownPage());
}

ReadSlot<StoreHistoryModel> AppModel::storeHistory() const
{
    return m_storeHistoryRead.shownFor(shownPage());
}

ReadSlot<MeasuredCompetitors> AppModel::competitors() const
{
    return m_competitorsRead.shownFor(shownPage());
}

} // namespace tallisk
