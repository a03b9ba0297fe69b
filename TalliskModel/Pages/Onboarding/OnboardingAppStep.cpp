/*
 * Carries the onboarding step in which the user finds their own apps and has the choice written to
 * the database. A search looks a name up in the stores or, for a direct reference, adds the app
 * straight away; a commit adds the marked apps and the competitors, then deletes what this run
 * added but no longer picks. Store and database work goes through onWorker, and the coroutines
 * then change the model through assign. An empty worker answer means the model is gone, so they
 * return without touching it.
 */
#include "Pages/Onboarding/OnboardingModel.h"

#include "Work/PageContext.h"
#include "Agent/Runtime.h"
#include "FirstRun/AppAdder.h"
#include "FirstRun/AppReference.h"
#include "Keeping/IconCache.h"
#include "Pages/Onboarding/OnboardingOwner.h"
#include "Records/IconWanted.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Onboarding.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

namespace tallisk {

namespace {

using SharedRuntime = std::shared_ptr<PageContext>;

// The worker halves of the step's coroutines: plain functions, so that the coroutines' frames
// hold no lambda. The store work runs as a user action: the fetcher answers at once rather than
// waiting out a paused host.

QCoro::Task<std::optional<std::map<Store, StoreAnswer>>>
findOnWorker(const QObject* owner, SharedRuntime data, std::string name, std::string country)
{
    // The job captures by value: this function returns its task at once, so references to its
    // parameters would dangle by the time the worker runs. The same holds for the helpers below.
    return onWorker(owner, [data, name, country] {
        return OnboardingSetup::findApps(name, country, data->core().search(),
                                         FetchScope::userAction());
    });
}

QCoro::Task<std::optional<TrackedApp>> addOnWorker(const QObject* owner, SharedRuntime data,
                                                   AppReference reference, bool isMine,
                                                   std::optional<std::string> label,
                                                   std::string country)
{
    return onWorker(owner, [data, reference, isMine, label, country] {
        auto& core = data->core();
        return OnboardingSetup::add(reference, std::nullopt, isMine, label, country, core.db(),
                                    core.fetcher(), FetchScope::userAction());
    });
}

// A job without a result still answers WorkDone, so that the caller can tell a finished delete
// from an owner that is gone.
QCoro::Task<std::optional<WorkDone>> deleteOnWorker(const QObject* owner, SharedRuntime data,
                                                    std::int64_t id)
{
    return onWorker(owner, [data, id] { data->core().db().deleteApp(id); });
}

QCoro::Task<std::optional<int>> iconsOnWorker(const QObject* owner, SharedRuntime data,
                                              std::vector<IconWanted> wanted, int limit)
{
    return onWorker(owner, [data, wanted, limit] {
        auto& core = data->core();
        return IconCache(core.paths().icons()).fetchMissing(wanted, core.fetcher(), limit);
    });
}

// Icons of the rows on screen: the search does not wait for them.
QCoro::Task<> downloadIcons(const QObject* owner, SharedRuntime data,
                            std::vector<IconWanted> wanted, int limit,
                            std::weak_ptr<OnboardingOwner> asker)
{
    try {
        if (!co_await iconsOnWorker(owner, std::move(data), std::move(wanted), limit)) co_return;
    } catch (const std::exception&) {
        // The rows show their placeholders.
        co_return;
    }
    // The asker is held weakly: a slow download neither keeps the onboarding owner alive nor calls
    // one that has gone.
    if (const auto held = asker.lock()) held->noteIcons();
}

} // namespace

// Rethrows the stored exception to learn its type. Only the notFound case has its own text; any
// other failure, other AppAdderError cases included, falls through to the general one.
std::string OnboardingModel::addFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppAdderError& error) {
        if (error.errorCase() == AppAdderError::Case::notFound)
            return Strings::Onboarding::notFound(error.identifier());
    } catch (...) {
    }
    return Strings::Notice::addFailed(Strings::Errors::plain(failure));
}

namespace {

// Uses the same rethrow as addFailure, but only answers the question, since addCompetitors words
// its message itself.
bool isNotFound(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppAdderError& error) {
        return error.errorCase() == AppAdderError::Case::notFound;
    } catch (...) {
    }
    return false;
}

