#pragma once

#include "Records/Day.h"

namespace tallisk {

// The day whose readings the pages show: today while measuring goes on, the last measured day once
// measuring has stopped.
struct ShownDay {
    Day day;
    Day today;

    // Measuring has stopped: the pages show an earlier day than today.
    bool stopped() const { return day < today; }

    bool operator==(const ShownDay&) const = default;
};

} // namespace tallisk
