#pragma once

#include "Records/Day.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// One place in one search for the name of one of the user's apps.
struct NameResult {
    Day day;
    // The caller's key of the market searched; the measurement run writes the store's stored
    // name, ":" and the country code.
    std::string market;
    std::int64_t appID = 0; // the user's app whose name was searched
    std::string term;       // the name text searched
    int attempt = 0;        // the search attempt, as the caller numbers them
    int rank = 0;           // place in the results, from 1
    std::string storeID;    // the app found at that place
    std::optional<std::string> name;
    bool isSelf = false; // the app found is the watched app itself

    bool operator==(const NameResult&) const = default;
};

} // namespace tallisk
