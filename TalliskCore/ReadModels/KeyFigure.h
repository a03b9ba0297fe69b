#pragma once

#include <cstdint>
#include <optional>

namespace tallisk {

// One figure of the overview with its value a week before, each absent when it cannot be told.
struct KeyFigure {
    std::optional<std::int64_t> now;
    std::optional<std::int64_t> weekAgo;
    bool lowerIsBetter = false; // a rank: a smaller figure is better

    bool operator==(const KeyFigure&) const = default;
};

} // namespace tallisk
