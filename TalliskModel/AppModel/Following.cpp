/*
 * Follows a competitor app from request to result and reports which follows are running or done.
 * The model marks the app's key as in flight, a worker finds or adds the app, shares phrases and
 * links the owner, and the model then clears the key, notes a success and, for a lone follow,
 * tells the user. Database and fetch work stays in the worker function, while the model's own
 * state is changed outside it. Runs over several apps and the rival history are handed to the page
 * work.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageWork.h"

#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "Measurement/RivalChanges.h"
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
#include "Competitors/CompetitorFollow.h"
#include "FirstRun/AppAdder.h"
#include "Strings/Coherence.h"
#include "Strings/Competitors.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Today.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace tallisk {

namespace {

using FollowResult = AppModel::FollowResult;
using FollowCut = AppModel::FollowCut;

FollowResult followFailed(std::string sentence)
{
    return {FollowResult::Kind::failed, std::move(sentence), {}};
}

FollowResult followCut(FollowCut::Kind kind, std::string sentence = {})
{
    return {FollowResult::Kind::cut, {}, {kind, std::move(sentence)}};
}

} // namespace

// Named, not anonymous: these types live in the coroutine frames of the model's member functions.
namespace FollowingWork {

// What one follow came to on its worker: the step that ended it and what the user is told.
struct FollowWork {
    enum class Step { readFailed, isYours, addFailed, shareFailed, followed };
    // Starts as the add failure, so the paths that fail while adding need not set it; each other
    // ending sets its own step.
    Step step = Step::addFailed;
    FollowResult result;
    std::string message; // the failure line, shown when the follow is the user's lone one
    TrackedApp app;
    std::int64_t shared = 0;
};

FollowWork addFailure(const AppAdderError& error)
{
    FollowWork work;
    // The two texts differ here: the message names the identifier that was looked for, while the
    // result carries the general sentence for an app not found.
    if (error.errorCase() == AppAdderError::Case::notFound) {
        work.message = Strings::Notice::notFoundInUS(error.identifier());
        work.result = followFailed(Strings::Errors::failure(FailureReason::appNotFound));
        return work;
    }
    const auto sentence = Strings::Errors::failure(error.reason());
    work.message = Strings::Notice::addFailed(sentence);
    // Offline and blocked come back as cuts with a kind and no sentence, so a caller can tell them
    // from a failure of this one app. Any other reason is a plain failure with its sentence.
    if (error.reason() == FailureReason::offline)
        work.result = followCut(FollowCut::Kind::offline);
    else if (error.reason() == FailureReason::blocked)
        work.result = followCut(FollowCut::Kind::slowDown);
    else
        work.result = followFailed(sentence);
    return work;
}

// Finds or adds the app, shares the user's phrases with it and links it to its owner.
FollowWork followOnWorker(Runtime& core, const std::string& storeID, Store store,
                          const std::string& country, std::optional<std::int64_t> owner)
{
    FollowWork work;
    const auto reference = AppReference::on(store, storeID);
    std::optional<TrackedApp> app;
    try {
        // Looked up before adding, so an app already tracked is reused and needs no fetch. If the
        // read itself fails, the follow ends as a cut and no add is tried.
        app = AppModel::existing(reference, store, core.db());
    } catch (const std::exception& error) {
        const auto sentence = Strings::Errors::plain(error);
        work.step = FollowWork::Step::readFailed;
        work.message = Strings::Notice::readFailed(sentence);
        work.result = followCut(FollowCut::Kind::other, sentence);
        return work;
    }
    // The user's own app is never made a competitor: it ends as skipped, before anything is shared
    // or linked.
    if (app && app->isMine) {
        work.step = FollowWork::Step::isYours;
        work.message = Strings::Notice::isYours(app->displayName());
        work.result = {FollowResult::Kind::skipped, {}, {}};
        return work;
    }
    if (!app) {
        try {
            app = OnboardingSetup::add(reference, store, false, std::nullopt, country, core.db(),
                                       core.fetcher(), FetchScope::userAction());
        } catch (const AppAdderError& error) {
            return addFailure(error);
        } catch (const std::exception& error) {
            const auto sentence = Strings::Errors::plain(error);
            work.message = Strings::Notice::addFailed(sentence);
            work.result = followFailed(sentence);
            return work;
        }
    }
    // From here the app is tracked, whatever happens next. The copy is kept in the result because
    // the lone follow names the app in its notice.
    work.app = *app;
    try {
        const auto today = core.today();
        work.shared = CompetitorFollow::share(*app, today, core.db());
        // The link needs both ids: without an owner the app is still followed and shares its
        // phrases, but is recorded as nobody's competitor. A throw here or in the share above ends
        // as a half-done follow, and the app added earlier is not removed.
        if (owner && app->id) core.db().recordCompetitor(*app->id, *owner, today);
    } catch (const std::exception& error) {
        const auto sentence = Strings::Errors::plain(error);
        work.step = FollowWork::Step::shareFailed;
        work.message = Strings::Notice::halfFollowed(app->displayName(), sentence);
        work.result = followFailed(sentence);
        return work;
    }
    work.step = FollowWork::Step::followed;
    work.result = {FollowResult::Kind::followed, {}, {}};
    return work;
}

QCoro::Task<std::optional<FollowWork>>
followTask(const QObject* owner, std::shared_ptr<PageContext> runtime, std::string storeID,
           Store store, std::string country, std::optional<std::int64_t> ownerApp)
{
    // Everything is captured by value: the work may outlast the caller's arguments, and the shared
    // pointer keeps the context alive while the worker uses its core.
    return onWorker(owner, [runtime, storeID, store, country, ownerApp] {
        return followOnWorker(runtime->core(), storeID, store, country, ownerApp);
    });
}

} // namespace FollowingWork

using FollowingWork::FollowWork;

QCoro::Task<AppModel::FollowResult> AppModel::follow(std::string storeID, Store store,
                                                     std::string country, bool alone,
                                                     std::optional<TrackedApp> from)
{
    if (!m_runtime) {
        const std::string sentence(Strings::Notice::noDatabase());
        fail(sentence);
        co_return followCut(FollowCut::Kind::other, sentence);
    }
    const auto key = followKey(store, storeID);
    // A second request for the same store and id returns a default result at once, with no notice.
    // Nothing is awaited between this check and the insert below, so two calls on the model's
    // thread cannot both get through.
    if (m_followsInFlight.contains(key)) co_return FollowResult{};
    mutate<Prop::followsInFlight>([&](auto& keys) { keys.insert(key); });

    std::optional<std::int64_t> owner;
    // Only the user's own app in the same store can be the owner. With a competitor on screen, or
    // an app of another store, the follow goes ahead unlinked.
    if (from && from->isMine && from->store == store) owner = from->id;
    // The model may be destroyed while the worker runs, so the guard is checked after each wait
    // before a member is touched.
    const QPointer<AppModel> guard(this);
    std::optional<FollowWork> work;
    try {
        work = co_await FollowingWork::followTask(this, m_runtime, storeID, store, country, owner);
    } catch (const std::exception& error) {
        // An error that escapes the worker is turned into an add failure, so the code below still
        // clears the key and reports it.
        work = FollowWork{};
        work->message = Strings::Notice::addFailed(Strings::Errors::plain(error));
        work->result = followFailed(Strings::Errors::plain(error));
    }
    if (!guard || !work) co_return FollowResult{};
    // Cleared on success and failure alike; a key left behind would turn away every later follow
    // of this app.
    mutate<Prop::followsInFlight>([&](auto& keys) { keys.erase(key); });

    // Only a complete follow counts. After a failed share the app is tracked but its key stays out
    // of this set.
    if (work->step == FollowWork::Step::followed)
        mutate<Prop::followedNow>([&](auto& keys) { keys.insert(key); });
    if (alone) {
        // The app stays tracked after a half-done follow: the refresh shows it.
        if (work->step == FollowWork::Step::shareFailed ||
            work->step == FollowWork::Step::followed) {
            co_await refresh();
            // The refresh is a second wait, so the model may be gone by now; the result lives in
            // this frame and can still be returned.
            if (!guard) co_return work->result;
        }
        if (work->step == FollowWork::Step::followed)
            show(Strings::Today::followed(work->app.displayName(), work->shared));
        else
            fail(work->message);
    }
    co_return work->result;
}

QCoro::Task<> AppModel::follow(Rival rival, Store store)
{
    // The first listed country is used, or "us" when the rival lists none.
    const auto country = rival.countries.empty() ? std::string("us") : rival.countries.front();
    co_await follow(rival.storeID, store, country, true, appOnScreen());
}

QCoro::Task<> AppModel::follow(FoundCompetitor found)
{
    // With no countries listed, the country of the best result is used.
    const auto country = found.countries.empty() ? found.best.country : found.countries.front();
    co_await follow(found.app.storeID, found.app.store, country, true, appOnScreen());
}

QCoro::Task<> AppModel::follow(std::vector<FoundCompetitor> all, bool top)
{
    return m_work->followRuns.follow(std::move(all), top);
}

std::optional<FollowRun> AppModel::followRun() const
{
    // A run without an app id is reported whatever is on screen. One with an id is reported only
    // while that app is shown: a run for app 7 gives nothing while app 9 is on screen.
    if (!m_followRunning || !m_followRunning->appID) return m_followRunning;
    const auto shown = appOnScreen();
    if (shown && shown->id == m_followRunning->appID) return m_followRunning;
    return std::nullopt;
}

FollowState AppModel::followState(Store store) const
{
    // Keys are read as the store's raw value, a colon and the store id. Keys of other stores are
    // dropped and the prefix is cut off, so a key ending in ":42" gives "42".
    const auto prefix = std::string(rawValue(store)) + ":";
    const auto withoutPrefix = [&](const std::set<std::string>& keys) {
        std::set<std::string> ids;
        for (const auto& key : keys) {
            if (key.starts_with(prefix)) ids.insert(key.substr(prefix.size()));
        }
        return ids;
    };
    return {withoutPrefix(m_followsInFlight), withoutPrefix(m_followedNow),
            m_followRunning.has_value()};
}

QCoro::Task<std::optional<std::vector<RivalChange>>> AppModel::rivalHistory(TrackedApp app)
{
    return m_work->followRuns.rivalHistory(std::move(app));
}

std::optional<std::string> AppModel::mostFrequent(const std::vector<std::string>& sentences)
{
    return FollowRunActions::mostFrequent(sentences);
}

} // namespace tallisk
