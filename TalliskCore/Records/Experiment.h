#pragma once

#include "Records/Day.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// A listing change followed until the day its effect is judged. The verdict itself is kept by the
// experiment table, not by this record.
struct Experiment {
    std::optional<std::int64_t> id; // row id; none until stored
    std::int64_t changeID = 0;      // the change event that opened it
    std::int64_t appID = 0;
    std::string country;
    Day openedOn;
    Day verdictOn;

    bool operator==(const Experiment&) const = default;
};

} // namespace tallisk
