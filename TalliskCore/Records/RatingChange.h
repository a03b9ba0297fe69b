#pragma once

#include "Records/Day.h"

#include <cstdint>
#include <optional>

namespace tallisk {

// How the rating moved from an earlier reading to a later one, each average first rounded to the
// decimals both readings can tell apart.
struct RatingChange {
    double rating = 0; // the later average minus the earlier; positive when it went up
    int digits = 1;    // 2 when both readings are exact, else 1
    std::optional<std::int64_t> count; // the later count minus the earlier, when both exist
    Day since;                         // the earlier reading's day

    bool isSame() const { return rating == 0; }
    bool operator==(const RatingChange&) const = default;
};

} // namespace tallisk
