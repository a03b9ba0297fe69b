/*
 * Removes tracked apps, singly or as a whole product, once the user has been asked. askToRemove()
 * only records the product in question; removeProduct() clears that and awaits removeApp() for one
 * app after another. removeApp() deletes on a worker, and only after a successful delete drops the
 * app from the model's state, leaves a page that showed it and refreshes.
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
#include "FirstRun/LaunchPlan.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Agent/Runtime.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace tallisk {

namespace {

bool productHoldsApp(const Product& product, std::int64_t appID)
{
    // Held in a local so that begin and end come from one container. An app without an id never
    // equals appID.
    const auto apps = product.apps();
    return std::any_of(apps.begin(), apps.end(),
                       [&](const TrackedApp& app) { return app.id == appID; });
}

// The delete cascades to everything kept for the app; phrases, markets and concepts stay. Answers
// the sentence of the error when the delete failed.
QCoro::Task<std::optional<std::optional<std::string>>>
deleteTrackedApp(const QObject* owner, std::shared_ptr<PageContext> runtime, std::int64_t appID)
{
    // Two layers of optional: the outer one is empty when the model went away meanwhile, the inner
    // one holds the error sentence. Catching here means callers test a value and need no try
    // block.
    return onWorker(owner, [runtime, appID]() -> std::optional<std::string> {
        try {
            runtime->core().db().deleteApp(appID);
            return std::nullopt;
        } catch (...) {
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

} // namespace

// An unknown id, or a product that is not the user's own, clears any question still pending.
void AppModel::askToRemove(const std::string& productID)
{
    const auto found = std::find_if(m_products.begin(), m_products.end(), [&](const Product& p) {
        return p.id == productID && p.isMine;
    });
    setRemovalAsked(found == m_products.end() ? std::nullopt : std::optional(*found));
}

// Takes the product by value, because m_products may be rebuilt while the loop is suspended. An
// app that fails to delete does not stop the ones after it.
QCoro::Task<> AppModel::removeProduct(Product product)
{
    setRemovalAsked(std::nullopt);
    const QPointer<AppModel> guard(this);
    for (const auto& app : product.apps()) {
        co_await removeApp(app);
        // The model may be gone after the await, and the next removeApp() would run on a dead
        // object.
        if (!guard) co_return;
    }
}

QCoro::Task<> AppModel::removeApp(TrackedApp app)
{
    if (!m_runtime || !app.id) co_return;
    const auto appID = *app.id;
    const auto failure = co_await deleteTrackedApp(this, m_runtime, appID);
    if (!failure) co_return;
    // A failed delete leaves the app where it was: say so rather than let it stay silently.
    if (*failure) {
        fail(Strings::Notice::removeFailed(app.displayName(), **failure));
        co_return;
    }

    // Built before anything else changes, in the form store, colon, store id.
    const auto key = std::string(rawValue(app.store)) + ":" + app.storeID;
    mutate<Prop::followedNow>([&](auto& followed) { followed.erase(key); });

    // Done before the refresh, while m_products can still list the deleted app; once regrouped
    // without it, productHoldsApp() would find no match. Losing one of several apps is enough to
    // leave the page, and an empty page lets refresh() choose a first one again.
    if (const auto* today = m_page ? m_page->as<Page::Today>() : nullptr) {
        const auto shown = std::find_if(m_products.begin(), m_products.end(),
                                        [&](const Product& p) { return p.id == today->productID; });
        if (shown != m_products.end() && productHoldsApp(*shown, appID)) setPage(std::nullopt);
    } else if (m_page && m_page->is<Page::LaunchPlan>()) {
        const auto current = currentProduct();
        if (current && productHoldsApp(*current, appID)) setPage(std::nullopt);
    }
    co_await refreshAfterAction();
}

} // namespace tallisk
