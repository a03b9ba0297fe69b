#pragma once

#include "Records/AppFace.h"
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

// Reads the public store listings of followed apps, one app in one market at a time. Listing
// requests run under circuits of their own (the host followed by "/listing"), so a listing source
// that refuses or changes its format stops apart from the searches to the same host.
class SnapshotCollector {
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

    // The database and the fetcher must outlive the collector; `now` may be called from any
    // thread.
    SnapshotCollector(TalliskDatabase& db, Fetcher& fetcher, Clock now, HostAlert hostAlert);

    // One listing: Google Play from the details page, the Apple stores from the product page and
    // the lookup (page first; the lookup alone, or the page alone, still makes a listing). Never
    // throws: every failure is an outcome.
    Outcome fetch(const TrackedApp& app, const Market& market, Day day) const;

    // An answer of `host` could not be read: one step towards stopping its listing circuit for the
    // day, and the host alert when this answer stopped it. Never throws.
    void formatChanged(std::string_view host, Day day) const;

private:
    Outcome fetchPlay(const TrackedApp& app, const Market& market, Day day) const;
    Outcome fetchApple(const TrackedApp& app, const Market& market, Day day) const;
    // A background fetch under the request's listing circuit; `failed(formatChanged)` without a
    // request when that circuit is stopped for the day.
    FetchOutcome fetchListing(const HTTPRequest& request) const;

    TalliskDatabase& m_db;
    Fetcher& m_fetcher;
    Clock m_now;
    HostAlert m_hostAlert;
};

} // namespace tallisk
