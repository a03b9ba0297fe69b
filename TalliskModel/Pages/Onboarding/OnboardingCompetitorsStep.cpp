/*
 * Finds, offers and saves the competitors of the user's apps. A discovery run plans its keywords
 * and countries, reuses the answers already held and sends the rest to a worker, whose lanes post
 * each answer back to the window's thread. There it goes into the finder, from which competitors
 * are ticked for stores the user has not touched. Run numbers turn away late answers, and a stop
 * source ends the lanes early. The commit first ends discovery, so that the choice stands still
 * while it is written.
 */
#include "Pages/Onboarding/OnboardingModel.h"

#include "Work/PageContext.h"
#include "Agent/Runtime.h"
#include "Competitors/CompetitorFollow.h"
#include "Competitors/OnboardingSetup.h"
#include "Countries/OnboardingCountries.h"
#include "FirstRun/AppAdder.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/KeywordTracking.h"
#include "Pages/Onboarding/OnboardingOwner.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Onboarding.h"
#include "Text/TextFolding.h"
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <stop_token>
#include <utility>

namespace tallisk {

// One discovery run's lanes, stopped by its stop source. The lanes ask it, not the model, whether
// they are still wanted, so that they never wait for the window's thread.
struct OnboardingModel::DiscoveryLanes {
    // The quit stops them too.
    std::shared_ptr<std::stop_source> stop;
};

// What saving the competitors writes after their adds, worked out on the window's thread.
// Outside the anonymous namespace: a coroutine frame holds it.
struct OnboardingCompetitorSave {
    // Empty when the user ticked none, which sends keepCompetitors down its other branch.
    std::vector<std::string> keywords;
    std::vector<std::string> countries;
    // What this run's earlier save wrote, so that saving again replaces those trackings instead of
    // adding to them.
    std::vector<Tracking> replacing;
    std::map<Store, std::string> marked; // the store id of the app marked as the user's own
    Day today;
};

namespace {

using SharedRuntime = std::shared_ptr<PageContext>;

// The worker halves of the step's coroutines: plain functions, so that the coroutines' frames
// hold no lambda.

QCoro::Task<std::optional<std::vector<TrackingRow>>> trackingsOnWorker(const QObject* owner,
                                                                       SharedRuntime data)
{
    return onWorker(owner, [data] { return data->core().db().trackings(); });
}

QCoro::Task<std::optional<SearchResult>>
nameSearchOnWorker(const QObject* owner, SharedRuntime data, std::string name, Market market)
{
    return onWorker(owner, [data, name, market] {
        return data->ideaSearch().search(name, market, FetchScope::userAction());
    });
}

QCoro::Task<std::optional<std::map<std::string, LookupReading>>>
lookupOnWorker(const QObject* owner, SharedRuntime data, std::vector<std::string> ids,
               std::string country)
{
    return onWorker(owner,
                    [data, ids, country] { return data->ideaSearch().lookupApps(ids, country); });
}

QCoro::Task<std::optional<std::map<Store, StoreAnswer>>>
findRivalsOnWorker(const QObject* owner, SharedRuntime data, std::string name, std::string country)
{
    return onWorker(owner, [data, name, country] {
        return OnboardingSetup::findApps(name, country, data->core().search(),
                                         FetchScope::userAction());
    });
}

QCoro::Task<std::optional<TrackedApp>> addRivalOnWorker(const QObject* owner, SharedRuntime data,
                                                        AppReference reference, std::string country)
{
    return onWorker(owner, [data, reference, country] {
        auto& core = data->core();
        return OnboardingSetup::add(reference, std::nullopt, false, std::nullopt, country,
                                    core.db(), core.fetcher(), FetchScope::userAction());
    });
}

QCoro::Task<std::optional<std::vector<TrackedApp>>> allAppsOnWorker(const QObject* owner,
                                                                    SharedRuntime data)
{
    return onWorker(owner, [data] { return data->core().db().apps(); });
}

// The keywords for the competitors and their links to the user's apps. With keywords chosen in
// this run, every kept app gets them in one write (replacing what the run wrote before); without,
// each competitor takes the phrases of the user's apps of its store. Answers the trackings written,
// none when no keyword was chosen.
std::optional<std::vector<Tracking>> keepCompetitors(TalliskDatabase& db,
                                                     const std::vector<TrackedApp>& kept,
                                                     const OnboardingCompetitorSave& save)
{
    std::optional<std::vector<Tracking>> written;
    if (!save.keywords.empty()) {
        written = OnboardingSetup::track(save.keywords, save.countries, kept, save.replacing,
                                         save.today, db);
    } else {
        for (const auto& app : kept) {
            if (!app.isMine) CompetitorFollow::share(app, save.today, db);
        }
    }
    for (const auto& competitor : kept) {
        // A link needs a database id on both sides and an app of the user's marked in the same
        // store. A competitor on Google Play gets none when the user marked an app only on the App
        // Store.
        if (competitor.isMine || !competitor.id) continue;
        const auto marked = save.marked.find(competitor.store);
        if (marked == save.marked.end()) continue;
        const auto own = std::find_if(kept.begin(), kept.end(), [&](const TrackedApp& app) {
            return app.isMine && app.store == competitor.store && app.storeID == marked->second;
        });
        if (own != kept.end() && own->id) db.recordCompetitor(*competitor.id, *own->id, save.today);
    }
    return written;
}

// The two optionals say different things: the outer one is empty when the owner is gone, the inner
// one when no keyword was chosen and so no trackings were written.
QCoro::Task<std::optional<std::optional<std::vector<Tracking>>>>
keepOnWorker(const QObject* owner, SharedRuntime data, std::vector<TrackedApp> kept,
             OnboardingCompetitorSave save)
{
    return onWorker(owner,
                    [data, kept, save] { return keepCompetitors(data->core().db(), kept, save); });
}

// A reference tells Google Play from the rest and no more, so any other kind fits every store but
// Google Play.
bool onStoreOf(Store store, AppReference::Kind kind)
{
    return kind == AppReference::Kind::googlePlay ? store == Store::googlePlay
                                                  : store != Store::googlePlay;
}

// The apps of `store` that the finder lists with their tallies.
std::vector<FoundCompetitor> aheadOn(const std::optional<CompetitorFinder>& finder, Store store)
{
    return finder ? finder->aheadOfYou(store) : std::vector<FoundCompetitor>{};
}

} // namespace

// -- Discovery.

QCoro::Task<OnboardingModel::DiscoveryPlan> OnboardingModel::readDiscoveryPlan()
{
    // Ticked keywords win and go with the chosen countries. Without them the plan is rebuilt from
    // what the user's own apps already track, so that discovery still has something to search.
    auto keywords = tickedKeywords();
    if (!keywords.empty()) co_return DiscoveryPlan{std::move(keywords), m_countries};
    std::vector<TrackingRow> rows;
    if (auto data = runtime()) {
        try {
            if (auto read = co_await trackingsOnWorker(this, std::move(data))) rows = *read;
        } catch (const std::exception&) {
            // Taken as no trackings.
        }
    }
    DiscoveryPlan plan;
    std::set<std::string> keys;
    std::set<std::string> countries;
    for (const auto& row : rows) {
        if (!row.app.isMine) continue;
        // The country is taken from each row, also when its phrase repeats. The phrase is kept
        // once, in its first spelling: "Timer" followed by "timer" leaves "Timer".
        countries.insert(row.phrase.market.country);
        if (keys.insert(composedLowercase(row.phrase.text)).second)
            plan.keywords.push_back(row.phrase.text);
    }
    // Cut only after the repeats are gone, so that the cap counts distinct phrases.
    if (plan.keywords.size() > OnboardingKeywords::cap)
        plan.keywords.resize(OnboardingKeywords::cap);
    // The set gives them in ascending order, which fixes the front country, the one used for name
    // checks, lookups and the rival search.
    plan.countries = std::vector<std::string>(countries.begin(), countries.end());
    if (plan.countries.empty()) plan.countries = m_countries;
    co_return plan;
}

// Prepares the finder from the answers already known, shows that state, and only then asks for the
// rest. It can overlap with another start, because it waits twice before taking its run number;
// hence the stop at the top and the second one further down.
QCoro::Task<> OnboardingModel::startDiscovery()
{
    stopDiscovery();
    QPointer<OnboardingModel> guard(this);
    const auto own = co_await myApps();
    if (!own) co_return;
    const auto mine = chosenApps(*own);
    // rivalResults uses this list to hide the user's own apps.
    m_ownApps = *own;
    assign(m_stores, storesOf(mine), Field::stores);
    auto plan = co_await readDiscoveryPlan();
    // readDiscoveryPlan swallows a failed read and still gives a plan, so only the guard tells
    // whether the model is there to receive it.
    if (!guard) co_return;
    m_discoveryPlan = std::move(plan);
    const auto countries = CompetitorFinder::searchedCountries(m_discoveryPlan.countries);
    const auto searches = CompetitorFinder::searches(m_discoveryPlan.keywords, countries, m_stores);

    CompetitorFinder finder(m_discoveryPlan.keywords, *own);
    std::vector<CompetitorSearch> pending;
    for (const auto& search : searches) {
        // take keeps only answers that hold a page, so a search that brought none last time is
        // asked again here.
        if (const auto kept = m_discovered.find(search.key()); kept != m_discovered.end())
            finder.add(kept->second, search);
        else
            pending.push_back(search);
    }
    setFinder(std::optional(std::move(finder)));
    // Progress counts the reused answers as asked: of 12 searches with 5 already held, it starts
    // at 5 of 12 and 7 are pending.
    assign(m_toAsk, static_cast<std::int64_t>(searches.size()), Field::toAsk);
    assign(m_asked, static_cast<std::int64_t>(searches.size() - pending.size()), Field::asked);
    autoTick();
    fetchCompetitorIcons();

    auto data = runtime();
    if (m_pictureStep || !data || pending.empty()) {
        assign(m_discovering, false, Field::discovering);
        co_return;
    }
    // From here on take and discoveryEnded turn away anything that belongs to an earlier run.
    const auto run = ++m_discoveryRun;
    assign(m_discovering, true, Field::discovering);
    checkNames(mine, countries.empty() ? std::string("us") : countries.front(), run);

    // A start that overtook this one while it read may have lanes running: this run replaces them.
    stopDiscovery();
    auto lanes = std::make_shared<DiscoveryLanes>(DiscoveryLanes{data->jobStop()});
    m_discovery = lanes;
    const QPointer<OnboardingModel> model(this);
    // Runs on the lanes' threads: hands the answer to the window's thread and goes on at once
    // while this run is wanted.
    OnboardingSetup::Answered answered = [model, lanes, run](const CompetitorSearch& search,
                                                             const SearchResult& answer) {
        // Posted through the application object, so that a lane never calls into a model that may
        // be going away. The QPointer is tested only inside the posted call, on the window's
        // thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [model, search, answer, run] {
                if (model) model->take(answer, search, run);
            },
            Qt::QueuedConnection);
        return !lanes->stop->stop_requested();
    };
    auto& search = data->ideaSearch();
    const auto token = lanes->stop->get_token();
    // The search is held by reference, so data is captured too: it keeps the context that owns the
    // search alive until the lanes are done.
    const auto runLanes = [data, pending, answered, token, &search] {
        OnboardingSetup::discover(pending, search, answered, token, true);
    };
    try {
        const auto ran = co_await onWorker(this, runLanes);
        if (!ran) co_return;
    } catch (const std::exception&) {
        // The answers taken so far stand; the run ends as if every lane had.
    }
    // The lanes' answers were posted before this resumption: they have all landed.
    if (m_discovery == lanes) m_discovery.reset();
    co_await discoveryEnded(run);
}

