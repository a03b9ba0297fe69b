/*
 * Carries the reviews page between its stored state and the work done on workers. The free
 * functions at the top run database, keyring and console work off the main thread; the model's
 * coroutines await them, then change fields through helpers that signal only real changes. A
 * reading, a send or a delete ends by calling `load`, which fills the page from storage. Two
 * values decide whether a load may land: `m_wanted`, the app id the page is meant to show, and
 * `m_loadRun`, a counter that each newer load or change of wanted app raises.
 */
#include "Pages/Reviews/ReviewsModel.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/PlayServiceAccount.h"
#include "Platform/Keychain.h"
#include "Platform/SecretStore.h"
#include "Records/Calendar.h"
#include "Records/ReviewsFailure.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Reviews.h"
#include "Work/Worker.h"

#include <QPointer>

#include <utility>

namespace tallisk {

// What one load reads, in this order. Outside the anonymous namespace: the load's coroutine frame
// holds it.
struct ReviewsRead {
    std::vector<StoreReview> reviews;
    std::optional<ReviewsCheck> check;
    std::set<Store> accounts;
    // The sentence for a keyring that would not answer; it ends up in `m_problem` even though the
    // rest of the read succeeded.
    std::optional<std::string> keyring;
};

namespace {

using SharedRuntime = std::shared_ptr<PageContext>;

// The work below runs on a worker. It is made of plain functions rather than lambdas inside the
// coroutines, whose frames would otherwise hold the lambdas' types, and captures values only.

QCoro::Task<std::optional<ReviewsRead>> readPage(const QObject* owner, SharedRuntime runtime,
                                                 std::int64_t appID)
{
    // The captured shared pointer keeps the page context, and so the database, alive until the
    // worker is done, whatever happens to the window meanwhile.
    return onWorker(owner, [runtime, appID] {
        const TalliskDatabase& db = runtime->core().db();
        ReviewsRead read;
        read.reviews = db.reviews(appID);
        read.check = db.reviewsStatus(appID);
        auto connected = ReviewsModel::connectedStores(runtime->secrets().get());
        read.accounts = std::move(connected.stores);
        read.keyring = std::move(connected.keyring);
        return read;
    });
}

QCoro::Task<std::optional<std::map<std::int64_t, RatingTrend>>> readTrends(const QObject* owner,
                                                                           SharedRuntime runtime)
{
    return onWorker(owner, [runtime] {
        Runtime& core = runtime->core();
        return RatingHistory::trends(core.db(), core.today());
    });
}

QCoro::Task<std::optional<WorkDone>> readConsole(const QObject* owner, SharedRuntime runtime,
                                                 TrackedApp app)
{
    return onWorker(owner, [runtime, app] {
        // The job stores what it read, or its failure as the app's check: the reload shows both.
        // The quit ends the reading between requests.
        if (auto job = runtime->reviewsJob()) job->refresh(app, runtime->quitting());
    });
}

// Unlike a reading, which quietly does nothing without a job, a reply or its deletion has to tell
// the user. The exception thrown here on the worker comes out of the awaited task and is put into
// words by `words`.
ReviewsJob consoleJob(PageContext& runtime)
{
    auto job = runtime.reviewsJob();
    if (!job) throw ReviewsFailure::notConnected();
    return std::move(*job);
}

QCoro::Task<std::optional<ReviewReply>> sendReply(const QObject* owner, SharedRuntime runtime,
                                                  std::string text, StoreReview review,
                                                  TrackedApp app)
{
    return onWorker(
        owner, [runtime, text = std::move(text), review = std::move(review), app = std::move(app)] {
            // The quit ends the reply's exchange; one cut after it went out whole is kept.
            return consoleJob(*runtime).reply(text, review, app, runtime->quitting());
        });
}

QCoro::Task<std::optional<WorkDone>> removeReply(const QObject* owner, SharedRuntime runtime,
                                                 StoreReview review, TrackedApp app)
{
    return onWorker(owner, [runtime, review = std::move(review), app = std::move(app)] {
        consoleJob(*runtime).deleteReply(review, app, runtime->quitting());
    });
}

} // namespace

ReviewsModel::ReviewsModel(RuntimeSource runtime, Notify notify, QObject* parent)
    : QObject(parent), m_runtime(std::move(runtime)), m_notify(std::move(notify))
{
}

std::unique_ptr<ReviewsModel> ReviewsModel::preview(TrackedApp app,
                                                    std::vector<StoreReview> reviews,
                                                    std::optional<ReviewsCheck> check,
                                                    std::set<Store> accounts)
{
    // The model gets no runtime source, so every load and action on it returns at once and the
    // values set here stay. They are set directly, without signals, since nobody can be connected
    // yet.
    auto model = std::make_unique<ReviewsModel>();
    model->m_app = std::move(app);
    model->m_reviews = std::move(reviews);
    model->m_check = std::move(check);
    model->m_accounts = std::move(accounts);
    return model;
}

std::shared_ptr<PageContext> ReviewsModel::runtime() const
{
    // Calling an empty std::function would throw, so an unset source answers null like one that
    // has no runtime yet.
    return m_runtime ? m_runtime() : nullptr;
}

void ReviewsModel::setFilter(ReviewFilter filter)
{
    assign(m_filter, std::move(filter), Field::filter);
}

void ReviewsModel::setText(std::map<std::string, std::string>& map, const std::string& key,
                           std::string text, Field field)
{
    const auto found = map.find(key);
    // A missing key differs from an empty text: setting an empty text for a new key still stores
    // an entry and signals, and `compose` relies on that entry. Setting the same text again sends
    // no signal.
    if (found != map.end() && found->second == text) return;
    map[key] = std::move(text);
    Q_EMIT changed(field);
}

void ReviewsModel::setDraft(const std::string& reviewID, std::string text)
{
    setText(m_drafts, reviewID, std::move(text), Field::drafts);
}

bool ReviewsModel::refreshing() const
{
    return m_app && m_app->id && m_refreshingApps.contains(*m_app->id);
}

std::vector<StoreReview> ReviewsModel::shown() const
{
    return m_filter.apply(m_reviews);
}

std::vector<StoreReview> ReviewsModel::counted() const
{
    // Works on a copy, so the page's own filter keeps its unanswered condition.
    ReviewFilter either = m_filter;
    either.unansweredOnly = false;
    return either.apply(m_reviews);
}

std::vector<std::string> ReviewsModel::places() const
{
    return ReviewFilter::places(m_reviews);
}

std::optional<DataTable> ReviewsModel::table() const
{
    if (!m_app || !m_app->isMine || m_reviews.empty()) return std::nullopt;
    // Takes all the stored reviews, not those `shown` returns, so the filter does not narrow the
    // table.
    return DataTables::reviews(*m_app, m_reviews, Calendar::current());
}

std::map<std::string, RatingTrend> ReviewsModel::ratings(Store store,
                                                         const std::vector<TrackedApp>& apps) const
{
    std::map<std::string, RatingTrend> byStoreID;
    if (m_ratings.empty()) return byStoreID;
    for (const auto& app : apps) {
        // The trends are keyed by database id but the result by store id, so an app without a
        // database id cannot be matched. An app without a trend is left out rather than given an
        // empty one.
        if (app.store != store || app.isMine || !app.id) continue;
        const auto trend = m_ratings.find(*app.id);
        if (trend != m_ratings.end()) byStoreID[app.storeID] = trend->second;
    }
    return byStoreID;
}

ReviewsModel::Connected ReviewsModel::connectedStores(SecretStore* secrets)
{
    Connected connected;
    if (!secrets) return connected;
    // Each question stands alone: a keyring that fails one still answers the other.
    try {
        if (!ASCAccounts(*secrets).names().empty()) connected.stores.insert(Store::appStore);
    } catch (const Keychain::Failure&) {
        connected.stores.insert(Store::appStore);
        connected.keyring = Strings::Reviews::failed("keychain", Store::appStore);
    } catch (const std::exception&) {
    }
    try {
        if (secrets->contains(PlayServiceAccount::account))
            connected.stores.insert(Store::googlePlay);
    } catch (const std::exception&) {
    }
    return connected;
}

void ReviewsModel::resetPage()
{
    // Clears only what belongs to one app's page. Drafts, errors and work under way are keyed by
    // id and stay; `m_app` and `m_problem` are left to the callers.
    setFilter({});
    assign(m_composing, std::optional<std::string>(), Field::composing);
    assign(m_reviews, std::vector<StoreReview>(), Field::reviews);
    assign(m_check, std::optional<ReviewsCheck>(), Field::check);
}

void ReviewsModel::leave(const std::optional<TrackedApp>& app)
{
    const auto id = app ? app->id : std::nullopt;
    // Raising the counter is what drops a running load. With app 7 loading as run 4, leaving for
    // app 9 makes the counter 5, and the load of 7 finds 5 instead of 4 when it resumes.
    if (!wants(id)) {
        m_wanted = id;
        ++m_loadRun;
    }
    // Checked apart from the wanted id, because the held app changes only when a load lands. If 9
    // is already wanted and loading while 7 is still held, that load goes on but the page of 7 is
    // cleared now.
    if (m_app && m_app->id != id) {
        assign(m_app, std::optional<TrackedApp>(), Field::app);
        resetPage();
        assign(m_problem, std::optional<std::string>(), Field::problem);
    }
}

QCoro::Task<> ReviewsModel::load(TrackedApp app)
{
    const auto shared = runtime();
    if (!shared || !app.id) co_return;
    m_wanted = app.id;
    const std::int64_t run = ++m_loadRun;

    std::optional<ReviewsRead> read;
    std::exception_ptr failure;
    try {
        read = co_await readPage(this, shared, *app.id);
        // The model went away meanwhile.
        if (!read) co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before any field is touched, and covers failures too: an outdated load must not report
    // its error on another app's page.
    if (m_loadRun != run) co_return;

    // Runs before the failure is handled, so that a failed first load of an app shows its problem
    // on that app's empty page and not over the previous app's reviews.
    if (!m_app || m_app->id != app.id) {
        resetPage();
        assign(m_app, std::optional<TrackedApp>(std::move(app)), Field::app);
    }
    if (failure) {
        assign(m_problem,
               std::optional<std::string>(
                   Strings::Notice::readFailed(Strings::Errors::plain(failure))),
               Field::problem);
        co_return;
    }
    assign(m_reviews, std::move(read->reviews), Field::reviews);
    assign(m_check, std::move(read->check), Field::check);
    assign(m_accounts, std::move(read->accounts), Field::accounts);
    // Without a keyring sentence this assigns none, which also clears the problem of an earlier
    // load.
    assign(m_problem, std::move(read->keyring), Field::problem);
}

QCoro::Task<> ReviewsModel::loadRatings()
{
    const auto shared = runtime();
    if (!shared) co_return;
    std::optional<std::map<std::int64_t, RatingTrend>> trends;
    try {
        trends = co_await readTrends(this, shared);
    } catch (...) {
        // The trends held stay; nothing is shown for a failed read.
        co_return;
    }
    // No value means the model is gone, so no member may be touched. No run counter is needed
    // here: the trends do not depend on the app shown.
    if (!trends) co_return;
    assign(m_ratings, std::move(*trends), Field::ratings);
}

QCoro::Task<> ReviewsModel::refresh()
{
    const auto shared = runtime();
    if (!shared || !m_app || !m_app->id) co_return;
    // Copied, since `m_app` can change or be cleared while the console is read.
    const TrackedApp app = *m_app;
    const std::int64_t id = *app.id;
    if (m_refreshingApps.contains(id)) co_return;
    insert(m_refreshingApps, id, Field::refreshingApps);

    // Turns null when the model is destroyed. The inner `load` returns normally in that case too,
    // so only this pointer tells whether members may still be used afterwards.
    const QPointer<ReviewsModel> guard(this);
    try {
        if (!co_await readConsole(this, shared, app)) co_return;
    } catch (...) {
        // Only a stop ends the job early; the check it stored says the rest.
    }
    // If the user has moved on, the page is left alone.
    if (wants(app.id)) {
        co_await load(app);
        if (!guard) co_return;
    }
    // Cleared only after the reload, so `refreshing` stays true until the new reviews are in
    // place.
    erase(m_refreshingApps, id, Field::refreshingApps);
}

void ReviewsModel::compose(const StoreReview& review)
{
    // A draft that exists is kept even when empty, so text the user deleted does not come back
    // from the published reply. The draft is in place before `m_composing` signals, so an editor
    // opened by that signal finds its text.
    if (!m_drafts.contains(review.id))
        setText(m_drafts, review.id, review.reply ? review.reply->body : std::string(),
                Field::drafts);
    erase(m_errors, review.id, Field::errors);
    assign(m_composing, std::optional<std::string>(review.id), Field::composing);
}

void ReviewsModel::cancelReply(const StoreReview& review)
{
    // Another review's editor may be the open one; it stays open.
    if (m_composing == review.id)
        assign(m_composing, std::optional<std::string>(), Field::composing);
    erase(m_drafts, review.id, Field::drafts);
    erase(m_errors, review.id, Field::errors);
}

QCoro::Task<> ReviewsModel::send(StoreReview review)
{
    const auto shared = runtime();
    if (!shared || !m_app) co_return;
    if (m_sending.contains(review.id)) co_return;
    const TrackedApp app = *m_app;
    // Taken before `review` is moved into the worker's call, since the bookkeeping after the wait
    // needs it.
    const std::string id = review.id;
    const auto draft = m_drafts.find(id);
    std::string text = draft != m_drafts.end() ? draft->second : std::string();
    insert(m_sending, id, Field::sending);
    erase(m_errors, id, Field::errors);

    const QPointer<ReviewsModel> guard(this);
    std::exception_ptr failure;
    try {
        // The returned reply is only tested for presence: no value means the model is gone. The
        // reload below refreshes the page.
        if (!co_await sendReply(this, shared, std::move(text), std::move(review), app)) co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The draft and the open editor stay, so that the user can correct and send again.
        setText(m_errors, id, words(failure, app.store), Field::errors);
    } else {
        erase(m_drafts, id, Field::drafts);
        // The user may have opened another review's editor during the wait; that one is not
        // closed.
        if (m_composing == id) assign(m_composing, std::optional<std::string>(), Field::composing);
        if (m_notify) m_notify(std::string(Strings::Reviews::sent(app.store)));
        // The notify callback is outside code that may destroy the model, hence the check before
        // the next member is used.
        if (!guard) co_return;
    }
    if (wants(app.id)) {
        co_await load(app);
        if (!guard) co_return;
    }
    // Held through the reload, so a second send of this review stays blocked until the page has
    // been read again.
    erase(m_sending, id, Field::sending);
}

QCoro::Task<> ReviewsModel::deleteReply(StoreReview review)
{
    const auto shared = runtime();
    if (!shared || !m_app) co_return;
    if (m_deleting.contains(review.id)) co_return;
    const TrackedApp app = *m_app;
    const std::string id = review.id;
    // Follows the course of `send`, with its own set of reviews under way. Drafts and the open
    // editor are not touched, whatever the outcome.
    insert(m_deleting, id, Field::deleting);
    erase(m_errors, id, Field::errors);

    const QPointer<ReviewsModel> guard(this);
    std::exception_ptr failure;
    try {
        if (!co_await removeReply(this, shared, std::move(review), app)) co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        setText(m_errors, id, words(failure, app.store), Field::errors);
    } else {
        if (m_notify) m_notify(std::string(Strings::Reviews::deleted()));
        if (!guard) co_return;
    }
    if (wants(app.id)) {
        co_await load(app);
        if (!guard) co_return;
    }
    erase(m_deleting, id, Field::deleting);
}

std::string ReviewsModel::words(const std::exception_ptr& error, Store store)
{
    try {
        // Rethrowing lets the handlers choose by type: a ReviewsFailure gets a sentence worded for
        // the store, anything else the general one. The pointer must not be null; both callers
        // check it first.
        std::rethrow_exception(error);
    } catch (const ReviewsFailure& failure) {
        return Strings::Reviews::failure(failure, store);
    } catch (...) {
        return Strings::Errors::plain(std::current_exception());
    }
}

} // namespace tallisk
