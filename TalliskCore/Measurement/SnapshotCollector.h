#pragma once

#include "Keeping/IconCache.h"
#include "Measurement/ListingCollector.h"
#include "Records/AppFace.h"
#include "Records/ChangeEvent.h"
#include "Records/Day.h"
#include "Records/FailureReason.h"
#include "Records/ListingSnapshot.h"
#include "Records/Market.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

// Reads the public store listings of followed apps, one app in one market at a time, and keeps
// each as the day's snapshot with its changes, store face and rating; the run's two listings
// phases. Listing requests run under circuits of their own (the host followed by "/listing"), so
// a listing source that refuses or changes its format stops apart from the searches to the same
// host. Keeps nothing between calls.
class SnapshotCollector final : public ListingCollector {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Writes the day's alert for a circuit stopped for the day (key, reason, day, time of the
    // alert, database); must not throw.
    using HostAlert =
        std::function<void(const std::string& key, FailureReason reason, Day day,
                           std::chrono::system_clock::time_point at, TalliskDatabase& db)>;

    // What reading one listing gave.
    struct Outcome {
        struct Snapshot {
            ListingSnapshot listing;
            std::optional<AppFace> face;
            bool operator==(const Snapshot&) const = default;
        };
        // The store answered that it has no such app.
        struct NotFound {
            bool operator==(const NotFound&) const = default;
        };
        // No usable answer: the circuit is stopped, or the answer was refused, broken or
        // unreadable.
        struct Failed {
            bool operator==(const Failed&) const = default;
        };
        struct Offline {
            bool operator==(const Offline&) const = default;
        };

        enum class Case { snapshot, notFound, failed, offline };

        std::variant<Snapshot, NotFound, Failed, Offline> value = Failed{};

        static Outcome snapshot(ListingSnapshot listing, std::optional<AppFace> face)
        {
            return {Snapshot{std::move(listing), std::move(face)}};
        }
        static Outcome notFound() { return {NotFound{}}; }
        static Outcome failed() { return {Failed{}}; }
        static Outcome offline() { return {Offline{}}; }

        Case kind() const { return static_cast<Case>(value.index()); }
        bool operator==(const Outcome&) const = default;
    };

    // The database, the fetcher and the icon cache (when given) must outlive the collector; `now`
    // may be called from any thread. Without an icon cache a changed icon's image is not kept.
    SnapshotCollector(TalliskDatabase& db, Fetcher& fetcher, Clock now, HostAlert hostAlert,
                      const IconCache* icons = nullptr);

    // Reads every followed listing of the day not yet stored, own apps in their trackings'
    // markets and competitors also where the user's apps are tracked, one at a time by app id and
    // market. Stops reading before a listing once past `until`, when the stop is requested, or
    // when the network is gone; then raises the competitor-changed and missing-app alerts for
    // what was read. Throws the database's errors (after those alerts, once reading began), and
    // the cancellation error once the alerts are raised when the stop was requested.
    CollectReport collect(Day day, Listings of,
                          std::optional<std::chrono::system_clock::time_point> until,
                          std::stop_token stop) override;

    // One listing: Google Play from the details page, the Apple stores from the product page and
    // the lookup (page first; the lookup alone, or the page alone, still makes a listing). Never
    // throws: every failure is an outcome.
    Outcome fetch(const TrackedApp& app, const Market& market, Day day) const;

    // An answer of `host` could not be read: one step towards stopping its listing circuit for the
    // day, and the host alert when this answer stopped it. Never throws.
    void formatChanged(std::string_view host, Day day) const;

private:
    struct Missing {
        TrackedApp app;
        std::vector<std::string> countries;
    };
    // Keeps one read listing; answers the saved change events.
    std::vector<ChangeEvent> save(const TrackedApp& app, const Market& market, Day day,
                                  ListingSnapshot snapshot, const std::optional<AppFace>& face);
    // Completes `snapshot` with the face's icon and answers (before, after) when the icon is a
    // new picture; an icon that could not be fetched now keeps the previous address.
    std::optional<std::pair<std::string, std::string>>
    icon(const TrackedApp& app, const std::optional<AppFace>& face,
         const std::optional<DatedSnapshot>& previous, ListingSnapshot& snapshot) const;
    // An app missing for several days is announced once: the alert is stored already notified
    // when the day before had one for the same app.
    void raiseMissing(const std::vector<Missing>& missing, Day day);
    void closeCollection(const std::vector<TrackedApp>& changedRivals,
                         const std::vector<Missing>& missing, Day day);

    Outcome fetchPlay(const TrackedApp& app, const Market& market, Day day) const;
    Outcome fetchApple(const TrackedApp& app, const Market& market, Day day) const;
    // A background fetch under the request's listing circuit; `failed(formatChanged)` without a
    // request when that circuit is stopped for the day.
    FetchOutcome fetchListing(const HTTPRequest& request) const;

    TalliskDatabase& m_db;
    Fetcher& m_fetcher;
    Clock m_now;
    HostAlert m_hostAlert;
    const IconCache* m_icons;
};

} // namespace tallisk