// Asks the lanes to stop and does not wait for them, so answers already posted can still arrive.
// What keeps those out is a raised m_discoveryRun, which startDiscovery and commitCompetitors see
// to themselves.
void OnboardingModel::stopDiscovery()
{
    if (m_discovery) m_discovery->stop->request_stop();
    m_discovery.reset();
}

// Handles one posted answer on the window's thread. Only pages are kept for later runs, but each
// answer of the current run goes to the finder and counts as asked, so a failed search does not
// hold the progress back. The ticks and icons follow at once, which lets the list grow while
// discovery goes on.
bool OnboardingModel::take(const SearchResult& answer, const CompetitorSearch& search,
                           std::int64_t run)
{
    if (run != m_discoveryRun) return false;
    if (std::holds_alternative<SearchResult::Page>(answer.value))
        m_discovered[search.key()] = answer;
    if (m_finder) {
        // Works on a copy and hands it back through setFinder, which announces the change.
        auto finder = *m_finder;
        finder.add(answer, search);
        setFinder(std::optional(std::move(finder)));
    }
    assign(m_asked, m_asked + 1, Field::asked);
    autoTick();
    fetchCompetitorIcons();
    return true;
}

// Closes the run, then looks up the App Store apps that the finder ranks but has no name for, in
// the plan's first country. It does nothing for a run that was overtaken, so the newer run keeps
// its discovering state.
QCoro::Task<> OnboardingModel::discoveryEnded(std::int64_t run)
{
    if (run != m_discoveryRun) co_return;
    assign(m_discovering, false, Field::discovering);
    auto data = runtime();
    if (!data || !m_finder || m_pictureStep) co_return;
    const auto ids = m_finder->unnamed(Store::appStore, CompetitorFinder::top);
    if (ids.empty()) co_return;
    const auto country =
        m_discoveryPlan.countries.empty() ? std::string("us") : m_discoveryPlan.countries.front();
    std::optional<std::map<std::string, LookupReading>> readings;
    try {
        readings = co_await lookupOnWorker(this, std::move(data), ids, country);
    } catch (const std::exception&) {
        // Those apps stay unnamed and unlisted.
        co_return;
    }
    // A new run may have started during the lookup, with a finder of its own that these names were
    // not asked for.
    if (!readings || run != m_discoveryRun || !m_finder) co_return;
    auto finder = *m_finder;
    finder.name(*readings, Store::appStore);
    setFinder(std::optional(std::move(finder)));
    autoTick();
    fetchCompetitorIcons();
}

