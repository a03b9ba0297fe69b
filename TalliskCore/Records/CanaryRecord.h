#pragma once

#include "Records/Day.h"

#include <chrono>
#include <optional>
#include <string>

namespace tallisk {

// The outcome of one daily check that a way of measuring still gives true readings in a market
// (for example that the store app's search and the store's website order a phrase's results
// alike). A day holds at most one record per market and kind.
struct CanaryRecord {
    Day day;
    std::string market; // the measuring run writes the store's stored name, ":" and the country
    std::string kind;   // "crosscheck", or "name:…" for the checks by app name
    std::optional<bool> passed; // none when the check gave no verdict
    std::string detail;         // what the check saw, in a few words
    std::chrono::system_clock::time_point checkedAt;

    bool operator==(const CanaryRecord&) const = default;
};

} // namespace tallisk
