#pragma once

#include "Records/ListingSlot.h"

#include <string>

namespace tallisk {

// One listing field that a console writer plans to write or wrote.
struct ListingChange {
    ListingSlot slot = ListingSlot::name;
    std::string before; // what the console holds now; empty when it holds nothing
    std::string after;  // the text to write

    bool operator==(const ListingChange&) const = default;
};

} // namespace tallisk
