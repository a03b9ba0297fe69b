#pragma once

#include "Records/Day.h"

#include <string>
#include <vector>

namespace tallisk {

// Since when, and in which countries lately, a followed competitor's listing has been read.
struct ListingReading {
    Day since;                          // the first day a snapshot of the app was stored
    std::vector<std::string> countries; // country codes with a snapshot on or after a recent day

    bool operator==(const ListingReading&) const = default;
};

} // namespace tallisk