// Starts one search per store for the name of the user's first app there and notes the place it
// reaches. Discovery does not wait for these searches, and a failed one just leaves its store
// without a check. A store that already has a check is skipped, so later runs do not ask again.
void OnboardingModel::checkNames(const std::vector<TrackedApp>& apps, const std::string& country,
                                 std::int64_t run)
{
    auto data = runtime();
    if (!data) return;
    for (const auto store : kAllStores) {
        if (m_nameChecks.contains(store)) continue;
        const auto first = std::find_if(apps.begin(), apps.end(),
                                        [&](const TrackedApp& app) { return app.store == store; });
        if (first == apps.end()) continue;
        auto market = OnboardingCountries::market(country, store);
        if (!market) continue;
        // The label is dropped on a copy, so that the search goes by the app's name without it.
        auto unlabelled = *first;
        unlabelled.label.reset();
        // The place is worked out with all the user's ids in this store, not only the id of the
        // app whose name is searched.
        std::set<std::string> ids;
        for (const auto& app : apps) {
            if (app.store == store) ids.insert(app.storeID);
        }
        // This coroutine takes everything as parameters and captures nothing. Parameters are
        // copied into its frame, whereas captures would sit in the lambda object, which is gone
        // once this round of the loop ends.
        const auto search = [](QPointer<OnboardingModel> model, SharedRuntime data, Store store,
                               std::string name, Market market, std::set<std::string> ids,
                               std::int64_t run) -> QCoro::Task<> {
            std::optional<SearchResult> answer;
            try {
                answer = co_await nameSearchOnWorker(model, std::move(data), name, market);
            } catch (const std::exception&) {
                co_return;
            }
            if (!answer || !model || run != model->m_discoveryRun) co_return;
            const auto place = OnboardingSetup::place(ids, *answer);
            if (!place) co_return;
            // Copied after the wait, not before it, so that checks of other stores that landed
            // meanwhile are kept.
            auto checks = model->m_nameChecks;
            checks[store] = NameCheck{name, *place};
            model->assign(model->m_nameChecks, std::move(checks), Field::nameChecks);
        };
        static_cast<void>(search(QPointer<OnboardingModel>(this), data, store,
                                 unlabelled.displayName(), *market, std::move(ids), run));
    }
}

