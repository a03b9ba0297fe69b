#pragma once

#include "Records/Day.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <set>
#include <string>

namespace tallisk {

class Connection;
class TalliskDatabase;

// Following a competitor, in the database: giving it the keywords of the user's apps of its store
// so the daily run ranks it beside them and reads its listing, and listing the competitors
// followed. Creating the competitor's app row, and linking it to the user's app it was found for,
// are the callers'.
namespace CompetitorFollow {

// Gives the competitor every phrase tracked by the user's own apps of its store (enabled markets
// only) that it does not track yet, each from today on, in one write. Returns how many it got: 0
// for an app without id. A failure undoes the whole sharing.
std::int64_t share(const TrackedApp& competitor, Day today, TalliskDatabase& db);
// The same inside the caller's own write.
std::int64_t share(const TrackedApp& competitor, Day today, Connection& c);
// The store ids of the followed competitors on a store: its tracked apps that are not the user's,
// tracked keywords or not.
std::set<std::string> followed(Store store, const TalliskDatabase& db);

} // namespace CompetitorFollow

} // namespace tallisk
