#include "AppModel/AppModel.h"

#include "Agent/Runtime.h"
#include "Competitors/AppCompetitors.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Work/Worker.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace tallisk {

namespace {

using Shared = std::shared_ptr<ModelRuntime>;

// The store a reviews page shows: the App Store app, else the Google Play app, else whatever the
// product has. Falling back to one of the product's own stores keeps the store's assignment from
// starting a load that would assign it again, without end, on a product with neither app.
Store reviewsStore(const Product& product)
{
    if (product.ios) return Store::appStore;
    if (product.android) return Store::googlePlay;
    const auto stores = product.stores();
    return stores.empty() ? Store::appStore : stores.front();
}

// The builders, each run on a worker. They are plain functions rather than lambdas in the load
// itself, whose coroutine frame would otherwise hold the lambdas' types.

// The app's competitor relations cost more than most of a page's reads: built once per load and
// passed to every read that needs them.
QCoro::Task<std::optional<std::set<std::int64_t>>>
buildRelations(const QObject* owner, Shared runtime, TrackedApp app, Day day)
{
    return onWorker(
        owner, [runtime, app, day] { return AppCompetitors::of(app, runtime->core().db(), day); });
}

QCoro::Task<std::optional<TodayModel>> buildToday(const QObject* owner, Shared runtime,
                                                  TrackedApp app, Day day, Calendar calendar,
                                                  std::set<std::int64_t> competitors)
{
    return onWorker(owner, [runtime, app, day, calendar, competitors] {
        return ReadModels::today(runtime->core().db(), app, day, calendar,
                                 std::chrono::system_clock::now(), competitors);
    });
}

QCoro::Task<std::optional<OverviewModel>> buildOverview(const QObject* owner, Shared runtime,
                                                        TrackedApp app, Day day)
{
    return onWorker(
        owner, [runtime, app, day] { return Overview::model(runtime->core().db(), app, day); });
}

// The charts card is a bonus: failing to read it shows no card rather than no page.
QCoro::Task<std::optional<std::optional<CategoryChartsCard>>>
buildCharts(const QObject* owner, Shared runtime, TrackedApp app, Day day)
{
    return onWorker(owner, [runtime, app, day]() -> std::optional<CategoryChartsCard> {
        try {
            return CategoryCharts::card(runtime->core().db(), app, day);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

QCoro::Task<std::optional<OverviewTrends>> buildTrends(const QObject* owner, Shared runtime,
                                                       TrackedApp app, Day day,
                                                       std::set<std::int64_t> competitors)
{
    return onWorker(owner, [runtime, app, day, competitors] {
        return OverviewTrends::read(runtime->core().db(), app, day, competitors);
    });
}

QCoro::Task<std::optional<KeywordDetailModel>> buildKeyword(const QObject* owner, Shared runtime,
                                                            TrackedApp app, std::int64_t phraseID,
                                                            std::int64_t days, Day day,
                                                            Calendar calendar)
{
    return onWorker(owner, [runtime, app, phraseID, days, day, calendar] {
        return ReadModels::keyword(runtime->core().db(), app, phraseID, days, day, calendar);
    });
}

QCoro::Task<std::optional<MarketModel>> buildMarket(const QObject* owner, Shared runtime,
                                                    TrackedApp app, std::string country, Day day)
{
    return onWorker(owner, [runtime, app, country, day] {
        return ReadModels::market(runtime->core().db(), app, country, day);
    });
}

QCoro::Task<std::optional<std::optional<NameWatchDetail>>>
buildNameWatch(const QObject* owner, Shared runtime, TrackedApp app, std::string storeID, Day day)
{
    return onWorker(owner, [runtime, app, storeID, day] {
        return NameWatch::detail(runtime->core().db(), app, storeID, day);
    });
}

QCoro::Task<std::optional<StoreHistoryModel>> buildStoreHistory(const QObject* owner,
                                                                Shared runtime, TrackedApp app)
{
    return onWorker(owner,
                    [runtime, app] { return StoreHistory::model(runtime->core().db(), app); });
}

QCoro::Task<std::optional<MeasuredCompetitors>> buildCompetitors(const QObject* owner,
                                                                 Shared runtime, TrackedApp app,
                                                                 Day day,
                                                                 std::set<std::int64_t> competitors)
{
    return onWorker(owner, [runtime, app, day, competitors] {
        return MeasuredCompetitors::measured(runtime->core().db(), app, day, competitors);
    });
}

} // namespace

bool AppModel::stillShown(std::int64_t run, const TrackedApp& app) const
{
    if (run != m_loadRun || !app.id) return false;
    const auto shown = appOnScreen();
    return shown && shown->id == app.id;
}

QCoro::Task<> AppModel::load()
{
    if (!m_runtime) co_return;
    const auto runtime = m_runtime;
    const Calendar calendar = runtime->calendar();
    const Day day =
        m_shownDay ? m_shownDay->day : Day::of(std::chrono::system_clock::now(), calendar);
    const auto run = ++m_loadRun;
    const auto page = m_page;
    if (!page) co_return;

    // The to-do list keeps its own results and problems.
    if (page->is<Page::NextSteps>()) {
        co_await nextSteps().refresh();
        co_return;
    }

    const bool dayPage = page->is<Page::Today>() || page->is<Page::KeywordTable>();
    const bool listPage = page->is<Page::StoreHistory>() || page->is<Page::Competitors>();
    const bool detailPage = page->detailAppID().has_value();
    const bool reviewsPage = page->is<Page::Reviews>();
    const bool planPage = page->is<Page::LaunchPlan>();
    if (!dayPage && !listPage && !detailPage && !reviewsPage && !planPage) co_return;

    const auto product = currentProduct();
    if (!product) co_return;
    std::optional<TrackedApp> app;
    if (detailPage) {
        const auto apps = product->apps();
        const auto found = std::find_if(apps.begin(), apps.end(), [&](const TrackedApp& each) {
            return each.id == page->detailAppID();
        });
        if (found != apps.end()) app = *found;
    } else {
        if (dayPage || reviewsPage || planPage) setLastProductID(product->id);
        if (!product->app(m_store)) {
            // Through the setter: the new app on screen makes this load stale, and the load that
            // the assignment starts stores the page.
            const auto stores = product->stores();
            const auto target = reviewsPage      ? reviewsStore(*product)
                                : stores.empty() ? Store::appStore
                                                 : stores.front();
            if (target != m_store) setStore(target);
        }
        app = product->app(m_store);
    }
    if (!app) co_return;
    // TODO: the launch plan's read model is built here once launch plans exist in the core.
    if (planPage) co_return;
    // The reviews model loads and keeps its own results and problems.
    if (reviewsPage) {
        co_await reviews().load(app->appleHolder(allApps()));
        co_return;
    }

    const std::string key(*pageKey());
    const TrackedApp shown = *app;
    std::exception_ptr failure;
    try {
        if (page->is<Page::Today>() || page->is<Page::KeywordTable>()) {
            const bool withTrends = page->is<Page::Today>();
            const auto competitors = co_await buildRelations(this, runtime, shown, day);
            if (!competitors) co_return;
            auto todayRead = co_await buildToday(this, runtime, shown, day, calendar, *competitors);
            if (!todayRead) co_return;
            auto overviewRead = co_await buildOverview(this, runtime, shown, day);
            if (!overviewRead) co_return;
            std::optional<std::optional<CategoryChartsCard>> chartsRead;
            std::optional<OverviewTrends> trendsRead;
            if (withTrends) {
                chartsRead = co_await buildCharts(this, runtime, shown, day);
                if (!chartsRead) co_return;
                trendsRead = co_await buildTrends(this, runtime, shown, day, *competitors);
                if (!trendsRead) co_return;
            }
            if (!stillShown(run, shown)) co_return;
            setTodayRead(std::move(*todayRead));
            setOverviewRead(std::move(*overviewRead));
            if (withTrends) {
                setChartsRead(std::move(*chartsRead));
                setTrendsRead(std::move(trendsRead));
            }
        } else if (const auto* keywordPage = page->as<Page::Keyword>()) {
            auto keywordRead = co_await buildKeyword(this, runtime, shown, keywordPage->phraseID,
                                                     m_keywordDays, day, calendar);
            if (!keywordRead || !stillShown(run, shown)) co_return;
            setKeywordRead(std::move(*keywordRead));
        } else if (const auto* marketPage = page->as<Page::Market>()) {
            auto marketRead = co_await buildMarket(this, runtime, shown, marketPage->country, day);
            if (!marketRead || !stillShown(run, shown)) co_return;
            setMarketRead(std::move(*marketRead));
        } else if (const auto* watchPage = page->as<Page::NameWatch>()) {
            auto nameWatchRead =
                co_await buildNameWatch(this, runtime, shown, watchPage->storeID, day);
            if (!nameWatchRead || !stillShown(run, shown)) co_return;
            setNameWatchRead(std::move(*nameWatchRead));
        } else if (page->is<Page::StoreHistory>()) {
            auto storeHistoryRead = co_await buildStoreHistory(this, runtime, shown);
            if (!storeHistoryRead || !stillShown(run, shown)) co_return;
            setStoreHistoryRead(std::move(*storeHistoryRead));
        } else if (page->is<Page::Competitors>()) {
            const auto competitors = co_await buildRelations(this, runtime, shown, day);
            if (!competitors) co_return;
            auto competitorsRead =
                co_await buildCompetitors(this, runtime, shown, day, *competitors);
            if (!competitorsRead || !stillShown(run, shown)) co_return;
            setCompetitorsRead(std::move(*competitorsRead));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Only the latest load speaks for the page on screen; an older one's failure leaves no
        // trace, and the page keeps the read models it had.
        if (stillShown(run, shown)) {
            auto problems = m_problems;
            problems[key] = Strings::Notice::readFailed(Strings::Errors::plain(failure));
            setProblems(std::move(problems));
        }
        co_return;
    }
    if (m_problems.contains(key)) {
        auto problems = m_problems;
        problems.erase(key);
        setProblems(std::move(problems));
    }
}

} // namespace tallisk
