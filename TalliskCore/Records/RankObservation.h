#pragma once

#include "Records/Day.h"
#include "Records/ObservationStatus.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// One reading of one app on one phrase: a sample taken by a search, or the day's final value made
// from the samples. Day, app, phrase and sample identify it; a second write of the same four
// replaces the first.
struct RankObservation {
    // The sample number of a day's final value; no search sample has it.
    static constexpr std::int64_t final = -1;

    Day day;
    std::int64_t appID = 0;
    std::int64_t phraseID = 0;
    std::int64_t sample = 0;
    ObservationStatus status;
    // On a final value: how many samples it rests on (0 when the day had none); none on a sample.
    std::optional<std::int64_t> samples;
    // The result count the store stated for the search.
    std::optional<std::int64_t> totalCount;
    std::chrono::system_clock::time_point measuredAt;
    // The store's search-source label for a search sample; the maker's label otherwise.
    std::string source;
    // Where the raw answer was filed in the raw answer archive.
    std::optional<std::string> rawRef;
    std::optional<std::int64_t> runID;

    bool operator==(const RankObservation&) const = default;
};

// What the top-ten tallies read of a day's final: its phrase, its outcome's case and its rank.
struct FinalOutcome {
    Day day;
    std::int64_t phraseID = 0;
    ObservationStatus::Case statusCase = ObservationStatus::Case::measured;
    std::optional<std::int64_t> rank; // as stored: the measured rank, or a corrected one
    bool operator==(const FinalOutcome&) const = default;
};

// A day's final as a table of the whole history shows it: whose, where and what, without how it
// was measured.
struct FinalReading {
    Day day;
    std::int64_t appID = 0;
    std::int64_t phraseID = 0;
    ObservationStatus status;
    bool operator==(const FinalReading&) const = default;
};

} // namespace tallisk
