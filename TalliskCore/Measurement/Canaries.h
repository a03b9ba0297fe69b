#pragma once

#include "Measurement/CanaryResult.h"
#include "Records/Market.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <cstdint>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {
class SearchService;
}

// The day's checks, market by market, that store search still behaves as the measurements assume:
// each of the user's released apps must come up in the first places for its own name, and on the
// iPhone App Store the app's search and Apple's website must order one tracked phrase alike. A
// failed check makes the market's ranks of the day suspect.
namespace tallisk::Canaries {

// A name canary passes when the app stands in these first places.
inline constexpr int passingPlaces = 3;
inline constexpr std::size_t namesPerApp = 3;
// The website and the app search are asked again at once on a disagreement, up to this often:
// their orders shift a little from one answer to the next.
inline constexpr int crossCheckAttempts = 3;
inline constexpr std::string_view crossCheckKind = "crosscheck";

// "name:" followed by the app's store id.
std::string nameKind(const TrackedApp& app);

// One of the user's apps with the names to search it by, in order.
struct OwnApp {
    TrackedApp app;
    std::vector<std::string> names;
};

// What checking one market gives.
struct Outcome {
    // The name canaries in the order of the apps, then the cross-check.
    std::vector<CanaryResult> results;
    // Store searches made: one per name, one per cross-check attempt that reached the app search.
    // Website searches are not counted.
    std::int64_t searches = 0;
    bool offline = false; // the network was gone: the checks stopped there
    std::int64_t webAnswered = 0;
    std::int64_t webUnanswered = 0;

    bool operator==(const Outcome&) const = default;
};

// Checks one market; never throws but for a stop request. `skip` holds the kinds already settled
// today. No cross-check without a term, or off the iPhone App Store.
Outcome check(const Market& market, const std::vector<OwnApp>& own,
              const std::optional<std::string>& crossCheckTerm, const std::set<std::string>& skip,
              SearchService& search, std::stop_token stop = {});

// The names to search an app by, at most three, each once: the name its listing shows in the
// market's country, its stored name, its display name.
std::vector<std::string> names(const std::optional<std::string>& localized, const TrackedApp& app);

// The user's released apps among the rows, each once, in the order first met. `unreleased` holds
// the ids of the apps not released yet.
std::vector<TrackedApp> ownApps(const std::vector<TrackingRow>& rows,
                                const std::set<std::int64_t>& unreleased);

} // namespace tallisk::Canaries
