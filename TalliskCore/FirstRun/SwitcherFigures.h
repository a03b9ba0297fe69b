#pragma once

#include "Records/Day.h"
#include "Records/Tracking.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// The figures the app switcher shows beside each app.
namespace SwitcherFigures {

// By app id, how many of the app's trackings (one phrase, so one country, each) stand in the
// first ten results on their latest closing reading: today's, else yesterday's. Apps with none
// have no entry. `rows` are the trackings when the caller has them; none reads them. Throws the
// database error.
std::map<std::int64_t, int> topTen(const TalliskDatabase& db, Day today,
                                   const std::optional<std::vector<TrackingRow>>& rows = {});

} // namespace SwitcherFigures

} // namespace tallisk
