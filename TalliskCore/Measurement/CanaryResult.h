#pragma once

#include "Records/Market.h"
#include "Records/NamePage.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The verdict of one canary in one market, before it is stored as the day's record.
struct CanaryResult {
    Market market;
    std::string kind;           // "name:" and the app's store id, or "crosscheck"
    std::optional<bool> passed; // none when the canary got no usable answer
    std::string detail;         // what was seen, one line per search joined by " · "
    // The answered, uncorrected searches of the app's names, for the name watch; empty for the
    // cross-check.
    std::vector<NamePage> names;

    bool operator==(const CanaryResult&) const = default;
};

} // namespace tallisk
