#pragma once

#include "Records/Day.h"
#include "Records/Store.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <stop_token>

namespace tallisk {

// What one collection of listings did.
struct CollectReport {
    std::int64_t saved = 0;
    std::int64_t changes = 0;
    std::int64_t failed = 0;
    bool stoppedOffline = false;
    std::map<Store, std::int64_t> savedBy;
    std::map<Store, std::int64_t> answeredBy; // listing reads that answered
    std::map<Store, std::int64_t> failedBy;   // listing reads that failed

    // Counts summed (by store for the tables); offline when either was.
    void add(const CollectReport& other);

    bool operator==(const CollectReport&) const = default;
};

// Reads and keeps the day's store listings of the followed apps; what a measurement run calls for
// its two listings phases.
class ListingCollector {
public:
    enum class Listings {
        all,
        yours,  // the user's own apps
        others, // every other followed app
    };

    virtual ~ListingCollector() = default;

    // Starts no further listing fetch once the clock is past `until`, when given. A failure of the
    // whole collection is thrown.
    virtual CollectReport collect(Day day, Listings of,
                                  std::optional<std::chrono::system_clock::time_point> until,
                                  std::stop_token stop) = 0;
};

} // namespace tallisk
