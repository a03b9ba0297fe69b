#pragma once

#include "Records/AppFace.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;
struct TrackingRow;

// An app that stood above the user's app in the stored results of its tracked keywords.
struct Rival {
    std::string storeID;
    // As the results listed it, else the stored listing's name, else the store id.
    std::string name;
    std::optional<AppFace> face; // none when no listing of it is stored
    std::int64_t ahead = 0;      // keyword searches (a keyword in a market) it stood above in
    std::int64_t best = 0;       // its best 1-based position above the user's app
    std::vector<std::string> countries; // of those searches, most first, ties by code

    bool operator==(const Rival&) const = default;
};

namespace Rivals {

// The apps most often ranked above `app` in today's stored results of its current keywords on
// its store (yesterday's for a keyword not stored today), the user's own apps left out: most
// searches first, then best position, name and store id. At most `limit`; listings are read only
// for those kept. An app without id has none and reads nothing. Throws what the database throws.
// `trackings`, when given, are every tracking, read already for the page.
std::vector<Rival> ahead(const TalliskDatabase& database, const TrackedApp& app, Day today,
                         std::int64_t limit, const std::vector<TrackingRow>* trackings = nullptr);
// The keys by count, most first, equal counts in ascending key order.
std::vector<std::string> byCount(const std::map<std::string, std::int64_t>& counts);

} // namespace Rivals

} // namespace tallisk