// Store and store id must both agree, so an app picked in one store does not stand for its twin in
// another.
bool sameApp(const TrackedApp& app, const FoundApp& found)
{
    return app.store == found.store && app.storeID == found.storeID;
}

bool matchesAny(const TrackedApp& app, const std::vector<FoundApp>& found)
{
    return std::any_of(found.begin(), found.end(),
                       [&](const FoundApp& one) { return sameApp(app, one); });
}

} // namespace

// The marked app stays visible whatever the search brings: alone while its store has no answer,
// and put first when the answer does not hold it. Without this, a new search could hide a mark
// that the commit would still write.
std::vector<FoundApp> OnboardingModel::results(Store store) const
{
    const auto marked = m_mine.find(store);
    const auto answer = m_answers.find(store);
    if (answer == m_answers.end() || !answer->second.answered) {
        if (marked == m_mine.end()) return {};
        return {marked->second};
    }
    auto rows = answer->second.apps;
    if (marked != m_mine.end() && std::none_of(rows.begin(), rows.end(), [&](const FoundApp& app) {
            return app.id() == marked->second.id();
        }))
        rows.insert(rows.begin(), marked->second);
    return rows;
}

bool OnboardingModel::isMine(const FoundApp& app) const
{
    const auto marked = m_mine.find(app.store);
    return marked != m_mine.end() && marked->second.id() == app.id();
}

// Each store has at most one app marked as the user's own, so marking a second replaces the first.
// Marking also takes the app off the competitors, as no app may be both; toggleCompetitor does the
// reverse.
void OnboardingModel::toggleMine(const FoundApp& app)
{
    auto mine = m_mine;
    if (isMine(app)) {
        mine.erase(app.store);
        assign(m_mine, std::move(mine), Field::mine);
        return;
    }
    mine[app.store] = app;
    assign(m_mine, std::move(mine), Field::mine);
    auto competitors = m_competitors;
    std::erase_if(competitors, [&](const FoundApp& other) { return other.id() == app.id(); });
    assign(m_competitors, std::move(competitors), Field::competitors);
}

// A QCoro task starts at once and runs on after its task object is dropped, so nobody waits for
// the search here.
void OnboardingModel::search()
{
    static_cast<void>(runSearch());
}

QCoro::Task<> OnboardingModel::runSearch()
{
    const auto text = OnboardingSetup::nonEmpty(m_query);
    if (!text || m_pictureStep || !owner()) co_return;
    auto data = runtime();
    if (!data) co_return;
    // Taking a new number makes earlier searches stale, as each compares its own with m_searchRun
    // after its wait: once search 5 has started, the answer to search 4 is left out.
    const auto run = ++m_searchRun;
    assign(m_searching, Searching::idle, Field::searching);
    assign(m_appMessage, std::optional<std::string>{}, Field::appMessage);
    const auto reference = AppReference::parsing(*text);
    if (!reference) {
        co_await findApps(*text, run);
        co_return;
    }

    // A link, id or package: the app is written as the user's own at once.
    assign(m_adding, true, Field::adding);
    std::optional<TrackedApp> stored;
    std::exception_ptr failure;
    try {
        auto added =
            co_await addOnWorker(this, data, *reference, true, std::nullopt, m_searchCountry);
        // No answer means the model is gone, so m_adding must not be reset here; a failed add
        // comes as an exception instead.
        if (!added) co_return;
        stored = std::move(*added);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        assign(m_appMessage, std::optional(addFailure(failure)), Field::appMessage);
        assign(m_adding, false, Field::adding);
        co_return;
    }
    // The app is in the database by now, so it is noted even when a newer search has taken over.
    // Only marking it and searching for its name are left to the current run.
    remember(*stored);
    if (run == m_searchRun) {
        auto mine = m_mine;
        mine[stored->store] =
            FoundApp{stored->store, stored->storeID, stored->name, std::nullopt, AppFace{}};
        assign(m_mine, std::move(mine), Field::mine);
        // findApps returns no value, so only this guard, made before the wait, tells whether the
        // model outlived it.
        QPointer<OnboardingModel> guard(this);
        co_await findApps(stored->displayName(), run);
        if (!guard) co_return;
        const auto own = co_await myApps();
        if (!own) co_return;
        assign(m_existingMine, alreadyYours(*own, m_added), Field::existingMine);
    }
    assign(m_adding, false, Field::adding);
}

