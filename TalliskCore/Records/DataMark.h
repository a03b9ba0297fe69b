#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// The observations' share of the data mark, as their tallies keep it: a change that only adds
// readings moves it by exactly the rows added.
struct ObservationTally {
    std::int64_t count = 0;
    std::int64_t lastRowID = 0;        // the greatest row id; 0 without rows
    std::optional<std::string> latest; // the latest measuring time as stored
    double rankTotal = 0;              // the sum of the stored ranks
    bool operator==(const ObservationTally&) const = default;
};

// The data mark in two parts read from one state: the observations' tally and the mark of
// everything else, in the data mark's own notation.
struct SplitDataMark {
    ObservationTally observations;
    std::string others;
    bool operator==(const SplitDataMark&) const = default;
};

// An observation stored after a given row id: which app it reads and what it adds to the tally.
struct AddedObservation {
    std::int64_t rowID = 0;
    std::int64_t appID = 0;
    std::optional<std::int64_t> rank;
    std::string measuredAt; // as stored
    bool operator==(const AddedObservation&) const = default;
};

} // namespace tallisk