// Replaces the competitors of each untouched store with the finder's current picks, at most
// competitorsPerStore of them. It runs again after each answer, so the ticks follow the ranking as
// it settles, until the first toggleCompetitor marks the store as touched. The choice in touched
// stores is left as it is.
void OnboardingModel::autoTick()
{
    if (!m_finder) return;
    auto competitors = m_competitors;
    for (const auto store : kAllStores) {
        if (m_touched.contains(store)) continue;
        std::erase_if(competitors, [&](const FoundApp& app) { return app.store == store; });
        for (const auto& pick :
             m_finder->aheadPicks(store, static_cast<std::int64_t>(competitorsPerStore)))
            competitors.push_back(pick.app);
    }
    setCompetitors(std::move(competitors));
}

// Emits on each call, without comparing the new finder with the old one.
void OnboardingModel::setFinder(std::optional<CompetitorFinder> finder)
{
    m_finder = std::move(finder);
    Q_EMIT changed(Field::finder);
}

// Changes the list and its flag together, so that m_hasCompetitors cannot lag behind after a tick.
void OnboardingModel::setCompetitors(std::vector<FoundApp> competitors)
{
    assign(m_competitors, std::move(competitors), Field::competitors);
    assign(m_hasCompetitors, !m_competitors.empty(), Field::hasCompetitors);
}

