#include "Consoles/ReviewsJob.h"

#include "Base/CancellationError.h"
#include "Base/Sleeper.h"
#include "Base/SystemSleeper.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/ASCError.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Records/Day.h"
#include "Records/ReviewLimits.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "StoreAccess/Transport/StopBoundTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Text/UnicodeText.h"

#include <map>
#include <utility>

namespace tallisk {
namespace {

using Instant = std::chrono::system_clock::time_point;

bool isAppleStore(Store store)
{
    return store != Store::googlePlay;
}

// A console transport whose every exchange the program's quit also ends.
struct ConsoleTransport {
    explicit ConsoleTransport(std::stop_token quitting)
        : curl(CurlTransport::Options{.timeout = CurlTransport::Seconds{60.0},
                                      .resourceTimeout = CurlTransport::Seconds{240.0},
                                      .maxBodyBytes = CurlTransport::kDefaultMaxBodyBytes,
                                      .connectTo = std::nullopt,
                                      .networkAvailable = {}}),
          bound(curl, std::move(quitting))
    {
    }
    CurlTransport curl;
    StopBoundTransport bound;
};

// The parts live() makes, kept alive by every copy of its job.
struct LiveParts {
    explicit LiveParts(const std::stop_token& quitting) : transport(quitting) {}
    ConsoleTransport transport;
    SystemSleeper sleeper;
};

// A reading that is older than the stored reply does not take it away: a reply sent while the
// console was being read, or one the console does not show yet, stays until a later reading.
void keepNewerReplies(std::vector<StoreReview>& read, const std::vector<StoreReview>& stored,
                      Instant readAt)
{
    std::map<std::string_view, const ReviewReply*> replies;
    for (const auto& review : stored)
        if (review.reply) replies.emplace(review.id, &*review.reply);
    for (auto& review : read) {
        const auto it = replies.find(review.id);
        if (it == replies.end()) continue;
        // A reply whose answer could not be read was kept without its id: the console's reply
        // lends it the id, without which it could never be replaced or deleted.
        const bool lendsID = !it->second->id && review.reply && review.reply->id;
        if (!it->second->date) continue;
        const Instant storedDate = *it->second->date;
        const Instant readDate =
            review.reply ? review.reply->date.value_or(Instant::min()) : readAt;
        if (storedDate > readDate) {
            auto kept = *it->second;
            if (lendsID) kept.id = review.reply->id;
            review.reply = std::move(kept);
        }
    }
}

} // namespace

ReviewsJob::ReviewsJob(TalliskDatabase& db, HTTPTransport& transport, Sleeper& sleeper,
                       Calendar calendar, AppleCredentials appleCredentials,
                       PlayAccount playAccount)
    : m_db(&db), m_transport(&transport), m_sleeper(&sleeper), m_calendar(calendar),
      m_appleCredentials(std::move(appleCredentials)), m_playAccount(std::move(playAccount))
{
}

ReviewsJob ReviewsJob::live(TalliskDatabase& db, Calendar calendar, SecretStore& secrets,
                            std::stop_token quitting)
{
    auto parts = std::make_shared<LiveParts>(quitting);
    ReviewsJob job(
        db, parts->transport.bound, parts->sleeper, calendar,
        [&db, &secrets, quitting](std::string_view appleID) -> std::optional<ASCCredentials> {
            // A transport of its own for the question which key sees the app, released after.
            ConsoleTransport transport(quitting);
            SystemSleeper sleeper;
            return AppStoreConnectClient::credentials(ASCAccounts(secrets), appleID, &db,
                                                      transport.bound, sleeper);
        },
        [&secrets] { return PlayServiceAccount::load(secrets, PlayServiceAccount::account); });
    job.m_owned = std::move(parts);
    return job;
}

ReviewsJob ReviewsJob::overSavedKeys(TalliskDatabase& db, HTTPTransport& transport,
                                     Sleeper& sleeper, Calendar calendar, SecretStore& secrets)
{
    return ReviewsJob(
        db, transport, sleeper, calendar,
        [&db, &transport, &sleeper, &secrets](std::string_view appleID) {
            return AppStoreConnectClient::credentials(ASCAccounts(secrets), appleID, &db, transport,
                                                      sleeper);
        },
        [&secrets] { return PlayServiceAccount::load(secrets, PlayServiceAccount::account); });
}

ReviewsReport ReviewsJob::run(std::stop_token stop) const
{
    // A failed read of the list is the pass's failure, not a pass that found nothing.
    const auto apps = m_db->apps();
    const Day today = Day::of(m_sleeper->now(), m_calendar);
    ReviewsReport report;
    for (const auto& app : apps) {
        if (!app.isMine) continue;
        if (app.appleHolder(apps).store != app.store) continue;
        if (!app.id) continue;
        std::optional<ReviewsCheck> check;
        try {
            check = m_db->reviewsStatus(*app.id);
        } catch (const StorageError&) {
            check.reset(); // an unreadable check counts as none
        }
        if (check) {
            const auto* read = check->status.as<ReviewsStatus::Read>();
            if (read && Day::of(read->at, m_calendar) == today) continue;
        }
        const Reading reading = read(app, stop);
        if (reading.status.statusCase() == ReviewsStatus::Case::read) {
            report.apps += 1;
            report.reviews += reading.count;
        }
    }
    return report;
}

ReviewsStatus ReviewsJob::refresh(const TrackedApp& app, std::stop_token stop) const
{
    return read(app, std::move(stop)).status;
}

ReviewsJob::Reading ReviewsJob::read(const TrackedApp& app, std::stop_token stop) const
{
    if (!app.id) return {ReviewsStatus::failed("unreadable"), 0};
    const std::int64_t appID = *app.id;
    const Instant now = m_sleeper->now();
    Reading reading{ReviewsStatus::read(now), 0};
    try {
        auto reviews = fetch(app, appID, true, stop);
        save(reviews, appID, now);
        reading.count = static_cast<int>(reviews.size());
    } catch (const CancellationError&) {
        throw;
    } catch (...) {
        reading = {status(std::current_exception(), app.store), 0};
    }

    std::optional<ReviewsCheck> stored;
    try {
        stored = m_db->reviewsStatus(appID);
    } catch (const StorageError&) {
        stored.reset();
    }
    const bool keepLastRead = reading.status == ReviewsStatus::failed("offline") && stored &&
                              stored->status.statusCase() == ReviewsStatus::Case::read;
    if (!keepLastRead) {
        try {
            m_db->setReviewsStatus(reading.status, appID, now);
        } catch (const StorageError&) {
            // The reading stands; the check is written again at the next one.
        }
    }
    return reading;
}

void ReviewsJob::save(const std::vector<StoreReview>& reviews, std::int64_t appID,
                      Instant readAt) const
{
    if (reviews.empty()) return;
    m_db->write([&](Connection& c) {
        auto merged = reviews;
        keepNewerReplies(merged, TalliskDatabase::reviews(c, appID), readAt);
        TalliskDatabase::saveReviews(c, merged, appID, readAt);
    });
}

ReviewsStatus ReviewsJob::status(const ReviewsFailure& failure, Store store)
{
    using Case = ReviewsFailure::Case;
    switch (failure.failureCase()) {
    case Case::server:
        return ReviewsStatus::failed("server(" + std::to_string(failure.number()) + ")");
    case Case::notConnected:
        return ReviewsStatus::notConnected();
    case Case::badCredentials:
        return ReviewsStatus::failed("badCredentials");
    case Case::notAllowed:
        return isAppleStore(store) ? ReviewsStatus::roleMissing()
                                   : ReviewsStatus::permissionMissing();
    case Case::offline:
        return ReviewsStatus::failed("offline");
    case Case::insecure:
        return ReviewsStatus::failed("insecure");
    case Case::refused:
    case Case::tooLong:
    case Case::oldReplyDeleted:
    case Case::unreadable:
    case Case::empty:
    case Case::cannotDelete:
        break;
    }
    return ReviewsStatus::failed("unreadable");
}

ReviewsStatus ReviewsJob::status(const std::exception_ptr& failure, Store store)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ReviewsFailure& reviewsFailure) {
        return status(reviewsFailure, store);
    } catch (const ASCAccounts::Unanswered& unanswered) {
        return ReviewsStatus::failed(unanswered.reason());
    } catch (const ASCError& error) {
        // The question which key sees the app, asked of App Store Connect.
        switch (error.errorCase()) {
        case ASCError::Case::badCredentials:
            return ReviewsStatus::failed("badCredentials");
        case ASCError::Case::offline:
            return ReviewsStatus::failed("offline");
        case ASCError::Case::server:
            return ReviewsStatus::failed("server(" + std::to_string(error.status()) + ")");
        default:
            return ReviewsStatus::failed("unreadable");
        }
    } catch (const StorageError&) {
        return ReviewsStatus::failed("database");
    } catch (const URLError&) {
        return ReviewsStatus::failed("network");
    } catch (...) {
        // What is left comes from reading the saved keys.
        return ReviewsStatus::failed("keychain");
    }
}

