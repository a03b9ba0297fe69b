#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// The weekly search for better keywords: where it looks, and when a store's host is calm enough.
namespace OpportunityScan {

// Markets scanned per app: the first ones of `markets`.
inline constexpr std::size_t marketsPerApp = 5;

// The markets of an app's own trackings on its store, most important first: more distinct phrases
// (by term key) first, then the country order of the screens, then the language code. Rows of
// other apps or stores are ignored; a Mac app has none.
std::vector<Market> markets(const TrackedApp& app, const std::vector<TrackingRow>& rows);

// Whether the host has had a calm day so far: no circuit record for the day, or one with no
// opening and no stop. A record that cannot be read answers false.
bool quiet(std::string_view host, const TalliskDatabase& db, Day today);

} // namespace OpportunityScan
} // namespace tallisk