// Until a keyword has been searched in this store there is no standing, rather than one that rests
// on nothing.
std::optional<Standing> OnboardingModel::standing(Store store) const
{
    if (!m_finder || m_finder->searchedKeywords(store) == 0) return std::nullopt;
    return m_finder->standing(store);
}

// Lists the finder's first 3 apps, or 10 when expanded, then the chosen competitors and those
// added by hand that are not listed yet. With 7 apps ahead, the fifth ticked and the list folded,
// that makes 4 rows: the first three and the fifth. A ticked app thus never vanishes when the list
// is folded.
std::vector<OnboardingModel::CompetitorRow> OnboardingModel::competitorRows(Store store) const
{
    const auto ahead = aheadOn(m_finder, store);
    const std::size_t shown = m_expanded.contains(store) ? 10 : 3;
    std::vector<CompetitorRow> rows;
    for (std::size_t index = 0; index < ahead.size() && index < shown; ++index)
        rows.push_back({ahead[index].app, ahead[index]});
    const auto addChosen = [&](const std::vector<FoundApp>& apps) {
        for (const auto& app : apps) {
            if (app.store != store) continue;
            const auto id = app.id();
            if (std::any_of(rows.begin(), rows.end(),
                            [&](const CompetitorRow& row) { return row.id() == id; }))
                continue;
            const auto found = std::find_if(ahead.begin(), ahead.end(),
                                            [&](const auto& entry) { return entry.id() == id; });
            // A chosen app from further down the finder's list still carries its tally; one the
            // finder does not list has none, and why words its reason differently.
            rows.push_back({app, found == ahead.end() ? std::nullopt
                                                      : std::optional<FoundCompetitor>(*found)});
        }
    };
    addChosen(m_competitors);
    addChosen(m_byHand);
    return rows;
}

// Counts the rows that showMore would add: those among the finder's first 10 that are not shown
// yet. With 12 ahead, 3 shown and the fifth ticked, 4 of the ten are already rows, so 6 are left.
std::int64_t OnboardingModel::moreFound(Store store) const
{
    if (m_expanded.contains(store) || !m_finder) return 0;
    const auto ahead = m_finder->aheadOfYou(store);
    const auto rows = competitorRows(store);
    std::int64_t more = 0;
    for (std::size_t index = 0; index < ahead.size() && index < 10; ++index) {
        const auto id = ahead[index].id();
        if (std::none_of(rows.begin(), rows.end(),
                         [&](const CompetitorRow& row) { return row.id() == id; }))
            ++more;
    }
    return more;
}