std::vector<StoreReview> ReviewsJob::fetch(const TrackedApp& app, std::int64_t appID,
                                           bool stopAtKnown, std::stop_token stop) const
{
    if (!isAppleStore(app.store)) return playClient(stop).reviews(app.storeID);
    const auto client = appleClient(app, stop);
    const auto known = stopAtKnown ? m_db->reviewIDs(appID) : std::set<std::string>{};
    return client.reviews(app.storeID, known);
}

AppStoreReviewsClient ReviewsJob::appleClient(const TrackedApp& app, std::stop_token stop) const
{
    auto credentials = m_appleCredentials(app.storeID);
    if (!credentials) throw ReviewsFailure::notConnected();
    Sleeper* sleeper = m_sleeper;
    return AppStoreReviewsClient(
        std::move(*credentials), *m_transport, *m_sleeper, [sleeper] { return sleeper->now(); },
        std::move(stop));
}

PlayReviewsClient ReviewsJob::playClient(std::stop_token stop) const
{
    auto account = m_playAccount();
    if (!account) throw ReviewsFailure::notConnected();
    Sleeper* sleeper = m_sleeper;
    return PlayReviewsClient(
        std::move(*account), *m_transport, *m_sleeper, [sleeper] { return sleeper->now(); },
        std::move(stop));
}

