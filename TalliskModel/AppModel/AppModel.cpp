/*
 * Keeps the window's state and reacts when it changes. The generated setters assign a property and
 * then call afterAssigning(), which notes the app on screen, follows the page's table and posts a
 * load as the property requires. The product and app to show are worked out afresh from the page,
 * the store and the last choice. Page models are built when first asked for, and the callbacks
 * given to them hold a QPointer, so they do nothing or return an empty value once this model is
 * gone.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageTable.h"
#include "AppModel/PageWork.h"
#include "AppModel/TheirKeywordsModels.h"
#include "Pages/Settings/SettingsPage.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Consoles/AppleAdsKeyPair.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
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

#include "Work/PageContext.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "Pages/LocalWords/LocalWordsModel.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Pages/Niche/NicheModel.h"
#include "AppModel/PageModels.h"
#include "Pages/Proposer/ProposerModel.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "Work/ModelClock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <chrono>

namespace tallisk {

namespace {

constexpr std::chrono::milliseconds kNoticeShown{4000};

template <typename Matches>
std::optional<Product> firstProduct(const std::vector<Product>& products, Matches matches)
{
    const auto found = std::find_if(products.begin(), products.end(), matches);
    return found == products.end() ? std::nullopt : std::optional(*found);
}

// The product the user chose last, while it still exists.
std::optional<Product> chosenProduct(const std::vector<Product>& products,
                                     const std::optional<std::string>& chosenID)
{
    if (!chosenID) return std::nullopt;
    return firstProduct(products, [&](const Product& product) { return product.id == *chosenID; });
}

} // namespace

AppModel::AppModel(Services services, QObject* parent)
    : QObject(parent), m_runtime(std::move(services.runtime)), m_clock(std::move(services.clock)),
      m_pageModels(std::move(services.pageModels)),
      m_unsavedKeyPair(std::make_shared<std::optional<AppleAdsKeyPair>>())
{
    // Clock and page models fall back to the live ones when not supplied. The runtime has no such
    // fallback and may stay null, so code that uses it has to check.
    if (!m_clock) m_clock = std::make_shared<SystemModelClock>();
    if (!m_pageModels) m_pageModels = std::make_shared<LivePageModelFactory>();
    m_work = std::make_unique<PageWork>(*this);
    // Every way of quitting (the menu, the last window closed, the relaunch, a signal) ends the
    // application's event loop, which announces it here first.
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &AppModel::quit);
}

void AppModel::quit()
{
    m_quitting = true;
    if (m_runtime) m_runtime->requestQuit();
}

// Pending work (loads, notice timers, worker hops) checks a guard on resumption, so nothing is
// cancelled here.
AppModel::~AppModel() = default;

// Makes one setter for each entry of the property list. afterAssigning() follows each assignment
// without asking whether the value differed, so its branches must bear being run again with the
// same value.
#define TALLISK_PROPERTY_SETTER(type, name, setter, start, rule)                                   \
    void AppModel::setter(type value)                                                              \
    {                                                                                              \
        assign<Rule::rule>(m_##name, std::move(value), Prop::name);                                \
        afterAssigning(Prop::name);                                                                \
    }
TALLISK_APP_MODEL_PROPERTIES(TALLISK_PROPERTY_SETTER)
#undef TALLISK_PROPERTY_SETTER

Calendar AppModel::calendar() const
{
    return m_runtime ? m_runtime->calendar() : Calendar::current();
}

// Within a branch the order counts: noteAppOnScreen() makes older loads stale before startLoad()
// posts a new one. A change of products or of the last product posts no load here.
void AppModel::afterAssigning(Prop prop)
{
    switch (prop) {
    case Prop::products:
    case Prop::lastProductID:
        noteAppOnScreen();
        Q_EMIT tableChanged();
        break;
    case Prop::page:
        // The page to return to is kept only while the window is on a page under a day page. The
        // settings model likewise goes when its page is left, and settingsPage() builds a new one
        // next time.
        if (!m_page || !m_page->isUnderDayPage()) m_keywordReturn.reset();
        if (!m_page || !m_page->is<Page::Settings>()) m_settingsPage.reset();
        noteAppOnScreen();
        followTable();
        Q_EMIT tableChanged();
        startLoad();
        break;
    case Prop::store:
        // A detail page belongs to one app: when the new store shows another app of the product,
        // the detail page has nothing to show and the window goes back.
        if (const auto detailApp = m_page ? m_page->detailAppID() : std::nullopt) {
            // With app 7 on a detail page, a store in which the product has app 9, or no app,
            // sends the window back. The page set by backToToday() runs the page branch with its
            // own signal and load, hence the early return.
            const auto product = shownProduct();
            const auto app = product ? product->app(m_store) : std::nullopt;
            if (!app || app->id != detailApp) {
                backToToday();
                return;
            }
        }
        noteAppOnScreen();
        Q_EMIT tableChanged();
        startLoad();
        break;
    case Prop::keywordDays:
        startLoad();
        break;
    case Prop::theirKeywords:
        // Clearing the property also comes through here, as when noteAppOnScreen() resets it, and
        // must not open anything.
        if (m_theirKeywords) theirKeywordsModels().open(*m_theirKeywords, *this);
        break;
    default:
        break;
    }
}

void AppModel::followProp(Prop prop, QObject& scope, std::function<void()> told)
{
    // The scope is the connection's context object: destroying it ends the connection, which is
    // how followTable() drops a page's connections all at once.
    connect(this, &AppModel::changed, &scope, [prop, told = std::move(told)](Prop changed) {
        if (changed == prop) told();
    });
}

void AppModel::followTable()
{
    const PageDescriptor* row = m_page ? &pageDescriptor(*m_page) : nullptr;
    // Descriptors are compared by address, so moving between pages that share one keeps the
    // connections already made.
    if (row == m_tableRow) return;
    m_tableRow = row;
    // The old scope goes first, so changes that mattered to the previous page no longer signal the
    // table. A page without a followsTable function is left with no scope.
    m_tableScope.reset();
    if (!row || !row->followsTable) return;
    m_tableScope = std::make_unique<QObject>();
    row->followsTable(*this, *m_tableScope, [this] { Q_EMIT tableChanged(); });
}

void AppModel::noteAppOnScreen()
{
    const auto app = appOnScreen();
    const auto id = app ? app->id : std::nullopt;
    // An app without an id and no app at all both count as none here, so going from one to the
    // other changes nothing.
    if (id == m_notedApp) return;
    m_notedApp = id;
    // Every load in flight belongs to the old app: it is stale now.
    ++m_loadRun;

    // Only problems filed under a page's key are dropped with the old app; the others stay. The
    // check beforehand avoids assigning the property when there is nothing to remove.
    const auto& keys = pageKeys();
    if (std::any_of(m_problems.begin(), m_problems.end(),
                    [&](const auto& entry) { return keys.contains(entry.first); })) {
        auto kept = m_problems;
        std::erase_if(kept, [&](const auto& entry) { return keys.contains(entry.first); });
        setProblems(std::move(kept));
    }

    // Both accessors build their model if it is not there yet, so the first app noted creates the
    // proposer and the reviews model.
    proposer().enter(app);
    reviews().leave(app ? std::optional(app->appleHolder(allApps())) : std::nullopt);

    if (m_theirKeywords) setTheirKeywords(std::nullopt);
    // Compared by the ids of the whole product, not by the single app: for a product with apps 3
    // and 5, switching the store from one to the other keeps the local words, while another
    // product clears them.
    if (m_localWords && m_localWords->scope() != shownProductApps()) setLocalWords(nullptr);
}

void AppModel::startLoad()
{
    // Posted, so that the assignment returns first; a model destroyed meanwhile drops the call.
    QMetaObject::invokeMethod(
        this, [this] { static_cast<void>(load()); }, Qt::QueuedConnection);
}

std::vector<TrackedApp> AppModel::allApps() const
{
    std::vector<TrackedApp> apps;
    for (const auto& product : m_products) {
        // Held in a local so that both iterators passed to insert() belong to the same container.
        auto productApps = product.apps();
        apps.insert(apps.end(), productApps.begin(), productApps.end());
    }
    return apps;
}

// Gives the product that the page itself is about. A Today page names it, a detail page leads to
// it through its app, and a page whose descriptor lists a product takes the last chosen one or
// else the first own one. Other pages have none.
std::optional<Product> AppModel::currentProduct() const
{
    if (!m_page) return std::nullopt;
    if (const auto* today = m_page->as<Page::Today>())
        return firstProduct(m_products,
                            [&](const Product& product) { return product.id == today->productID; });
    if (const auto appID = m_page->detailAppID()) {
        return firstProduct(m_products, [&](const Product& product) {
            const auto apps = product.apps();
            return std::any_of(apps.begin(), apps.end(),
                               [&](const TrackedApp& app) { return app.id == appID; });
        });
    }
    if (!pageDescriptor(*m_page).listsProduct) return std::nullopt;
    if (auto chosen = chosenProduct(m_products, m_lastProductID)) return chosen;
    return firstProduct(m_products, [](const Product& product) { return product.isMine; });
}

// Unlike currentProduct(), this gives none only when there are no products. On a page that lists
// no product, with nothing chosen, a competitor first and an own product second, currentProduct()
// is none and this returns the own product.
std::optional<Product> AppModel::shownProduct() const
{
    if (auto current = currentProduct()) return current;
    if (auto chosen = chosenProduct(m_products, m_lastProductID)) return chosen;
    if (auto mine = firstProduct(m_products, [](const Product& product) { return product.isMine; }))
        return mine;
    return m_products.empty() ? std::nullopt : std::optional(m_products.front());
}

std::optional<TrackedApp> AppModel::appOnScreen() const
{
    const auto product = shownProduct();
    // Can be none even with a product shown, when that product has no app in the current store.
    return product ? product->app(m_store) : std::nullopt;
}

std::optional<TrackedApp> AppModel::pagesApp() const
{
    const auto product = currentProduct();
    return product ? product->app(m_store) : std::nullopt;
}

std::optional<std::set<std::int64_t>> AppModel::shownProductApps() const
{
    const auto product = shownProduct();
    // None means no product, whereas an empty set means a product whose apps have no ids yet.
    if (!product) return std::nullopt;
    std::set<std::int64_t> ids;
    for (const auto& app : product->apps()) {
        if (app.id) ids.insert(*app.id);
    }
    return ids;
}

void AppModel::backToToday()
{
    if (m_keywordReturn) {
        // The stored page is taken out before setPage() runs, because the page branch of
        // afterAssigning() may reset the same member. It also makes the return work once only.
        auto back = std::exchange(m_keywordReturn, std::nullopt);
        setPage(std::move(back));
        return;
    }
    if (const auto product = currentProduct()) setPage(Page::today(product->id));
}

void AppModel::show(std::string message)
{
    setNotice(message);
    static_cast<void>(clearNoticeLater(std::move(message)));
}

QCoro::Task<> AppModel::clearNoticeLater(std::string message)
{
    const QPointer<AppModel> guard(this);
    // The clock is held by the task so that the wait outlives a destroyed model.
    const auto clock = m_clock;
    co_await clock->sleep(kNoticeShown);
    if (!guard) co_return;
    // Clears the notice only if it is still the one this task was started for. With "A" shown at 0
    // ms and "B" at 1500 ms, the wait for "A" ends at 4000 ms and leaves "B", which goes at 5500
    // ms.
    if (m_notice == message) setNotice(std::nullopt);
}

std::optional<std::string> AppModel::problem() const
{
    // A database problem comes before the page's own, and that before any general one. Problems
    // belonging to other pages are never returned here unless filed under "database".
    if (const auto database = m_problems.find("database"); database != m_problems.end())
        return database->second;
    if (const auto key = pageKey()) {
        if (const auto own = m_problems.find(std::string(*key)); own != m_problems.end())
            return own->second;
    }
    // The map is ordered by key: the first entry that is not a page's is the one to show.
    const auto& keys = pageKeys();
    for (const auto& [key, text] : m_problems) {
        if (!keys.contains(key)) return text;
    }
    return std::nullopt;
}

ProposerModel& AppModel::proposer()
{
    if (!m_proposer) {
        m_proposer = m_pageModels->makeProposer(
            [guard = QPointer<AppModel>(this)]() -> std::shared_ptr<PageContext> {
                // The runtime is read at the time of the call and is null once the model is gone,
                // so the proposer does not keep the runtime alive through this callback.
                return guard ? guard->m_runtime : nullptr;
            },
            [guard = QPointer<AppModel>(this)](const std::string& text) {
                if (guard) guard->fail(text);
            });
    }
    return *m_proposer;
}

NextStepsModel& AppModel::nextSteps()
{
    if (!m_nextSteps) {
        m_nextSteps = m_pageModels->makeNextSteps(
            [guard = QPointer<AppModel>(this)]() -> std::optional<std::set<std::int64_t>> {
                return guard ? guard->shownProductApps() : std::nullopt;
            },
            m_runtime, m_clock);
    }
    return *m_nextSteps;
}

KeywordNotesModel& AppModel::notes()
{
    if (!m_notes) {
        const QPointer<AppModel> guard(this);
        m_notes = m_pageModels->makeNotes([guard]() -> std::shared_ptr<PageContext> {
            return guard ? guard->m_runtime : nullptr;
        });
    }
    return *m_notes;
}

NicheModel* AppModel::niche()
{
    if (!m_nicheAsked) {
        // Marks the question as settled even if there was no runtime. Later calls then return null
        // without trying again, and callers must allow for that.
        m_nicheAsked = true;
        if (m_runtime) m_niche = m_pageModels->makeNiche(m_runtime);
    }
    return m_niche.get();
}

OnboardingModel& AppModel::onboarding()
{
    if (!m_onboarding) m_onboarding = m_pageModels->makeOnboarding(*this);
    return *m_onboarding;
}

TheirKeywordsModels& AppModel::theirKeywordsModels()
{
    if (!m_theirKeywordsModels) m_theirKeywordsModels = std::make_unique<TheirKeywordsModels>();
    return *m_theirKeywordsModels;
}

std::shared_ptr<SettingsPage> AppModel::settingsPage()
{
    if (!m_settingsPage)
        m_settingsPage = std::make_shared<SettingsPage>(SettingsServices::live(*this));
    return m_settingsPage;
}

std::shared_ptr<SettingsPage> AppModel::openSettings()
{
    // A new page model for each call, separate from the one settingsPage() keeps, so leaving the
    // settings page in the main window does not reset it.
    auto window = std::make_shared<SettingsPage>(SettingsServices::live(*this));
    m_settingsWindow = window;
    // Started but not awaited: the caller gets the page model at once and may see it before the
    // reading has finished.
    static_cast<void>(readSettingsPage(window, *this));
    return window;
}

ReviewsModel& AppModel::reviews()
{
    if (!m_reviews) {
        const QPointer<AppModel> guard(this);
        m_reviews = m_pageModels->makeReviews(
            [guard]() -> std::shared_ptr<PageContext> {
                return guard ? guard->m_runtime : nullptr;
            },
            [guard](const std::string& text) {
                if (guard) guard->show(text);
            });
        // The reviews page shows once the reviews model holds the page's app: the page area
        // follows this model's changes only.
        connect(m_reviews.get(), &ReviewsModel::changed, this, [this](ReviewsModel::Field field) {
            // Only a change of the held app matters here. The connection is made once, together
            // with the model, and an app that is gone clears the id.
            if (field != ReviewsModel::Field::app) return;
            const auto& held = m_reviews->app();
            setReviewsAppID(held ? held->id : std::nullopt);
        });
    }
    return *m_reviews;
}

} // namespace tallisk