void OnboardingModel::showMore(Store store)
{
    auto expanded = m_expanded;
    expanded.insert(store);
    assign(m_expanded, std::move(expanded), Field::expanded);
    // The rows that just appeared were not on the list when icons were last asked for.
    fetchCompetitorIcons();
}

// Folding is offered only when the store has more than the 3 apps that the folded list shows
// anyway.
bool OnboardingModel::canShowLess(Store store) const
{
    return m_expanded.contains(store) && m_finder && m_finder->ranked(store).size() > 3;
}

void OnboardingModel::showLess(Store store)
{
    auto expanded = m_expanded;
    expanded.erase(store);
    assign(m_expanded, std::move(expanded), Field::expanded);
}

bool OnboardingModel::competitorsFull(Store store) const
{
    return static_cast<std::size_t>(
               std::count_if(m_competitors.begin(), m_competitors.end(), [&](const FoundApp& app) {
                   return app.store == store;
               })) >= competitorsPerStore;
}

void OnboardingModel::fetchCompetitorIcons()
{
    if (m_pictureStep || !runtime()) return;
    std::vector<IconWanted> wanted;
    for (const auto store : m_stores) {
        for (const auto& row : competitorRows(store)) {
            // The order of the two tests matters: an app without an icon address is not entered in
            // m_iconsAsked, so it can still be asked for once an answer brings one. Otherwise the
            // insert lets each icon be asked for once, although this runs after every answer.
            if (!row.app.face.icon || !m_iconsAsked.insert(row.id()).second) continue;
            wanted.push_back({row.app.store, row.app.storeID, *row.app.face.icon});
        }
    }
    // The limit equals the list, so that no row is cut off: those left out would already count as
    // asked.
    const auto limit = static_cast<int>(wanted.size());
    fetchIcons(std::move(wanted), limit);
}

// -- Choosing.

bool OnboardingModel::isCompetitor(const FoundApp& app) const
{
    const auto id = app.id();
    return std::any_of(m_competitors.begin(), m_competitors.end(),
                       [&](const FoundApp& other) { return other.id() == id; });
}

// Any call marks the store as touched, even one that changes nothing because the store is full;
// from then on autoTick leaves it to the user.
void OnboardingModel::toggleCompetitor(const FoundApp& app)
{
    auto touched = m_touched;
    touched.insert(app.store);
    assign(m_touched, std::move(touched), Field::touched);
    const auto id = app.id();
    if (isCompetitor(app)) {
        auto competitors = m_competitors;
        std::erase_if(competitors, [&](const FoundApp& other) { return other.id() == id; });
        setCompetitors(std::move(competitors));
        return;
    }
    // Tested after the unticking above, so that a full store can still be reduced.
    if (competitorsFull(app.store)) return;
    auto competitors = m_competitors;
    competitors.push_back(app);
    setCompetitors(std::move(competitors));
    // The counterpart of toggleMine: an app chosen as a competitor stops being the user's own.
    if (isMine(app)) {
        auto mine = m_mine;
        mine.erase(app.store);
        assign(m_mine, std::move(mine), Field::mine);
    }
    // Apps the finder ranks need no entry of their own. Any other goes into m_byHand, which is not
    // cleared on unticking, so its row stays and can be ticked again.
    if (m_finder) {
        const auto ranked = m_finder->ranked(app.store);
        if (std::any_of(ranked.begin(), ranked.end(),
                        [&](const FoundCompetitor& found) { return found.id() == id; }))
            return;
    }
    if (std::any_of(m_byHand.begin(), m_byHand.end(),
                    [&](const FoundApp& other) { return other.id() == id; }))
        return;
    auto byHand = m_byHand;
    byHand.push_back(app);
    assign(m_byHand, std::move(byHand), Field::byHand);
}

