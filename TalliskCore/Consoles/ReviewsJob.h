#pragma once

#include "Consoles/ASCCredentials.h"
#include "Consoles/AppStoreReviewsClient.h"
#include "Consoles/PlayReviewsClient.h"
#include "Consoles/PlayServiceAccount.h"
#include "Records/Calendar.h"
#include "Records/ReviewsFailure.h"
#include "Records/ReviewsStatus.h"
#include "Records/Store.h"
#include "Records/StoreReview.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class HTTPTransport;
class SecretStore;
class Sleeper;
class TalliskDatabase;

// Reads the customer reviews of the user's own apps from the two store consoles, stores them with
// each app's last check, and sends or deletes the developer's replies. It keeps nothing between
// calls: what lasts is in the database. Copies share the database, the transport, the sleeper and
// the two credential look-ups, which must outlive every copy (live() keeps its own alive).
class ReviewsJob {
public:
    // The App Store Connect key that sees the App Store id; none when no saved key does.
    using AppleCredentials = std::function<std::optional<ASCCredentials>(std::string_view)>;
    // The saved Google Play service account; none when none is saved.
    using PlayAccount = std::function<std::optional<PlayServiceAccount>()>;

    // One app's reading: its status, and the reviews the console returned and that were stored.
    struct Reading {
        ReviewsStatus status;
        int count = 0;
        bool operator==(const Reading&) const = default;
    };

    ReviewsJob(TalliskDatabase& db, HTTPTransport& transport, Sleeper& sleeper, Calendar calendar,
               AppleCredentials appleCredentials, PlayAccount playAccount);

    // Over the live parts: a curl transport of its own (60 s idle, 240 s whole) whose exchanges
    // `quitting` (the program's quit) also ends, the system sleeper, the keys and the service
    // account saved in `secrets` (which must outlive the job).
    static ReviewsJob live(TalliskDatabase& db, Calendar calendar, SecretStore& secrets,
                           std::stop_token quitting);
    // The same over parts of the caller's, which must outlive the job: the keys and the service
    // account saved in `secrets`, asked through `transport`.
    static ReviewsJob overSavedKeys(TalliskDatabase& db, HTTPTransport& transport, Sleeper& sleeper,
                                    Calendar calendar, SecretStore& secrets);

    // The agent's pass over every own app not read yet today, App Store twins once. Throws the
    // database's failure when the app list cannot be read, and CancellationError; every other
    // failure becomes its app's status.
    ReviewsReport run(std::stop_token stop = {}) const;
    // Reads the app now, whatever its last check. Throws only CancellationError.
    ReviewsStatus refresh(const TrackedApp& app, std::stop_token stop = {}) const;
    // Sends the trimmed text as the review's reply and stores what the console returns. On the App
    // Store an older reply is deleted first, as the console requires; a failure after that is
    // oldReplyDeleted. A stop that cuts the reply once it went out whole stores it as one whose
    // answer couldn't be read (the console may hold it), then throws CancellationError.
    ReviewReply reply(std::string_view text, const StoreReview& review, const TrackedApp& app,
                      std::stop_token stop = {}) const;
    // Deletes the App Store reply of the review and clears it in the database; cannotDelete on
    // Google Play.
    void deleteReply(const StoreReview& review, const TrackedApp& app,
                     std::stop_token stop = {}) const;

    // One app, never failing but for cancellation; stores the reviews and the check.
    Reading read(const TrackedApp& app, std::stop_token stop = {}) const;
    static ReviewsStatus status(const ReviewsFailure& failure, Store store);
    // The status for any failure of a reading: the store's failure by its case, a database or
    // network failure by its own code, a failed key look-up by the keychain's.
    static ReviewsStatus status(const std::exception_ptr& failure, Store store);

private:
    // `known`: stop paging at a stored review (App Store); a check whether a reply landed reads
    // without it, since the review replied to is stored.
    std::vector<StoreReview> fetch(const TrackedApp& app, std::int64_t appID, bool stopAtKnown,
                                   std::stop_token stop) const;
    AppStoreReviewsClient appleClient(const TrackedApp& app, std::stop_token stop) const;
    PlayReviewsClient playClient(std::stop_token stop) const;
    ReviewReply landed(std::string_view text, const StoreReview& review, const TrackedApp& app,
                       std::int64_t appID, const std::function<ReviewReply()>& send,
                       std::stop_token stop) const;
    // The reply the console shows for the review now, read past the stored reviews; none when it
    // shows none or cannot be read.
    std::optional<ReviewReply> consoleReply(const StoreReview& review, const TrackedApp& app,
                                            std::int64_t appID, std::stop_token stop) const;
    void save(const std::vector<StoreReview>& reviews, std::int64_t appID,
              std::chrono::system_clock::time_point readAt) const;

    TalliskDatabase* m_db;
    HTTPTransport* m_transport;
    Sleeper* m_sleeper;
    Calendar m_calendar;
    AppleCredentials m_appleCredentials;
    PlayAccount m_playAccount;
    std::shared_ptr<void> m_owned; // what live() made: kept alive by every copy
};

} // namespace tallisk
