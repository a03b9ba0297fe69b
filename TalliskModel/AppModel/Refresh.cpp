#include "AppModel/AppModel.h"

#include "AppModel/PageTable.h"
#include "Work/PageContext.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "FirstRun/SwitcherFigures.h"
#include "Keeping/IconCache.h"
#include "Pages/Keyword/KeywordNotesModel.h"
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
#include "Competitors/AppCompetitors.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/PlayServiceAccount.h"
#include "History/HistoryJob.h"
#include "Platform/Keychain.h"
#include "Platform/SecretStore.h"
#include "ReadModels/Watchlist.h"
#include "Navigation/StartPage.h"
#include "Storage/DataPaths.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

namespace tallisk {

namespace {

// A phrase's market and text, without the language: the same words tracked in English and in
// French in one country count once for the product.
std::string phraseKey(const Phrase& phrase)
{
    return std::string(rawValue(phrase.market.store)) + ":" + phrase.market.country + "|" +
           phrase.text;
}

std::optional<std::string> dailyTimeText(const PageContext& runtime, bool dataFolderIsCopy)
{
    // A copy of the data folder is not what the installed unit measures.
    if (dataFolderIsCopy) return std::nullopt;
    const auto schedule = runtime.installedSchedule();
    if (!schedule) return std::nullopt;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", schedule->hour, schedule->minute);
    return std::string(text);
}

using Shared = std::shared_ptr<PageContext>;

constexpr std::chrono::seconds kSystemAskedEvery{300};

// The reads run on a worker. They are plain functions rather than lambdas in the refresh itself,
// whose coroutine frame would otherwise hold the lambdas' types.

template <typename Value>
QCoro::Task<std::optional<Value>> readDatabase(const QObject* owner, Shared runtime,
                                               Value (*read)(const TalliskDatabase&))
{
    return onWorker(owner, [runtime, read] { return read(runtime->core().db()); });
}

std::vector<TrackedApp> allTrackedApps(const TalliskDatabase& db)
{
    return db.apps();
}

std::set<std::int64_t> unreleasedApps(const TalliskDatabase& db)
{
    return db.unreleasedApps();
}

std::vector<TrackingRow> trackingRows(const TalliskDatabase& db)
{
    return db.trackings();
}

// The daily time and the console stores: the unit's files and the keychain, which answers over the
// session bus and may be slow. The keychain is never asked to unlock.
using Outside = std::pair<std::optional<std::string>, std::set<Store>>;
QCoro::Task<std::optional<Outside>> readOutside(const QObject* owner, Shared runtime, bool copy)
{
    return onWorker(owner, [runtime, copy] {
        Outside read;
        try {
            read.first = dailyTimeText(*runtime, copy);
        } catch (const std::exception&) {
            // No readable unit: no daily time.
        }
        read.second = AppModel::storeAccounts(runtime->core().db(), runtime->secrets().get());
        return read;
    });
}

QCoro::Task<std::optional<ShownDay>> readShownDay(const QObject* owner, Shared runtime, Day today)
{
    return onWorker(owner,
                    [runtime, today] { return ShownDay::read(runtime->core().db(), today); });
}

// The switcher's top-ten figures on the shown day and the competitors as of today, read together:
// either both are new or neither is.
using TopTensAndCompetitors = std::pair<std::map<std::int64_t, int>, AppCompetitors>;
QCoro::Task<std::optional<TopTensAndCompetitors>> readCompetitors(const QObject* owner,
                                                                  Shared runtime, Day shownDay,
                                                                  Day today,
                                                                  std::vector<TrackingRow> rows)
{
    return onWorker(owner, [runtime, shownDay, today, rows = std::move(rows)] {
        const auto& db = runtime->core().db();
        auto topTens = SwitcherFigures::topTen(db, shownDay, rows);
        return TopTensAndCompetitors{std::move(topTens), AppCompetitors::read(db, today)};
    });
}

QCoro::Task<std::optional<std::vector<ExperimentProgress>>>
readExperiments(const QObject* owner, Shared runtime, TrackedApp app, Day today)
{
    return onWorker(owner, [runtime, app, today] {
        return Watchlist::experiments(runtime->core().db(), app, today);
    });
}

} // namespace

std::set<Store> AppModel::storeAccounts(const TalliskDatabase& db, SecretStore* secrets)
{
    std::set<Store> stores;
    if (!secrets) return stores;
    try {
        if (!ASCAccounts(*secrets).names().empty()) stores.insert(Store::appStore);
    } catch (const Keychain::Failure&) {
        // A keyring that will not list may well hold a key: the pages say what it refused.
        stores.insert(Store::appStore);
    }
    if (secrets->contains(PlayServiceAccount::account)) {
        std::optional<std::string> bucket;
        try {
            bucket = db.setting(HistoryJob::playBucketSetting);
        } catch (const std::exception&) {
            // An unreadable setting counts as none.
        }
        if (bucket && !bucket->empty()) stores.insert(Store::googlePlay);
    }
    return stores;
}

int AppModel::phraseCount(const TrackedApp& app) const
{
    if (!app.id) return 0;
    const auto found = m_appPhraseCounts.find(*app.id);
    return found == m_appPhraseCounts.end() ? 0 : found->second;
}

int AppModel::phraseCount(const Product& product) const
{
    const auto found = m_phraseCounts.find(product.id);
    return found == m_phraseCounts.end() ? 0 : found->second;
}

QCoro::Task<> AppModel::refresh()
{
    if (!m_runtime) co_return;
    const auto runtime = m_runtime;
    // The model can go while a step that is not a plain read runs: the next step is taken only
    // while it still exists.
    const QPointer<AppModel> alive(this);
    noteIcons();

    const bool copy = DataPaths::isCopy(runtime->environment());
    auto outside = co_await readOutside(this, runtime, copy);
    if (!outside) co_return;
    setDailyTime(std::move(outside->first));
    setStoreAccounts(std::move(outside->second));

    // The service manager is asked again at most every five minutes; in between the check reuses
    // the facts it holds. Not awaited: the pages do not wait for the diagnosis.
    const bool asksSystem =
        !m_lastBackgroundCheck || m_clock->now() - *m_lastBackgroundCheck > kSystemAskedEvery;
    static_cast<void>(checkBackground(asksSystem));

    std::exception_ptr failure;
    std::vector<TrackedApp> apps;
    try {
        auto read = co_await readDatabase(this, runtime, &allTrackedApps);
        if (!read) co_return;
        apps = std::move(*read);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Everything derived from the apps keeps its value, and no page is chosen.
        mutate<Prop::problems>([&](auto& problems) {
            problems["apps"] = Strings::Notice::readFailed(Strings::Errors::plain(failure));
        });
        co_return;
    }
    mutate<Prop::problems>([](auto& problems) { problems.erase("apps"); });
    setProducts(groupProducts(apps));

    std::set<std::int64_t> unreleased;
    try {
        auto read = co_await readDatabase(this, runtime, &unreleasedApps);
        if (!read) co_return;
        unreleased = std::move(*read);
    } catch (...) {
        // Unknown: every app counts as released.
    }
    setUnreleased(std::move(unreleased));

    std::vector<TrackingRow> rows;
    try {
        auto read = co_await readDatabase(this, runtime, &trackingRows);
        if (!read) co_return;
        rows = std::move(*read);
        mutate<Prop::problems>([](auto& problems) { problems.erase("apps"); });
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        mutate<Prop::problems>([&](auto& problems) {
            problems["apps"] = Strings::Notice::readFailed(Strings::Errors::plain(failure));
        });
    }

    std::map<std::string, int> phraseCounts;
    for (const auto& product : m_products) {
        std::set<std::int64_t> ids;
        for (const auto& app : product.apps()) {
            if (app.id) ids.insert(*app.id);
        }
        std::unordered_set<std::string> keys;
        for (const auto& row : rows) {
            if (row.app.id && ids.contains(*row.app.id)) keys.insert(phraseKey(row.phrase));
        }
        phraseCounts[product.id] = static_cast<int>(keys.size());
    }
    std::map<std::int64_t, int> appPhraseCounts;
    std::map<std::int64_t, std::map<std::string, Market>> trackedMarkets;
    for (const auto& row : rows) {
        if (!row.app.id) continue;
        ++appPhraseCounts[*row.app.id];
        // The first row of an app in a country decides its market there.
        trackedMarkets[*row.app.id].try_emplace(row.phrase.market.country, row.phrase.market);
    }
    setPhraseCounts(std::move(phraseCounts));
    setAppPhraseCounts(std::move(appPhraseCounts));
    setTrackedMarkets(std::move(trackedMarkets));

    const Day today = Day::of(std::chrono::system_clock::now(), runtime->calendar());
    ShownDay shown{today, today};
    try {
        auto read = co_await readShownDay(this, runtime, today);
        if (!read) co_return;
        shown = *read;
    } catch (...) {
        // Unknown: the pages show today.
    }
    setShownDay(shown);

    try {
        auto read = co_await readCompetitors(this, runtime, shown.day, today, rows);
        if (!read) co_return;
        auto owners = read->second.owners;
        setTopTens(std::move(read->first));
        setAppCompetitors(std::move(read->second));
        setOwners(std::move(owners));
    } catch (...) {
        // The figures and competitors keep what the last good read gave.
    }

    takeHistory(static_cast<int>(rows.size()));

    if (!m_page) co_await chooseFirstPage();
    if (!alive) co_return;

    std::vector<ProductExperiment> experiments;
    const auto products = m_products;
    for (const auto& product : products) {
        if (!product.isMine) continue;
        for (const auto& app : product.apps()) {
            try {
                auto read = co_await readExperiments(this, runtime, app, today);
                if (!read) co_return;
                for (auto& progress : *read)
                    experiments.push_back(ProductExperiment{product, std::move(progress)});
            } catch (...) {
                // That app adds no experiments.
            }
        }
    }
    setExperiments(std::move(experiments));

    co_await notes().refresh();
    if (!alive) co_return;
    co_await load();
    if (!alive) co_return;
    for (const auto& row : pageDescriptors()) {
        if (!row.refresh) continue;
        co_await row.refresh(*this);
        if (!alive) co_return;
    }
}

QCoro::Task<> AppModel::chooseFirstPage()
{
    const auto mine = std::find_if(m_products.begin(), m_products.end(),
                                   [](const Product& product) { return product.isMine; });
    if (m_products.empty()) co_return;
    const Product product = mine != m_products.end() ? *mine : m_products.front();

    const auto environment = m_runtime->environment();
    if (startsOnGooglePlay(environment)) setStore(Store::googlePlay);
    setLastProductID(product.id);
    // An own product none of whose apps is out yet opens on its launch plan.
    setPage(isNotOut(product) ? Page::launchPlan() : Page::today(product.id));

    const auto start = StartPage::from(environment);
    if (!start) co_return;
    switch (start->kind) {
    case StartPage::Kind::settings:
        setPage(Page::settings());
        break;
    case StartPage::Kind::country:
        openCountry(start->second);
        break;
    case StartPage::Kind::ideas:
        setPage(Page::ideas());
        setIdeasSeed(start->second);
        setIdeasCountry(start->ideasCountry);
        co_await findIdeas();
        if (start->checkIdeas) co_await checkAllIdeas();
        break;
    case StartPage::Kind::keyword:
        co_await openKeyword(start->first, start->second);
        break;
    }
}
} // namespace tallisk
