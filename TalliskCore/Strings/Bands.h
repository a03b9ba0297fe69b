#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Bands {

// The rank bands in which readings are counted (the reading strip). Counted labels take their
// singular for exactly 1; English reads the same for every count.

inline constexpr Text top10{"in the top 10", "dans le top 10"};

// Ranks 11 to `upTo` (the smaller of 50 and the searched depth).
std::string top50(std::int64_t upTo);
// Ranks 51 to the searched depth, for depths above 50.
std::string beyond(std::int64_t cap);
// Readings not ranked within `cap`.
std::string absent(std::int64_t cap, std::int64_t count);
// Readings whose keyword the store corrected.
std::string_view corrected(std::int64_t count);

} // namespace tallisk::Strings::Bands
