#pragma once

#include "Records/Day.h"

#include <optional>

namespace tallisk {

class TalliskDatabase;

// The day whose readings the pages show: today while measuring goes on, the last measured day once
// measuring has stopped.
struct ShownDay {
    Day day;
    Day today;

    // Measuring has stopped: the pages show an earlier day than today.
    bool stopped() const { return day < today; }

    // A last measured day before yesterday is shown; yesterday or later shows today.
    static ShownDay of(std::optional<Day> lastMeasured, Day today);
    // Throws what the database throws.
    static ShownDay read(const TalliskDatabase& database, Day today);

    bool operator==(const ShownDay&) const = default;
};

} // namespace tallisk
