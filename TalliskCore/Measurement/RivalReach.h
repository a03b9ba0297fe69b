#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <vector>

namespace tallisk {

// Where followed competitors' listings are read: every competitor with a current tracking, in
// every country where the user's own apps on the same store have one, so a competitor is also
// watched where it has no tracked keyword of its own.
namespace RivalReach {

struct Pair {
    TrackedApp app;
    Market market;

    bool operator==(const Pair&) const = default;
};

// Only rows current on `day` (since on or before it) whose phrase is on the app's own store
// count. Pairs come by competitor id, then country code; for each store and country the market
// of the first own row in `rows` is the one carried. Pure; never fails.
std::vector<Pair> pairs(const std::vector<TrackingRow>& rows, Day day);

} // namespace RivalReach

} // namespace tallisk
