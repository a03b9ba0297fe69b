#pragma once

#include "ReadModels/DataTable.h"
#include "ReadModels/RatingHistory.h"
#include "Records/ReviewFilter.h"
#include "Records/ReviewsStatus.h"
#include "Records/Store.h"
#include "Records/StoreReview.h"
#include "Records/TrackedApp.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class PageContext;
class SecretStore;

// The reviews page's model: for one of the user's apps at a time, its stored reviews, its last
// check and which consoles are connected, with the page's filter, the reply drafts and the replies
// being sent or deleted; beside them the rating trend of every tracked app, which the competitors
// page shows. It lives on the main thread. Every read of the database or the keyring and every
// console call runs on a worker and lands back here; a load that finishes after a newer load or
// a change of app is dropped.
//
// Views observe it through `changed(field)`, sent once per assignment that changed the field and
// once per change of a set or map. Drafts, errors and the sets of work under way are keyed by
// review id and outlive app changes and reloads, so a row can be rebuilt at any time.
class ReviewsModel : public QObject {
    Q_OBJECT

public:
    enum class Field {
        ratings,
        app,
        reviews,
        check,
        accounts,
        filter,
        refreshingApps,
        composing,
        drafts,
        sending,
        deleting,
        errors,
        problem,
    };

    // The window's runtime when there is one: the database opens after the window, so the model
    // asks each time it needs it. An empty function, or one answering none, leaves every load and
    // action doing nothing.
    using RuntimeSource = std::function<std::shared_ptr<PageContext>()>;
    // Where confirmations go (the window's notice line); called on the main thread.
    using Notify = std::function<void(const std::string& text)>;

    explicit ReviewsModel(RuntimeSource runtime = {}, Notify notify = {},
                          QObject* parent = nullptr);
    // A model without runtime that holds the given values, for pictures and view tests.
    static std::unique_ptr<ReviewsModel> preview(TrackedApp app, std::vector<StoreReview> reviews,
                                                 std::optional<ReviewsCheck> check,
                                                 std::set<Store> accounts);

    const std::map<std::int64_t, RatingTrend>& ratings() const { return m_ratings; }
    // The app whose reviews the model holds.
    const std::optional<TrackedApp>& app() const { return m_app; }
    // Its stored reviews, newest first.
    const std::vector<StoreReview>& reviews() const { return m_reviews; }
    const std::optional<ReviewsCheck>& check() const { return m_check; }
    // The consoles whose credentials are stored: only appStore and googlePlay.
    const std::set<Store>& accounts() const { return m_accounts; }
    const ReviewFilter& filter() const { return m_filter; }
    const std::set<std::int64_t>& refreshingApps() const { return m_refreshingApps; }
    // The review whose reply editor is open: at most one on the page.
    const std::optional<std::string>& composing() const { return m_composing; }
    const std::map<std::string, std::string>& drafts() const { return m_drafts; }
    const std::set<std::string>& sending() const { return m_sending; }
    const std::set<std::string>& deleting() const { return m_deleting; }
    // The sentence of the last failed send or delete, per review.
    const std::map<std::string, std::string>& errors() const { return m_errors; }
    // Why the last load could not read the database, or the keyring its keys.
    const std::optional<std::string>& problem() const { return m_problem; }

    void setFilter(ReviewFilter filter);
    // The reply being written for a review; an empty text stays a draft.
    void setDraft(const std::string& reviewID, std::string text);
    void setNotify(Notify notify) { m_notify = std::move(notify); }

    // A reading of the app shown is under way.
    bool refreshing() const;
    // The reviews that pass the whole filter, newest first.
    std::vector<StoreReview> shown() const;
    // The reviews that pass the place and star conditions, answered or not: the tabs' counts.
    std::vector<StoreReview> counted() const;
    // The places of all stored reviews, for the place menu.
    std::vector<std::string> places() const;
    // The exportable table of the reviews shown: only for the user's own app, and only when it has
    // reviews.
    std::optional<DataTable> table() const;
    // The trends of the competitors on one store (an iPad app counts only for iPad), by store id.
    std::map<std::string, RatingTrend> ratings(Store store,
                                               const std::vector<TrackedApp>& apps) const;

    // The stores whose console credentials are saved, asked of the keyring without reading a
    // secret, and the keyring's sentence when it would not say: the store then counts as
    // connected, since its key may well be there. Blocks: call it off the main thread.
    struct Connected {
        std::set<Store> stores;
        std::optional<std::string> keyring;
    };
    static Connected connectedStores(SecretStore* secrets);

    // The app on screen changed; `app` is the one whose reviews are to show (none for no app). A
    // load still running for another app is dropped, and another app's page is cleared at once.
    virtual void leave(const std::optional<TrackedApp>& app);
    // Reads the app's reviews, last check and the connected consoles. Reloading the app held keeps
    // the filter and the open editor; another app starts with a fresh page. A failure lands in
    // `problem` and keeps what was shown.
    virtual QCoro::Task<> load(TrackedApp app);
    // Reads every app's rating trend again; a failure keeps the ones held.
    virtual QCoro::Task<> loadRatings();

    // Reads the held app's reviews from its console now, then reloads the page if it still wants
    // that app. A second refresh of the same app while one runs does nothing.
    QCoro::Task<> refresh();
    // Opens the review's reply editor, seeding its draft from the published reply the first time.
    void compose(const StoreReview& review);
    // Closes the review's editor and forgets its draft and error.
    void cancelReply(const StoreReview& review);
    // Sends the review's draft as the reply. Success drops the draft, closes the editor and
    // confirms; failure keeps both and stores the sentence in `errors`. A second send of the same
    // review while one is on its way does nothing.
    QCoro::Task<> send(StoreReview review);
    // Deletes the published reply of the review (App Store only); the same bookkeeping as `send`.
    QCoro::Task<> deleteReply(StoreReview review);

    // The sentence for a failed send or delete on the store.
    static std::string words(const std::exception_ptr& error, Store store);

Q_SIGNALS:
    void changed(tallisk::ReviewsModel::Field field);

private:
    template <typename T> void assign(T& stored, T value, Field field)
    {
        if (stored == value) return;
        stored = std::move(value);
        Q_EMIT changed(field);
    }
    template <typename Container, typename Key>
    void erase(Container& container, const Key& key, Field field)
    {
        if (container.erase(key) > 0) Q_EMIT changed(field);
    }
    template <typename Value> void insert(std::set<Value>& set, Value value, Field field)
    {
        if (set.insert(std::move(value)).second) Q_EMIT changed(field);
    }
    void setText(std::map<std::string, std::string>& map, const std::string& key, std::string text,
                 Field field);
    void resetPage();
    std::shared_ptr<PageContext> runtime() const;
    bool wants(const std::optional<std::int64_t>& id) const { return m_wanted == id; }

    std::map<std::int64_t, RatingTrend> m_ratings;
    std::optional<TrackedApp> m_app;
    std::vector<StoreReview> m_reviews;
    std::optional<ReviewsCheck> m_check;
    std::set<Store> m_accounts;
    ReviewFilter m_filter;
    std::set<std::int64_t> m_refreshingApps;
    std::optional<std::string> m_composing;
    std::map<std::string, std::string> m_drafts;
    std::set<std::string> m_sending;
    std::set<std::string> m_deleting;
    std::map<std::string, std::string> m_errors;
    std::optional<std::string> m_problem;

    RuntimeSource m_runtime;
    Notify m_notify;
    std::int64_t m_loadRun = 0;
    std::optional<std::int64_t> m_wanted;
};

} // namespace tallisk
