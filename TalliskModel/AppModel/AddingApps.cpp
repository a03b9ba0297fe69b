/*
 * Adds, links and pairs tracked apps on the user's request, and answers who a competitor belongs
 * to. An action checks its input first, then awaits a worker function that does the database and
 * store work and hands back a plain value instead of throwing. The action turns that value into an
 * Outcome, a sentence with a success flag. When something was stored it awaits refresh() before
 * answering, and checks a QPointer afterwards because the model can be destroyed during the wait.
 * A worker answer of none becomes a default Outcome.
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
#include "FirstRun/AppAdder.h"
#include "Records/Tracking.h"
#include "Strings/Apps.h"
#include "Strings/Coherence.h"
#include "Strings/Devices.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Text/UnicodeText.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <variant>

namespace tallisk {

namespace {

AppModel::Outcome failedWith(std::string message)
{
    return {std::move(message), false};
}

AppModel::Outcome succeededWith(std::string message)
{
    return {std::move(message), true};
}

// The actions that return an Outcome give this one when the model has no runtime, before they read
// their input. findApps() returns an empty map instead.
AppModel::Outcome noDatabase()
{
    return failedWith(std::string(Strings::Notice::noDatabase()));
}

} // namespace

// Named, not anonymous: these types live in coroutine frames of the model's member functions.
namespace AddingAppsWork {

// What adding a referenced app came to, worked out on a worker.
struct AddAttempt {
    // Of these kinds only stored makes the calling action refresh. addAnswer() has a sentence for
    // each, so a new kind needs a case there too.
    enum class Kind { readFailed, alreadyHere, notFound, addFailed, stored };
    // The default matters: the general catch branches in attemptAdd() fill in the text alone and
    // rely on the kind still being addFailed.
    Kind kind = Kind::addFailed;
    std::string text;                 // the sentence, the identifier not found
    // Kept so that addAnswer() can tell a change of role from a first add. None means that no
    // matching app was tracked.
    std::optional<TrackedApp> before; // the app tracked before the add
    // For the kind stored this is the app that the add returned. For the three failures it stays
    // default constructed and must not be read.
    TrackedApp stored;                // alreadyHere: the tracked app
};

// The lookup, the same-role check and the add, one after the other; nothing is thrown.
template <typename Add>
AddAttempt attemptAdd(TalliskDatabase& db, const AppReference& reference,
                      std::optional<Store> store, bool isMine,
                      const std::optional<std::string>& label, Add add)
{
    AddAttempt attempt;
    try {
        // Read before the add runs, because afterwards the database may already hold the new role
        // and the old one could not be told.
        attempt.before = AppModel::existing(reference, store, db);
    } catch (const std::exception& error) {
        return {AddAttempt::Kind::readFailed, Strings::Errors::plain(error), {}, {}};
    }
    // Nothing needs writing when the role is the same and the label is either not given or
    // unchanged. With a competitor labelled "Rival", adding it again as a competitor without a
    // label ends here, while the label "Other" or the role of an own app goes on to the add.
    if (const auto& before = attempt.before;
        before && before->isMine == isMine && (!label || label == before->label))
        return {AddAttempt::Kind::alreadyHere, {}, before, *before};
    try {
        // The kind is set only after the add has returned, so an exception thrown by it leaves
        // addFailed in place.
        attempt.stored = add();
        attempt.kind = AddAttempt::Kind::stored;
    } catch (const AppAdderError& error) {
        // Here the text carries the bare identifier, not a sentence, because addAnswer() builds
        // the sentence around it.
        if (error.errorCase() == AppAdderError::Case::notFound) {
            attempt.kind = AddAttempt::Kind::notFound;
            attempt.text = error.identifier();
        } else {
            attempt.text = Strings::Errors::plain(error);
        }
    } catch (const std::exception& error) {
        attempt.text = Strings::Errors::plain(error);
    }
    return attempt;
}

// A stored app, or the sentence of why it could not be stored.
using Stored = std::variant<TrackedApp, std::string>;

// A count of zero is a valid success, which is why failure is an empty optional and not 0.
struct Measured {
    std::optional<std::int64_t> keywords; // none: failed with `sentence`
    std::string sentence;
};

// The worker side of each action. Plain functions, not coroutines: the closures stay out of the
// actions' coroutine frames.
using SharedRuntime = std::shared_ptr<PageContext>;

QCoro::Task<std::optional<std::map<Store, StoreAnswer>>>
find(const QObject* owner, SharedRuntime runtime, std::string name, std::string country)
{
    // The closure takes copies, since it runs after this function's parameters may be gone. The
    // copied shared pointer keeps the context alive while the search runs.
    return onWorker(owner, [runtime, name, country] {
        return OnboardingSetup::findApps(name, country, runtime->core().search(),
                                         FetchScope::userAction());
    });
}

QCoro::Task<std::optional<AddAttempt>> addFound(const QObject* owner, SharedRuntime runtime,
                                                FoundApp found, bool isMine,
                                                std::optional<std::string> label,
                                                std::string country)
{
    return onWorker(owner, [runtime, found, isMine, label, country] {
        auto& core = runtime->core();
        const auto reference = referenceOf(found);
        // Capturing by reference is enough for this inner closure: attemptAdd() calls it before
        // returning and does not keep it. The found app's own store is passed on, so the check for
        // an existing app looks in that store alone when it is an Apple one.
        return attemptAdd(core.db(), reference, found.store, isMine, label, [&] {
            return OnboardingSetup::add(reference, found.store, isMine, label, country, core.db(),
                                        core.fetcher(), FetchScope::userAction());
        });
    });
}

QCoro::Task<std::optional<AddAttempt>> addApp(const QObject* owner, SharedRuntime runtime,
                                              AppReference reference, bool isMine,
                                              std::optional<std::string> label)
{
    return onWorker(owner, [runtime, reference, isMine, label] {
        auto& core = runtime->core();
        // The store comes from the lookup, in the United States store.
        return attemptAdd(core.db(), reference, std::nullopt, isMine, label, [&] {
            return AppAdder::add(reference, std::nullopt, isMine, label, core.db(), core.fetcher(),
                                 "us", "en", FetchScope::userAction());
        });
    });
}

// Turns whatever the work throws into a sentence, so the alternative held by the variant tells
// success from failure: a TrackedApp when stored, a string when not.
template <typename Work> Stored storedOrSentence(Work work)
{
    try {
        return work();
    } catch (...) {
        return Strings::Errors::plain(std::current_exception());
    }
}

QCoro::Task<std::optional<Stored>> addUnreleased(const QObject* owner, SharedRuntime runtime,
                                                 std::string name, Store store, std::string storeID,
                                                 bool isMine)
{
    return onWorker(owner, [runtime, name, store, storeID, isMine] {
        // The result is wrapped twice: the optional around it says whether the worker answered,
        // the variant inside says whether the app was stored. Callers check them in that order.
        return storedOrSentence([&] {
            return AppAdder::addUnreleased(name, store, storeID, isMine, runtime->core().db());
        });
    });
}

QCoro::Task<std::optional<Stored>> link(const QObject* owner, SharedRuntime runtime,
                                        TrackedApp draft, std::string storeID)
{
    return onWorker(owner, [runtime, draft, storeID] {
        return storedOrSentence(
            [&] { return AppAdder::link(draft, storeID, draft.name, runtime->core().db()); });
    });
}

QCoro::Task<std::optional<Measured>> alsoMeasure(const QObject* owner, SharedRuntime runtime,
                                                 TrackedApp app, Store store)
{
    return onWorker(owner, [runtime, app, store] {
        auto& core = runtime->core();
        try {
            const auto twin = AppAdder::alsoMeasure(app, store, core.db(), core.today());
            // The trackings are read after the twin exists, so its own rows are among them. If 5
            // of 12 rows belong to the twin, the answer is 5.
            const auto rows = core.db().trackings();
            return Measured{
                std::count_if(rows.begin(), rows.end(),
                              [&](const TrackingRow& row) { return row.app.id == twin.id; }),
                {}};
        } catch (...) {
            return Measured{std::nullopt, Strings::Errors::plain(std::current_exception())};
        }
    });
}

} // namespace AddingAppsWork

namespace {

using AddingAppsWork::AddAttempt;
using AddingAppsWork::Stored;

AppModel::Outcome addAnswer(const AddAttempt& attempt)
{
    switch (attempt.kind) {
    case AddAttempt::Kind::readFailed:
        return failedWith(Strings::Notice::readFailed(attempt.text));
    case AddAttempt::Kind::alreadyHere:
        // Counts as a success although nothing was written, as the app is tracked in the way that
        // was asked for.
        return succeededWith(Strings::Notice::alreadyHere(attempt.stored.displayName()));
    case AddAttempt::Kind::notFound:
        return failedWith(Strings::Notice::notFoundInUS(attempt.text));
    case AddAttempt::Kind::addFailed:
        return failedWith(Strings::Notice::addFailed(attempt.text));
    case AddAttempt::Kind::stored:
        break;
    }
    const auto& stored = attempt.stored;
    // A different role before and after means the app has changed sides: a tracked competitor
    // added again as an own app answers nowMine. A first add, or an add that changed only the
    // label, falls through to the general sentence.
    if (attempt.before && attempt.before->isMine != stored.isMine) {
        return succeededWith(stored.isMine ? Strings::Notice::nowMine(stored.displayName())
                                           : Strings::Notice::nowCompetitor(stored.displayName()));
    }
    return succeededWith(Strings::Notice::added(stored.name));
}

} // namespace

// Finds the tracked app that a reference names, or none. A Google Play reference is matched by
// store and identifier, and the store argument is ignored. For other references the identifier
// must match in the given store, or in any Apple store when none is given.
std::optional<TrackedApp> AppModel::existing(const AppReference& reference,
                                             std::optional<Store> store, const TalliskDatabase& db)
{
    const auto apps = db.apps();
    if (reference.kind == AppReference::Kind::googlePlay) {
        const auto found = std::find_if(apps.begin(), apps.end(), [&](const TrackedApp& app) {
            return app.store == Store::googlePlay && app.storeID == reference.id;
        });
        return found == apps.end() ? std::nullopt : std::optional(*found);
    }
    // One identifier can be tracked in several Apple stores at once, so the matches are collected
    // before one is picked.
    std::vector<TrackedApp> candidates;
    for (const auto& app : apps) {
        if (app.storeID != reference.id) continue;
        if (store ? app.store == *store : isApple(app.store)) candidates.push_back(app);
    }
    if (candidates.empty()) return std::nullopt;
    // Without a given store the App Store entry wins. If an identifier is tracked in the App Store
    // and in another Apple store, the App Store one is returned; if only the other is tracked,
    // that one is, by the fallback to the first candidate.
    const auto preferred = store.value_or(Store::appStore);
    const auto exact = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const TrackedApp& app) { return app.store == preferred; });
    return exact == candidates.end() ? candidates.front() : *exact;
}

QCoro::Task<std::map<Store, StoreAnswer>> AppModel::findApps(std::string name, std::string country)
{
    if (!m_runtime) co_return std::map<Store, StoreAnswer>{};
    auto answers = co_await AddingAppsWork::find(this, m_runtime, name, country);
    // A missing answer looks the same to the caller as a missing runtime: an empty map, with no
    // icons asked for.
    if (!answers) co_return std::map<Store, StoreAnswer>{};
    std::vector<IconWanted> wanted;
    // Apps without an icon address are skipped, so they keep their placeholder.
    for (const auto& [store, answer] : *answers) {
        for (const auto& app : answer.apps)
            if (app.face.icon) wanted.push_back({app.store, app.storeID, *app.face.icon});
    }
    // The results show at once with their placeholders; the icons the stores serve replace them
    // as they come.
    fetchIcons(std::move(wanted));
    co_return std::move(*answers);
}

QCoro::Task<AppModel::Outcome> AppModel::addFound(FoundApp found, bool isMine, std::string label,
                                                  std::string country)
{
    if (!m_runtime) co_return noDatabase();
    // A label left blank becomes none, which attemptAdd() reads as "not given": adding an app
    // already tracked in the same role then leaves its label alone.
    const auto trimmed = OnboardingSetup::nonEmpty(label);
    auto attempt =
        co_await AddingAppsWork::addFound(this, m_runtime, found, isMine, trimmed, country);
    if (!attempt) co_return Outcome{};
    if (attempt->kind == AddAttempt::Kind::stored) {
        // The guard is taken before the wait, while the model surely exists. fillFaces() is a
        // member call, so it may run only after the guard has been checked.
        const QPointer<AppModel> guard(this);
        co_await refresh();
        if (!guard) co_return Outcome{};
        fillFaces();
    }
    co_return addAnswer(*attempt);
}

QCoro::Task<AppModel::Outcome> AppModel::addApp(std::string text, bool isMine, std::string label)
{
    if (!m_runtime) co_return noDatabase();
    // Parsed before any worker is started, so text that names no app costs neither a database read
    // nor a store request.
    const auto reference = AppReference::parsing(text);
    if (!reference) co_return failedWith(std::string(Strings::Notice::pasteALink()));
    // Taken as typed: only an empty label is none.
    std::optional<std::string> given;
    if (!label.empty()) given = label;
    // No store is passed here, unlike addFound(): pasted text gives only a reference, and the role
    // check then looks through the Apple stores or Google Play according to its kind.
    auto attempt = co_await AddingAppsWork::addApp(this, m_runtime, *reference, isMine, given);
    if (!attempt) co_return Outcome{};
    if (attempt->kind == AddAttempt::Kind::stored) {
        const QPointer<AppModel> guard(this);
        co_await refresh();
        if (!guard) co_return Outcome{};
    }
    co_return addAnswer(*attempt);
}

QCoro::Task<AppModel::Outcome> AppModel::addUnreleased(std::string name, Store store,
                                                       std::string storeID, bool isMine)
{
    if (!m_runtime) co_return noDatabase();
    auto trimmed = OnboardingSetup::nonEmpty(name);
    if (!trimmed) co_return failedWith(std::string(Strings::Devices::nameNeeded()));
    // The identifier is outside input that later store requests are built from: only a checked
    // one is kept, and a blank field gives a draft identifier.
    const auto reference = AppReference::parsing(storeID);
    if (!reference && OnboardingSetup::nonEmpty(storeID))
        co_return failedWith(std::string(Strings::Notice::pasteALink()));
    // Empty only when the field was blank, because text that is filled in but not recognised has
    // already been turned away above.
    const auto identifier = reference ? reference->id : std::string();
    auto stored = co_await AddingAppsWork::addUnreleased(this, m_runtime, *trimmed, store,
                                                         identifier, isMine);
    if (!stored) co_return Outcome{};
    if (const auto* sentence = std::get_if<std::string>(&*stored))
        co_return failedWith(Strings::Notice::addFailed(*sentence));
    // The stored app lives in this coroutine's frame, not in the model, so its name can still be
    // read after the refresh has replaced the model's data.
    const QPointer<AppModel> guard(this);
    co_await refresh();
    if (!guard) co_return Outcome{};
    co_return succeededWith(Strings::Devices::addedNotOut(std::get<TrackedApp>(*stored).name));
}

QCoro::Task<AppModel::Outcome> AppModel::alsoMeasure(TrackedApp app, Store store)
{
    if (!m_runtime) co_return noDatabase();
    auto measured = co_await AddingAppsWork::alsoMeasure(this, m_runtime, app, store);
    if (!measured) co_return Outcome{};
    // Tested against none, not against zero: a twin without any keywords is still a success.
    if (!measured->keywords) co_return failedWith(Strings::Notice::addFailed(measured->sentence));
    const QPointer<AppModel> guard(this);
    co_await refresh();
    if (!guard) co_return Outcome{};
    co_return succeededWith(
        Strings::Devices::nowAlsoOn(app.displayName(), store, *measured->keywords));
}

QCoro::Task<AppModel::Outcome> AppModel::linkDraft(TrackedApp draft, std::string text)
{
    if (!m_runtime) co_return noDatabase();
    const auto reference = AppReference::parsing(text);
    if (!reference) co_return failedWith(std::string(Strings::Notice::pasteALink()));
    // A package on an App Store app (or an App Store id on Google Play) would name nothing the
    // measuring could read: only a reference of the app's own store family is taken.
    if (reference->kind != AppReference::on(draft.store, {}).kind)
        co_return failedWith(Strings::Devices::otherStoresLink(draft.store));
    // Only the identifier goes on to the worker, as the kind has just been checked against the
    // draft's store.
    auto linked = co_await AddingAppsWork::link(this, m_runtime, draft, reference->id);
    if (!linked) co_return Outcome{};
    if (const auto* sentence = std::get_if<std::string>(&*linked))
        co_return failedWith(Strings::Notice::addFailed(*sentence));
    const QPointer<AppModel> guard(this);
    co_await refresh();
    if (!guard) co_return Outcome{};
    const auto& app = std::get<TrackedApp>(*linked);
    co_return succeededWith(Strings::Devices::linked(app.displayName(), reference->id));
}

// The order of the checks decides the answer: an app without an id or marked as the user's own is
// "mine", then comes a known owner, then the unattached group, and plain "competitor" is what
// remains.
std::string AppModel::competitorRole(const TrackedApp& app) const
{
    if (!app.id || app.isMine) return std::string(Strings::Apps::mine());
    if (const auto owner = m_appCompetitors.owners.find(*app.id);
        owner != m_appCompetitors.owners.end()) {
        // The owner is held as an id and may not be among the listed apps. In that case no name
        // can be given and the later checks decide.
        const auto apps = allApps();
        const auto found = std::find_if(apps.begin(), apps.end(), [&](const TrackedApp& tracked) {
            return tracked.id == owner->second;
        });
        if (found != apps.end()) return Strings::Coherence::competitorOf(found->displayName());
    }
    if (m_appCompetitors.unattached.contains(*app.id))
        return std::string(Strings::Coherence::notNearYourApps());
    return std::string(Strings::Apps::competitor());
}

std::vector<TrackedApp> AppModel::competitorsOnScreen() const
{
    const auto shown = appOnScreen();
    if (!shown) return {};
    // These are ids only, so the full records are picked out of allApps() below. An app without an
    // id cannot match.
    const auto ids = m_appCompetitors.competitors(*shown);
    std::vector<TrackedApp> competitors;
    for (const auto& app : allApps()) {
        if (app.id && ids.contains(*app.id)) competitors.push_back(app);
    }
    // Sorted by name without regard to case. Equal names are ordered by store identifier, compared
    // as text, so "10" comes before "9"; without this second key their order could change between
    // calls.
    std::sort(competitors.begin(), competitors.end(), [](const TrackedApp& a, const TrackedApp& b) {
        const auto left = lowercased(a.displayName());
        const auto right = lowercased(b.displayName());
        if (left != right) return left < right;
        return a.storeID < b.storeID;
    });
    return competitors;
}

} // namespace tallisk
