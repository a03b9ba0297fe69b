#pragma once

#include "Records/Day.h"
#include "Records/ListingField.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// One field of a store listing that changed between two readings of the listing.
struct ChangeEvent {
    std::optional<std::int64_t> id; // row id; none until stored
    std::int64_t appID = 0;
    std::string country;
    ListingField field = ListingField::name;
    std::optional<std::string> before; // none when the earlier reading had no value
    std::optional<std::string> after;  // none when the later reading has no value
    Day day;                           // the day the change was seen

    bool operator==(const ChangeEvent&) const = default;
};

} // namespace tallisk
