#pragma once

#include "Measurement/DailyPlan.h"
#include "Records/Day.h"
#include "Records/ObservationStatus.h"
#include "Records/RankObservation.h"
#include "Records/Tracking.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// Turns one day's rank samples into the result the user sees: one final observation (sample -1)
// per tracking row. Never writes: the caller records the finals.
namespace DayResults {

// What the finals of a closed day that had no usable sample say of the day.
struct Closing {
    std::int64_t failed = 0;        // untried finals whose status is failed
    std::int64_t runFailed = 0;     // of those, the ones failed because measuring itself failed
    std::optional<std::string> why; // the explanation the day's cause gave
    bool operator==(const Closing&) const = default;
};

struct Results {
    std::vector<RankObservation> finals; // in row order
    Closing closing;
};

// The finals of `day` from everything recorded that day (samples and finals alike). While the day
// is open (`closing` false) a row gets its final once its three samples are taken; when the day
// closes, every row tracked that day gets one, whatever is missing. Throws the database's reads.
Results results(Day day, const std::vector<TrackingRow>& rows, bool closing,
                const std::vector<RankObservation>& observations, const TalliskDatabase& db,
                std::chrono::system_clock::time_point now);

// The source of a final made without any usable sample.
inline constexpr std::string_view kOwnSource = "tallisk";

// The rows that already have a final among a day's observations.
std::unordered_set<PairKey> finished(const std::vector<RankObservation>& observations);

// A final made without any usable sample: no sample count, dated `now`, the own source.
RankObservation untriedFinal(Day day, std::int64_t appID, std::int64_t phraseID,
                             ObservationStatus status, std::chrono::system_clock::time_point now);

// The first sample's source with every site that served a sample, sorted and joined by ",":
// "appstore-native@a,b".
std::string mergedSource(const std::vector<RankObservation>& samples);

// By market key ("ios:us"): "cross-check" or "canary", for the markets whose check failed that day.
std::map<std::string, std::string> suspectMarkets(Day day, const TalliskDatabase& db);

struct Cause {
    std::optional<std::string> why;
    ObservationStatus status;
};
// Why a row has no usable sample on `day`, from the day's own runs.
Cause untriedCause(Day day, const TalliskDatabase& db, std::chrono::system_clock::time_point now);

} // namespace DayResults

} // namespace tallisk
