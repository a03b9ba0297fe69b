#pragma once

#include "Records/Day.h"
#include "Records/ObservationStatus.h"
#include "Records/RankObservation.h"
#include "Records/Tracking.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// Turns the rank samples of one day into the result the user sees: one final observation
// (sample -1) per tracking row and day. Never writes: the caller stores the finals, whose key
// replaces an older final of the same row and day. Plain functions; they read the database through
// its reader connections.
namespace DayResults {

// What the untried finals of a closing day tell, for the day's alert.
struct Closing {
    std::int64_t failed = 0;        // untried finals whose status is failed
    std::int64_t runFailed = 0;     // of those, the ones failed because a run failed
    std::optional<std::string> why; // the explanation of the day's untried cause, if any
    bool operator==(const Closing&) const = default;
};

struct Results {
    std::vector<RankObservation> finals; // in row order
    Closing closing;
};

// The finals of `day` from its observations (everything recorded that day, samples and finals).
// While the day is open (`closing` false) a row gets its final only once its three samples are
// in; a closing day gives every row one: from its samples when any was taken, else from its
// latest failed sample or the day's untried cause, and a row with a final already and nothing
// taken keeps it. Samples in a market whose check failed that day make a suspect final. `now`
// stamps untried finals and ages an unfinished run. Throws the database's errors.
Results results(Day day, const std::vector<TrackingRow>& rows, bool closing,
                const std::vector<RankObservation>& observations, const TalliskDatabase& db,
                std::chrono::system_clock::time_point now);

// The source label of a final: the first sample's source, "@" and the sites that served the
// samples, distinct and sorted, joined by ","; the source alone when no sample names a site.
std::string mergedSource(const std::vector<RankObservation>& samples);

// By market key (store's stored name, ":", country): the label of the check that failed there on
// `day`, "cross-check" or "canary"; a later record of a market wins.
std::map<std::string, std::string> suspectMarkets(Day day, const TalliskDatabase& db);

struct UntriedCause {
    std::optional<std::string> why;
    ObservationStatus status;
};

// Why a row has no usable sample on `day`, judged from the day's latest run of this program.
UntriedCause untriedCause(Day day, const TalliskDatabase& db,
                          std::chrono::system_clock::time_point now);

} // namespace DayResults
} // namespace tallisk