ReviewReply ReviewsJob::landed(std::string_view text, const StoreReview& review,
                               const TrackedApp& app, std::int64_t appID,
                               const std::function<ReviewReply()>& send, std::stop_token stop) const
{
    try {
        return send();
    } catch (const ReviewsFailure& failure) {
        // A server error or an answer that couldn't be read may follow a reply the console took.
        if (failure.failureCase() != ReviewsFailure::Case::server &&
            failure.failureCase() != ReviewsFailure::Case::unreadable)
            throw;
        if (stop.stop_requested()) {
            // The stop (the program's quit) cut the reply after it went out whole: the console may
            // hold it, and nothing can be asked now. It is kept as a reply whose answer couldn't
            // be read, so that the review does not offer a reply again after the next start; the
            // next reading lends it the console's id or drops it, and a new reply reads the
            // console first.
            if (failure.failureCase() == ReviewsFailure::Case::unreadable)
                m_db->setReply(ReviewReply{std::nullopt, std::string(text), m_sleeper->now(),
                                           isAppleStore(app.store)},
                               review.id, appID);
            throw CancellationError();
        }
        std::vector<StoreReview> reviews;
        try {
            // The review replied to is stored, so this read must not stop at stored reviews.
            reviews = fetch(app, appID, false, stop);
        } catch (const CancellationError&) {
            throw;
        } catch (...) {
            throw failure;
        }
        for (const auto& again : reviews)
            if (again.id == review.id && again.reply && again.reply->body == text)
                return *again.reply;
        throw;
    }
}

std::optional<ReviewReply> ReviewsJob::consoleReply(const StoreReview& review,
                                                    const TrackedApp& app, std::int64_t appID,
                                                    std::stop_token stop) const
{
    try {
        for (const auto& again : fetch(app, appID, false, std::move(stop)))
            if (again.id == review.id) return again.reply;
    } catch (const CancellationError&) {
        throw;
    } catch (...) {
        // Nothing learnt: the caller goes on with what it holds.
    }
    return std::nullopt;
}

ReviewReply ReviewsJob::reply(std::string_view text, const StoreReview& review,
                              const TrackedApp& app, std::stop_token stop) const
{
    const std::string trimmed(trimmedWhitespace(text));
    if (trimmed.empty()) throw ReviewsFailure::empty();
    const int limit = ReviewLimits::replyLength(app.store);
    if (ReviewLimits::length(trimmed) > static_cast<std::size_t>(limit))
        throw ReviewsFailure::tooLong(limit);
    if (!app.id) throw ReviewsFailure::unreadable();
    const std::int64_t appID = *app.id;

    if (!isAppleStore(app.store)) {
        const auto client = playClient(stop);
        const auto sent = landed(
            trimmed, review, app, appID,
            [&] { return client.reply(trimmed, review.id, app.storeID); }, stop);
        m_db->setReply(sent, review.id, appID);
        return sent;
    }

    const auto client = appleClient(app, stop);
    // The console takes one response per review, and deletes one only by its id: an old reply
    // kept without it (its answer was cut) learns it from the console first.
    std::optional<std::string> oldID = review.reply ? review.reply->id : std::nullopt;
    if (review.reply && !oldID)
        if (const auto shown = consoleReply(review, app, appID, stop)) oldID = shown->id;
    const bool replacing = oldID.has_value();
    if (replacing) {
        // The old one goes before the new is posted.
        client.deleteReply(*oldID);
        m_db->setReply(std::nullopt, review.id, appID);
    }
    ReviewReply sent;
    try {
        sent = landed(
            trimmed, review, app, appID, [&] { return client.reply(trimmed, review.id); }, stop);
    } catch (const ReviewsFailure& failure) {
        if (replacing) throw ReviewsFailure::oldReplyDeleted(failure);
        throw;
    }
    // A reply whose answer could not be read is the console's all the same: a look at the
    // review's response gives its id, so that it can be replaced or deleted later.
    if (!sent.id)
        if (auto shown = consoleReply(review, app, appID, stop);
            shown && shown->id && shown->body == trimmed)
            sent = std::move(*shown);
    m_db->setReply(sent, review.id, appID);
    return sent;
}

void ReviewsJob::deleteReply(const StoreReview& review, const TrackedApp& app,
                             std::stop_token stop) const
{
    if (!ReviewLimits::canDelete(app.store)) throw ReviewsFailure::cannotDelete();
    if (!app.id || !review.reply || !review.reply->id) return;
    appleClient(app, std::move(stop)).deleteReply(*review.reply->id);
    m_db->setReply(std::nullopt, review.id, *app.id);
}

} // namespace tallisk
