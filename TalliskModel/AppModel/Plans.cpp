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
#include "Pages/Proposer/ProposerModel.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "FirstRun/LaunchPlan.h"
#include "FirstRun/PlanChecks.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"
#include "Pages/PlanApp/PlanAppForm.h"

#include "Agent/Runtime.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Plan.h"
#include "Strings/SideNav.h"
#include "Work/Worker.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <exception>
#include <variant>

namespace tallisk {

namespace {

AppModel::Outcome planFailed(std::string message)
{
    return {std::move(message), false};
}

} // namespace

// The worker side of the actions. Plain functions, not coroutines: the closures stay out of the
// actions' coroutine frames.
namespace PlansWork {

using SharedRuntime = std::shared_ptr<PageContext>;
// The stored app, or the message of why it was not stored.
using Created = std::variant<TrackedApp, std::string>;
// None, or the sentence of a failure.
using SaveFailure = std::optional<std::string>;

QCoro::Task<std::optional<Created>> create(const QObject* owner, SharedRuntime runtime,
                                           AppPlanRequest request)
{
    return onWorker(owner, [runtime, request]() -> Created {
        auto& core = runtime->core();
        try {
            return AppPlanner::create(request, core.db(), core.today(), core.sleeper().now());
        } catch (const AppPlanRefusal& refusal) {
            return refusal.message();
        } catch (...) {
            return Strings::Notice::addFailed(Strings::Errors::plain(std::current_exception()));
        }
    });
}

QCoro::Task<std::optional<std::optional<AppBrief>>>
readBrief(const QObject* owner, SharedRuntime runtime, std::int64_t appID)
{
    return onWorker(owner, [runtime, appID] { return runtime->core().db().brief(appID); });
}

QCoro::Task<std::optional<SaveFailure>> saveBrief(const QObject* owner, SharedRuntime runtime,
                                                  std::int64_t appID, std::string text)
{
    return onWorker(owner, [runtime, appID, text]() -> SaveFailure {
        try {
            auto& core = runtime->core();
            core.db().saveBrief(appID, text, core.sleeper().now());
            return std::nullopt;
        } catch (...) {
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

} // namespace PlansWork

QCoro::Task<AppModel::Outcome> AppModel::createPlan(AppPlanRequest request)
{
    if (!m_runtime) co_return planFailed(std::string(Strings::Notice::noDatabase()));
    if (const auto refusal = AppPlanner::refusal(request)) co_return planFailed(refusal->message());

    auto created = co_await PlansWork::create(this, m_runtime, request);
    if (!created) co_return Outcome{};
    if (const auto* message = std::get_if<std::string>(&*created)) co_return planFailed(*message);
    const auto app = std::get<TrackedApp>(*created);

    const QPointer<AppModel> guard(this);
    co_await refresh();
    if (!guard) co_return Outcome{};
    const auto product = std::find_if(m_products.begin(), m_products.end(), [&](const Product& p) {
        const auto apps = p.apps();
        return std::any_of(apps.begin(), apps.end(),
                           [&](const TrackedApp& tracked) { return tracked.id == app.id; });
    });
    if (product != m_products.end()) {
        setLastProductID(product->id);
        if (m_store != app.store) setStore(app.store);
        setPage(Page::launchPlan());
    }
    const auto counted = m_appPhraseCounts.find(*app.id);
    const auto message =
        Strings::Plan::created(app.name, counted == m_appPhraseCounts.end() ? 0 : counted->second);
    show(message);
    co_return Outcome{message, true};
}

void AppModel::planApp(PlanPrefill prefill)
{
    const auto territory = QLocale().territory();
    std::optional<std::string> region;
    if (territory != QLocale::AnyTerritory)
        region = QLocale::territoryToCode(territory).toStdString();
    setPlanSheet(std::make_shared<PlanAppForm>(prefill, region));
}

QCoro::Task<AppModel::Outcome> AppModel::createPlan(std::shared_ptr<PlanAppForm> form)
{
    const QPointer<AppModel> guard(this);
    auto outcome = co_await createPlan(form->request());
    if (!guard) co_return outcome;
    // Another sheet may have opened meanwhile: only this form's sheet closes.
    if (outcome.succeeded && m_planSheet == form) setPlanSheet(nullptr);
    co_return outcome;
}

QCoro::Task<std::optional<AppBrief>> AppModel::brief(TrackedApp app)
{
    if (!m_runtime || !app.id) co_return std::nullopt;
    try {
        auto read = co_await PlansWork::readBrief(this, m_runtime, *app.id);
        co_return read.value_or(std::nullopt);
    } catch (const std::exception&) {
        // Unreadable counts as no brief: the screens then offer to write one.
        co_return std::nullopt;
    }
}

QCoro::Task<AppModel::Outcome> AppModel::saveBrief(std::string text, TrackedApp app)
{
    if (!m_runtime || !app.id) co_return planFailed(std::string(Strings::Notice::noDatabase()));
    auto saved = co_await PlansWork::saveBrief(this, m_runtime, *app.id, text);
    if (!saved) co_return Outcome{};
    if (*saved) co_return planFailed(Strings::Notice::saveFailed(**saved));
    if (m_page && m_page->is<Page::LaunchPlan>()) {
        const QPointer<AppModel> guard(this);
        co_await load();
        if (!guard) co_return Outcome{};
    }
    // The write-your-listing page shows the brief as stored (trimmed, cut, or gone when empty).
    if (m_proposer && m_proposer->app() && m_proposer->app()->id == app.id) {
        const QPointer<AppModel> guard(this);
        co_await m_proposer->readBrief();
        if (!guard) co_return Outcome{};
    }
    co_return Outcome{std::string(Strings::Plan::saved()), true};
}

bool AppModel::isNotOut(const Product& product) const
{
    const auto apps = product.apps();
    return product.isMine && !apps.empty() &&
           std::all_of(apps.begin(), apps.end(), [&](const TrackedApp& app) {
               return app.id && m_unreleased.contains(*app.id);
           });
}

bool AppModel::shownNotOut() const
{
    const auto product = shownProduct();
    return product && isNotOut(*product);
}

void AppModel::copyListing()
{
    if (!m_proposer) return;
    const auto& proposal = m_proposer->proposal();
    if (!proposal || !m_textClipboard) return;
    m_textClipboard(PlanChecks::copyText(*proposal));
    show(std::string(Strings::Plan::copied()));
}

std::vector<SwitcherList::Entry> AppModel::switcherMine() const
{
    const auto shown = shownProduct();
    std::vector<SwitcherList::Entry> out;
    for (const Product& product : m_products) {
        if (!product.isMine) continue;
        SwitcherList::Entry entry;
        entry.id = product.id;
        entry.name = product.name;
        entry.notOut = isNotOut(product);
        const auto apps = product.apps();
        if (entry.notOut) {
            int phrases = 0;
            for (const auto& app : apps) {
                if (!app.id) continue;
                const auto found = m_appPhraseCounts.find(*app.id);
                if (found != m_appPhraseCounts.end()) phrases += found->second;
            }
            entry.detail = Strings::SideNav::draftKeywords(phrases);
        } else {
            entry.detail = SidebarLayout::stage(product, false);
            // Only figures the model holds add up: an app it has none for shows nothing, not 0.
            for (const auto& app : apps) {
                if (!app.id) continue;
                const auto found = m_topTens.find(*app.id);
                if (found != m_topTens.end())
                    entry.topTen = entry.topTen.value_or(0) + found->second;
            }
        }
        entry.current = shown && shown->id == product.id;
        if (!apps.empty()) {
            entry.iconStore = apps.front().store;
            entry.iconStoreID = apps.front().storeID;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace tallisk
