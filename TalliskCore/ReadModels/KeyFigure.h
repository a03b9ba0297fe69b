#pragma once

#include <cstdint>
#include <optional>

namespace tallisk {

// One key figure of the overview now and seven days before.
struct KeyFigure {
    std::optional<std::int64_t> now;     // none when there is nothing to count
    std::optional<std::int64_t> weekAgo; // none without readings of that day
    bool lowerIsBetter = false;          // the average rank

    // Positive when the figure improved, whichever way that is; none without both values.
    std::optional<std::int64_t> change() const;

    bool operator==(const KeyFigure&) const = default;
};

} // namespace tallisk