// Serves both paths of runSearch: the typed name, and the display name of an app just added by
// reference. The caller's run number comes along so that only the latest search writes its answer.
QCoro::Task<> OnboardingModel::findApps(std::string name, std::int64_t run)
{
    auto data = runtime();
    if (!data) co_return;
    assign(m_searching, Searching::searching, Field::searching);
    auto answer = co_await findOnWorker(this, data, std::move(name), m_searchCountry);
    // A newer run owns the state.
    if (!answer || run != m_searchRun) co_return;
    // The wanted icons are collected before the answer is moved into the model; afterwards the map
    // would have nothing left to read.
    std::vector<IconWanted> wanted;
    for (const auto& [store, storeAnswer] : *answer) {
        for (const auto& app : storeAnswer.apps) {
            if (app.face.icon) wanted.push_back({app.store, app.storeID, *app.face.icon});
        }
    }
    assign(m_answers, std::move(*answer), Field::answers);
    assign(m_searching, Searching::answered, Field::searching);
    fetchIcons(std::move(wanted), 8);
}

void OnboardingModel::fetchIcons(std::vector<IconWanted> wanted, int limit)
{
    auto data = runtime();
    if (wanted.empty() || !data) return;
    static_cast<void>(downloadIcons(this, std::move(data), std::move(wanted), limit, m_owner));
}

// Writes in a fixed order: the marked apps, the competitors, then the deletions and the refresh. A
// failed add ends the commit with a message before anything is deleted; apps written until then
// have passed through remember, so a later commit can still drop them. m_adding keeps a second
// commit out meanwhile.
QCoro::Task<bool> OnboardingModel::commitApps()
{
    auto data = runtime();
    if (!data || m_adding) co_return false;
    std::vector<FoundApp> picked;
    for (const auto store : kAllStores) {
        if (const auto found = m_mine.find(store); found != m_mine.end())
            picked.push_back(found->second);
    }
    // With nothing marked, an entry in m_existingMine is enough to go on; the commit then has no
    // app of the user's own to add and turns to the competitors.
    if (picked.empty() && m_existingMine.empty()) {
        assign(m_appMessage, std::optional<std::string>(Strings::Onboarding::noPickYet()),
               Field::appMessage);
        co_return false;
    }
    assign(m_adding, true, Field::adding);
    assign(m_appMessage, std::optional<std::string>{}, Field::appMessage);

    // One label for every store, so that the app carries the same name everywhere.
    std::optional<std::string> label;
    // The label comes from the first pick in the order of kAllStores. The scratch TrackedApp is
    // never stored; it is filled only so that displayName can work on the found name.
    if (!picked.empty()) {
        TrackedApp first;
        first.store = picked.front().store;
        first.storeID = picked.front().storeID;
        first.name = picked.front().name;
        label = first.displayName();
    }
    std::vector<TrackedApp> chosen;
    for (const auto& app : picked) {
        std::exception_ptr failure;
        try {
            auto stored =
                co_await addOnWorker(this, data, referenceOf(app), true, label, m_searchCountry);
            if (!stored) co_return false;
            remember(*stored);
            chosen.push_back(std::move(*stored));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            assign(m_appMessage, std::optional(addFailure(failure)), Field::appMessage);
            assign(m_adding, false, Field::adding);
            co_return false;
        }
    }
    // Set only once each add has succeeded. With nothing picked, the choice of an earlier commit
    // stands.
    if (!picked.empty()) m_chosen = std::move(chosen);

    // The sub-steps below answer none, or return early, when the model went away.
    QPointer<OnboardingModel> guard(this);
    const auto competitors = co_await addCompetitors();
    if (!guard) co_return false;
    if (!competitors) {
        assign(m_adding, false, Field::adding);
        co_return false;
    }
    // The competitors count as picked as well; without them dropUnpicked would delete the ones
    // just added.
    auto kept = picked;
    kept.insert(kept.end(), m_competitors.begin(), m_competitors.end());
    co_await dropUnpicked(std::move(kept));
    if (!guard) co_return false;
    assign(m_hasCompetitors, !m_competitors.empty(), Field::hasCompetitors);
    if (const auto held = owner()) co_await held->refresh();
    if (!guard) co_return false;
    assign(m_adding, false, Field::adding);
    co_return true;
}

