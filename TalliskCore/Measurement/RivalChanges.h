#pragma once

#include "Records/ChangeEvent.h"
#include "Records/RivalChange.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tallisk {

// Followed competitors' listing changes, gathered over the countries where each was seen.
namespace RivalChanges {

// The key under which the countries of one change are gathered: app id, day, field, before and
// after, joined by "|". Icon addresses count by their size-free identity, so two sizes of one
// image are one change.
std::string id(const RivalChange& change);

// One change per app, day, field and pair of values, its countries in display order, newest day
// first; on one day an app's changes come in field order (then the one seen in more countries
// first), different apps by lower-case display name, then id. Events of an app missing from
// `apps` are dropped. Pure.
std::vector<RivalChange> group(const std::vector<ChangeEvent>& events,
                               const std::map<std::int64_t, TrackedApp>& apps);

} // namespace RivalChanges

} // namespace tallisk
