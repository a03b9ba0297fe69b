#pragma once

#include "Records/Market.h"
#include "Records/RankObservation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class Calendar;
class Connection;
class TalliskDatabase;

// The lines under a keyword's current reading that tell how it was measured: the search, who
// measured it, the servers that answered with the spread of the day's ranks, and what the day's
// checks of the market found.
struct Provenance {
    std::vector<std::string> lines; // in display order

    bool operator==(const Provenance&) const = default;
};

namespace ReadModels {

// The searches behind one day's final reading.
inline constexpr std::int64_t kSamplesPerDay = 3;

// The provenance of `observation` in `market`, in the language in force. `provisional` is the
// number of today's samples so far when the observation is a sample standing in for today's
// final; none for a final. Times are written in `calendar`. One read, of the day's checks; throws
// what the database throws.
Provenance provenance(const TalliskDatabase& database, const RankObservation& observation,
                      const Market& market, const Calendar& calendar,
                      std::optional<std::int64_t> provisional);
Provenance provenance(Connection& c, const RankObservation& observation, const Market& market,
                      const Calendar& calendar, std::optional<std::int64_t> provisional);

} // namespace ReadModels

} // namespace tallisk
