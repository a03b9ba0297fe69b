#pragma once

#include "Keywords/OpportunityScan.h"
#include "Records/BetterKeywords.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/SearchPage.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class AppleAdsClient;
class SearchService;
class TalliskDatabase;

// The weekly search for better keywords, spread over the daily runs: each run searches the
// candidates still missing in each app's first markets within its budget, stores every answer as
// a find, and gives a popularity figure to the finds that could beat the tracked keywords.
namespace OpportunityScan {

inline constexpr int searchesPerLaunch = 25;
inline constexpr std::size_t candidatesPerMarket = 20;
inline constexpr std::string_view weekKey = "opportunities.week";

// Why a run ended before its work was done.
enum class Stop { budget, blocked, offline, unanswered, cancelled };

struct Report {
    int searched = 0;     // searches answered with a result page
    int popularities = 0; // figures attached to finds
    bool weekDone = false;
    std::optional<Stop> stopped;

    bool operator==(const Report&) const = default;
};

// The store-ads popularity of terms in a market, by term key; none when it has nothing to say.
using AppleLookup = std::function<std::optional<std::map<std::string, std::int64_t>>(
    const std::vector<std::string>& terms, const Market& market)>;

// The label of the week a day belongs to: the Sunday opening the last complete Sunday-to-Saturday
// week (UTC) before the day's own week. It moves on each Sunday.
Day week(Day day);

// The app's trackings in its own store that have begun by `today`, and the markets one scan of the
// app searches (the first `marketsPerApp`).
std::vector<TrackingRow> appRows(const TrackedApp& app, const std::vector<TrackingRow>& trackings,
                                 Day today);
std::vector<Market> scannedMarkets(const TrackedApp& app,
                                   const std::vector<TrackingRow>& trackings);

// What one result page says of a candidate for the app.
BetterKeywords::Found found(const BetterKeywords::Candidate& candidate, const SearchPage& page,
                            const TrackedApp& app, const Market& market, Day day);

// A lookup over the client for the week the store-ads figures are asked for. A failed call
// answers none; its error goes to `failed` the first time only, so that a refused or expired key
// is told once per run while the scan goes on with estimates. `stop` ends the client's waits.
// The client must outlive it.
AppleLookup applePopularity(const AppleAdsClient& client, Day today,
                            std::function<void(std::exception_ptr)> failed = {},
                            std::stop_token stop = {});

// One run of the week's scan with at most `budget` searches. Throws the database's errors; what
// was stored before stays.
Report run(TalliskDatabase& db, SearchService& search, Day today,
           std::chrono::system_clock::time_point now, const AppleLookup& apple, int budget,
           std::stop_token stop = {});

} // namespace OpportunityScan
} // namespace tallisk
