#pragma once

#include "Records/Day.h"
#include "Records/ListingField.h"
#include "Records/TrackedApp.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// One change of a followed competitor's listing on one day, gathered over the countries where it
// was seen: what its alert, the to-watch list and the competitors page tell the user.
struct RivalChange {
    TrackedApp app; // the competitor
    ListingField field = ListingField::name;
    std::optional<std::string> before; // none when the field had no earlier value
    std::optional<std::string> after;  // none when the field has no value now
    Day day;
    std::vector<std::string> countries; // two-letter codes, as the change was seen

    bool operator==(const RivalChange&) const = default;
};

} // namespace tallisk