std::string OnboardingModel::why(const CompetitorRow& row) const
{
    if (row.found && m_finder) {
        return Strings::Onboarding::aheadOn(static_cast<std::int64_t>(row.found->ahead.size()),
                                            static_cast<std::int64_t>(m_finder->keywords().size()),
                                            m_finder->searchedKeywords(row.app.store));
    }
    // While discovery runs, a later answer may still find the app, so the text says only who added
    // it; afterwards it also says that the searches did not find it.
    return std::string(m_discovering ? Strings::Onboarding::addedByYou()
                                     : Strings::Onboarding::addedByYouNotFound());
}

std::vector<FoundApp> OnboardingModel::rivalResults(Store store) const
{
    const auto answer = m_rivalAnswers.find(store);
    if (answer == m_rivalAnswers.end() || !answer->second.answered) return {};
    auto apps = answer->second.apps;
    // Offering the user's own apps as rivals would be pointless; the list is the one
    // startDiscovery read last.
    std::erase_if(apps, [&](const FoundApp& app) {
        return std::any_of(m_ownApps.begin(), m_ownApps.end(), [&](const TrackedApp& own) {
            return own.store == store && own.storeID == app.storeID;
        });
    });
    return apps;
}

void OnboardingModel::searchRival()
{
    static_cast<void>(runRivalSearch());
}

// A name is searched and its answers shown. A reference is first checked against the user's stores
// and own apps, because adding it writes to the database; only then is it added and ticked. As in
// runSearch, the run number keeps an older search from overwriting a newer one.
QCoro::Task<> OnboardingModel::runRivalSearch()
{
    const auto text = OnboardingSetup::nonEmpty(m_rivalQuery);
    if (!text || m_pictureStep || !owner()) co_return;
    auto data = runtime();
    if (!data) co_return;
    const auto run = ++m_rivalRun;
    assign(m_rivalSearching, Searching::idle, Field::rivalSearching);
    assign(m_rivalMessage, std::optional<std::string>{}, Field::rivalMessage);
    const auto country =
        m_discoveryPlan.countries.empty() ? m_searchCountry : m_discoveryPlan.countries.front();
    const auto reference = AppReference::parsing(*text);
    if (!reference) {
        assign(m_rivalSearching, Searching::searching, Field::rivalSearching);
        auto answer = co_await findRivalsOnWorker(this, data, *text, country);
        if (!answer || run != m_rivalRun) co_return;
        std::map<Store, StoreAnswer> kept;
        std::vector<IconWanted> wanted;
        for (auto& [store, storeAnswer] : *answer) {
            // Stores where the user has no app are left out, in line with the refusal of
            // references to such stores below.
            if (std::find(m_stores.begin(), m_stores.end(), store) == m_stores.end()) continue;
            for (const auto& app : storeAnswer.apps) {
                // Read before the move two lines on, which empties storeAnswer.
                if (app.face.icon) wanted.push_back({app.store, app.storeID, *app.face.icon});
            }
            kept.emplace(store, std::move(storeAnswer));
        }
        assign(m_rivalAnswers, std::move(kept), Field::rivalAnswers);
        assign(m_rivalSearching, Searching::answered, Field::rivalSearching);
        fetchIcons(std::move(wanted), 8);
        co_return;
    }

    const auto store =
        reference->kind == AppReference::Kind::googlePlay ? Store::googlePlay : Store::appStore;
    if (std::find(m_stores.begin(), m_stores.end(), store) == m_stores.end()) {
        assign(m_rivalMessage, std::optional(Strings::Onboarding::notOnYourStore(store)),
               Field::rivalMessage);
        co_return;
    }
    std::optional<std::string> yours;
    // The marked apps are checked first because they are at hand; the stored apps are read only
    // when none of them matches.
    for (const auto& [markedStore, marked] : m_mine) {
        if (onStoreOf(markedStore, reference->kind) && marked.storeID == reference->id) {
            yours = marked.name;
            break;
        }
    }
    if (!yours) {
        QPointer<OnboardingModel> guard(this);
        const auto own = co_await myApps();
        if (!guard || !own) co_return;
        for (const auto& app : *own) {
            if (onStoreOf(app.store, reference->kind) && app.storeID == reference->id) {
                yours = app.displayName();
                break;
            }
        }
    }
    if (yours) {
        assign(m_rivalMessage, std::optional(Strings::Notice::isYours(*yours)),
               Field::rivalMessage);
        co_return;
    }

    assign(m_adding, true, Field::adding);
    std::optional<TrackedApp> stored;
    std::exception_ptr failure;
    try {
        auto added = co_await addRivalOnWorker(this, data, *reference, country);
        if (!added) co_return;
        stored = std::move(*added);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        assign(m_rivalMessage, std::optional(addFailure(failure)), Field::rivalMessage);
        assign(m_adding, false, Field::adding);
        co_return;
    }
    // Noted whichever run is current, since the app is already written. If it ends up unticked,
    // the next commit drops it.
    remember(*stored);
    if (run == m_rivalRun) {
        const FoundApp found{stored->store, stored->storeID, stored->name, std::nullopt, AppFace{}};
        // toggleCompetitor would untick an app that is already chosen, so it is called only for
        // one that is not.
        if (!isCompetitor(found) && !competitorsFull(store)) toggleCompetitor(found);
        assign(m_rivalQuery, std::string(), Field::rivalQuery);
    }
    assign(m_adding, false, Field::adding);
}

