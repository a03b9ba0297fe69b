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

namespace {

template <typename Model> ReadSlot<Model> shownIf(const ReadSlot<Model>& stored, bool shown)
{
    return shown ? stored : ReadSlot<Model>{};
}

} // namespace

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

bool AppModel::showsApp(const std::optional<std::int64_t>& id) const
{
    const auto app = appOnScreen();
    return app && app->id && id && *app->id == *id;
}

ReadSlot<TodayModel> AppModel::today() const
{
    return shownIf(m_todayRead, m_todayRead && showsApp(m_todayRead->app.id));
}

ReadSlot<OverviewModel> AppModel::overview() const
{
    return shownIf(m_overviewRead, m_overviewRead && showsApp(m_overviewRead->app.id));
}

ReadSlot<CategoryChartsCard> AppModel::categoryCharts() const
{
    return shownIf(m_chartsRead, m_chartsRead && showsApp(m_chartsRead->appID));
}

ReadSlot<OverviewTrends> AppModel::overviewTrends() const
{
    return shownIf(m_trendsRead, m_trendsRead && showsApp(m_trendsRead->appID));
}

ReadSlot<KeywordDetailModel> AppModel::keyword() const
{
    if (!m_keywordRead || !showsApp(m_keywordRead->app.id)) return std::nullopt;
    // On its own page it must be the page's phrase; elsewhere (the keywords page) any will do.
    if (const auto* page = m_page ? m_page->as<Page::Keyword>() : nullptr) {
        if (m_keywordRead->phrase.id != page->phraseID) return std::nullopt;
    }
    return m_keywordRead;
}

ReadSlot<MarketModel> AppModel::market() const
{
    if (!m_marketRead || !showsApp(m_marketRead->app.id)) return std::nullopt;
    if (const auto* page = m_page ? m_page->as<Page::Market>() : nullptr) {
        if (m_marketRead->country != page->country) return std::nullopt;
    }
    return m_marketRead;
}

ReadSlot<NameWatchDetail> AppModel::nameWatch() const
{
    if (!m_nameWatchRead || !showsApp(m_nameWatchRead->app.id)) return std::nullopt;
    if (const auto* page = m_page ? m_page->as<Page::NameWatch>() : nullptr) {
        if (m_nameWatchRead->storeID != page->storeID) return std::nullopt;
    }
    return m_nameWatchRead;
}

ReadSlot<LaunchPlanModel> AppModel::launchPlan() const
{
    return shownIf(m_launchPlanRead, m_launchPlanRead && showsApp(m_launchPlanRead->app.id));
}

ReadSlot<StoreHistoryModel> AppModel::storeHistory() const
{
    return shownIf(m_storeHistoryRead, m_storeHistoryRead && showsApp(m_storeHistoryRead->app.id));
}

ReadSlot<MeasuredCompetitors> AppModel::competitors() const
{
    return shownIf(m_competitorsRead, m_competitorsRead && showsApp(m_competitorsRead->app.id));
}

} // namespace tallisk
