/*
 * Moves the window between the user's products and their pages, and picks out the open next steps
 * that belong to one product. Choosing a product remembers it, switches to a store it has if need
 * be, and then sets a page or loads the kept one again. The detail pages open for the current
 * product's app on the shown store, and only if that app has an id. A keyword asked for by its
 * text is first looked up on a worker, then opened through the form that takes a phrase id.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageTable.h"
#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "Pages/NextSteps/NextStepsModel.h"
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
#include "Work/Worker.h"

#include <QMetaObject>

#include <algorithm>
#include <exception>
#include <set>

namespace tallisk {

namespace {

// The list pages keep their page when another product is chosen with the menu commands.
bool keepsPageAcrossProducts(const std::optional<Page>& page)
{
    // With no page on screen there is nothing to keep, so showApp goes through selectProduct.
    return page && pageDescriptor(*page).keepsAcrossProducts;
}

// The id of the phrase the app tracks with exactly this text in this country.
QCoro::Task<std::optional<std::optional<std::int64_t>>>
findTrackedPhrase(const QObject* owner, std::shared_ptr<PageContext> runtime, std::int64_t appID,
                  std::string text, std::string country)
{
    // Runs away from the caller's thread, so everything is captured by value. The first match ends
    // the search; without one the returned id is empty.
    return onWorker(owner, [runtime, appID, text, country] {
        std::optional<std::int64_t> phraseID;
        for (const auto& row : runtime->core().db().trackings()) {
            if (row.app.id == appID && row.phrase.market.country == country &&
                row.phrase.text == text) {
                phraseID = row.phrase.id;
                break;
            }
        }
        return phraseID;
    });
}

} // namespace

void AppModel::selectProduct(const std::string& id)
{
    // An id that matches no product is still remembered and opens the today page; only the store
    // switch and the launch plan depend on finding the product.
    setLastProductID(id);
    const auto found = std::find_if(m_products.begin(), m_products.end(),
                                    [&](const Product& product) { return product.id == id; });
    // A product without an app on the shown store would only show placeholders there.
    if (found != m_products.end() && !found->app(store())) {
        const auto stores = found->stores();
        if (!stores.empty()) setStore(stores.front());
    }
    if (found != m_products.end() && isNotOut(*found))
        setPage(Page::launchPlan());
    else
        setPage(Page::today(id));
}

bool AppModel::canShowOtherApps() const
{
    if (m_theirKeywords || m_localWords || m_offersMove) return false;
    const auto shown = shownProduct();
    // With no product shown, any one of the user's own will do; otherwise it must be a different
    // one from the one shown.
    return std::any_of(m_products.begin(), m_products.end(), [&](const Product& product) {
        return product.isMine && (!shown || product.id != shown->id);
    });
}

std::vector<NextStep> AppModel::steps(const TrackedApp& app) const
{
    const auto product =
        std::find_if(m_products.begin(), m_products.end(), [&](const Product& candidate) {
            const auto apps = candidate.apps();
            return std::any_of(apps.begin(), apps.end(),
                               [&](const TrackedApp& held) { return held.id == app.id; });
        });
    if (product == m_products.end() || !m_nextSteps) return {};
    // Covers the whole product, so asking with its app on one store also brings the steps of its
    // apps on the others.
    std::set<std::optional<std::int64_t>> ids;
    for (const auto& held : product->apps())
        ids.insert(held.id);
    auto open = m_nextSteps->open();
    std::erase_if(open, [&](const NextStep& step) { return !ids.contains(step.app.id); });
    return open;
}

void AppModel::showApp(int offset)
{
    if (offset == 0 || !canShowOtherApps()) return;
    // Cannot end up empty: canShowOtherApps has just found at least one product with isMine set.
    std::vector<Product> own;
    std::copy_if(m_products.begin(), m_products.end(), std::back_inserter(own),
                 [](const Product& product) { return product.isMine; });
    const auto shown = shownProduct();
    const auto at = std::find_if(own.begin(), own.end(), [&](const Product& product) {
        return shown && product.id == shown->id;
    });
    const auto count = static_cast<std::ptrdiff_t>(own.size());
    // When the shown product is not among the user's own, a step back enters at the last and a
    // step forward at the first, whatever its size. Otherwise the index wraps both ways. The
    // remainder of a negative number is negative in C++, hence the added count: with three
    // products, -1 from index 0 gives -1, then 2, the last; +1 from index 2 gives 0.
    const Product target =
        at == own.end()
            ? (offset < 1 ? own.back() : own.front())
            : own[static_cast<std::size_t>(((at - own.begin() + offset) % count + count) % count)];

    if (!keepsPageAcrossProducts(m_page)) {
        selectProduct(target.id);
        return;
    }
    setLastProductID(target.id);
    // Queued, so the load starts from the event loop after this method has returned, and is
    // dropped if the model is destroyed first.
    const auto reload = [this] {
        QMetaObject::invokeMethod(
            this, [this] { static_cast<void>(load()); }, Qt::QueuedConnection);
    };
    // The page itself does not change here, so something else must start the load: the explicit
    // reload when the store stays, or the store's assignment when it has to change.
    if (target.app(m_store)) {
        reload();
        return;
    }
    const auto stores = target.stores();
    if (stores.empty())
        reload();
    else
        setStore(stores.front());
}

void AppModel::openCountry(const std::string& country)
{
    const auto product = currentProduct();
    const auto app = product ? product->app(m_store) : std::nullopt;
    if (!app || !app->id) return;
    // Each opener drops its page's read model, so that an earlier visit's figures are not shown
    // while the page loads again.
    setMarketRead(std::nullopt);
    setPage(Page::market(*app->id, country));
}

void AppModel::openKeyword(std::int64_t phraseID)
{
    const auto product = currentProduct();
    const auto app = product ? product->app(m_store) : std::nullopt;
    if (!app || !app->id) return;
    setKeywordRead(std::nullopt);
    // A keyword opened from a market page goes back where the market was opened from.
    auto back = m_keywordReturn;
    // Going from the today page to one keyword and on to a second leaves the today page as the way
    // back.
    if (!m_page || !(m_page->is<Page::Keyword>() || m_page->is<Page::Market>())) back = m_page;
    // Kept before the page changes: the change's observers (the back button's label) read it.
    m_keywordReturn = std::move(back);
    setPage(Page::keyword(*app->id, phraseID));
}

void AppModel::openNameWatch(const std::string& storeID)
{
    const auto product = currentProduct();
    const auto app = product ? product->app(m_store) : std::nullopt;
    if (!app || !app->id) return;
    setNameWatchRead(std::nullopt);
    auto back = m_keywordReturn;
    // A name watch opened from another one keeps the earlier return page too, whereas openKeyword
    // records a name watch page as the place to return to.
    if (!m_page || !(m_page->is<Page::Keyword>() || m_page->is<Page::Market>() ||
                     m_page->is<Page::NameWatch>()))
        back = m_page;
    m_keywordReturn = std::move(back);
    setPage(Page::nameWatch(*app->id, storeID));
}

QCoro::Task<> AppModel::openKeyword(std::string text, std::string country)
{
    if (!m_runtime) co_return;
    const auto product = currentProduct();
    const auto app = product ? product->app(m_store) : std::nullopt;
    if (!app || !app->id) co_return;
    const auto appID = *app->id;
    // The outer optional comes from the worker call and the inner one from the search, empty when
    // the app tracks no such phrase. Both are tested before the model's members are used again.
    std::optional<std::optional<std::int64_t>> found;
    try {
        found = co_await findTrackedPhrase(this, m_runtime, appID, text, country);
    } catch (const std::exception&) {
        co_return; // a failed read opens nothing, silently
    }
    // The window may have moved on while the trackings were read: the keyword belongs to the app
    // that was on screen when it was asked for.
    if (!found || !*found) co_return;
    // Only the app is compared, not the page: moving to another page of the same app still lets
    // the keyword open, while switching product or store drops it.
    const auto now = currentProduct();
    const auto nowApp = now ? now->app(m_store) : std::nullopt;
    if (!nowApp || nowApp->id != appID) co_return;
    openKeyword(**found);
}

} // namespace tallisk