// Each step rests on the one before: the adds come first so that the read finds them, and the
// deletions precede the read so that dropped apps get no keywords or links. A failed add ends the
// commit before anything is deleted. m_committing keeps a second commit out.
QCoro::Task<bool> OnboardingModel::commitCompetitors()
{
    auto data = runtime();
    if (!data || m_adding || m_committing) co_return false;
    stopDiscovery();
    assign(m_discovering, false, Field::discovering);
    // Answers may still be queued after the stop. The raised number makes take refuse them, so
    // that autoTick cannot change m_competitors while the commit waits.
    ++m_discoveryRun;
    assign(m_appMessage, std::optional<std::string>{}, Field::appMessage);
    assign(m_committing, true, Field::committing);

    QPointer<OnboardingModel> guard(this);
    const auto added = co_await addCompetitors();
    if (!guard) co_return false;
    if (!added) {
        assign(m_committing, false, Field::committing);
        co_return false;
    }
    // The marked apps belong among the picks; otherwise dropUnpicked would delete those that this
    // run added.
    std::vector<FoundApp> picks;
    for (const auto store : kAllStores) {
        if (const auto marked = m_mine.find(store); marked != m_mine.end())
            picks.push_back(marked->second);
    }
    picks.insert(picks.end(), m_competitors.begin(), m_competitors.end());
    co_await dropUnpicked(std::move(picks));
    if (!guard) co_return false;

    auto read = co_await caught(allAppsOnWorker(this, data));
    if (read.failure) {
        readFailedWhileCommitting(read.failure);
        co_return false;
    }
    // Neither a failure nor a value means the model is gone, so not even m_committing is reset.
    if (!read.value) co_return false;
    const auto& apps = read.value;
    // An app tracked earlier that is neither the user's own nor chosen now stays in the database
    // but gets no keywords here.
    const auto kept = tracking(*apps, m_competitors);
    OnboardingCompetitorSave save;
    save.keywords = tickedKeywords();
    save.countries = m_countries;
    save.replacing = m_tracked;
    for (const auto& [store, marked] : m_mine)
        save.marked[store] = marked.storeID;
    const auto held = owner();
    // The day follows the owner's clock, with the system clock standing in when there is no owner,
    // and is cut by the context's calendar.
    save.today =
        Day::of(held ? held->clock()->now() : std::chrono::system_clock::now(), data->calendar());
    auto written = co_await caught(keepOnWorker(this, data, kept, std::move(save)));
    if (written.failure) {
        trackFailedWhileCommitting(written.failure);
        co_return false;
    }
    if (!written.value) co_return false;
    // Without chosen keywords the inner value is empty, and m_tracked keeps what an earlier save
    // wrote.
    if (*written.value) m_tracked = std::move(**written.value);
    assign(m_hasCompetitors, !m_competitors.empty(), Field::hasCompetitors);
    if (const auto still = owner()) co_await still->refresh();
    if (!guard) co_return false;
    assign(m_committing, false, Field::committing);
    co_return true;
}

} // namespace tallisk