// Notes the apps that dropUnpicked may delete later. An app whose id is in m_before is passed
// over, so one tracked earlier is not put up for deletion; without m_before the two cannot be told
// apart and nothing is noted. An app added twice is held once, by its database id.
void OnboardingModel::remember(const TrackedApp& app)
{
    if (!app.id || !m_before || m_before->contains(*app.id)) return;
    if (std::any_of(m_added.begin(), m_added.end(),
                    [&](const TrackedApp& other) { return other.id == app.id; }))
        return;
    m_added.push_back(app);
}

QCoro::Task<> OnboardingModel::dropUnpicked(std::vector<FoundApp> picked)
{
    auto data = runtime();
    if (!data) co_return;
    // pickedNoMore returns a list of its own, so erasing from m_added inside the loop does not
    // disturb the iteration.
    for (const auto& app : pickedNoMore(m_added, picked)) {
        if (!app.id) continue;
        std::exception_ptr failure;
        try {
            if (!co_await deleteOnWorker(this, data, *app.id)) co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // The app stays, and stays ours to drop at the next commit.
            assign(m_appMessage,
                   std::optional(Strings::Notice::removeFailed(app.displayName(),
                                                               Strings::Errors::plain(failure))),
                   Field::appMessage);
            continue;
        }
        // Taken off only after the delete went through.
        std::erase_if(m_added, [&](const TrackedApp& other) { return other.id == app.id; });
    }
}

// Tries each competitor before it judges, so that one message names every app that failed, with
// the reason of the last failure. Those that worked stay in the database and are remembered. None
// is returned both for failures and for a model that is gone; callers tell the two apart with
// their guard.
QCoro::Task<std::optional<std::vector<TrackedApp>>> OnboardingModel::addCompetitors()
{
    auto data = runtime();
    if (!data) co_return std::nullopt;
    std::vector<TrackedApp> stored;
    std::vector<std::string> failedNames;
    std::string reason;
    // A copy, because the user or an answer may change m_competitors while the loop waits for a
    // worker.
    const auto competitors = m_competitors;
    for (const auto& app : competitors) {
        std::exception_ptr failure;
        try {
            auto added = co_await addOnWorker(this, data, referenceOf(app), false, std::nullopt,
                                              m_searchCountry);
            if (!added) co_return std::nullopt;
            remember(*added);
            stored.push_back(std::move(*added));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            failedNames.push_back(app.name);
            reason = isNotFound(failure) ? std::string(Strings::Onboarding::notOnTheStoreNow())
                                         : Strings::Errors::plain(failure);
        }
    }
    if (!failedNames.empty()) {
        assign(m_appMessage,
               std::optional(Strings::Onboarding::competitorsNotAdded(failedNames, reason)),
               Field::appMessage);
        co_return std::nullopt;
    }
    co_return stored;
}

// The partition is stable, so each group keeps its order: Play A, App Store B, Play C becomes B,
// A, C.
std::vector<TrackedApp> OnboardingModel::appleFirst(std::vector<TrackedApp> apps)
{
    std::stable_partition(apps.begin(), apps.end(),
                          [](const TrackedApp& app) { return app.store != Store::googlePlay; });
    return apps;
}

// The user's own apps stay without being looked up; any other app stays only while it is among the
// given competitors. Order is kept.
std::vector<TrackedApp> OnboardingModel::tracking(const std::vector<TrackedApp>& apps,
                                                  const std::vector<FoundApp>& competitors)
{
    std::vector<TrackedApp> kept;
    for (const auto& app : apps) {
        if (app.isMine || matchesAny(app, competitors)) kept.push_back(app);
    }
    return kept;
}

// The apps to delete: those of the list that match no pick by store and store id. An empty pick
// list therefore returns all of them.
std::vector<TrackedApp> OnboardingModel::pickedNoMore(const std::vector<TrackedApp>& apps,
                                                      const std::vector<FoundApp>& picked)
{
    std::vector<TrackedApp> gone;
    for (const auto& app : apps) {
        if (!matchesAny(app, picked)) gone.push_back(app);
    }
    return gone;
}

} // namespace tallisk
