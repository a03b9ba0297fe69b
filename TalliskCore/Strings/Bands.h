#pragma once

#include "Strings/Text.h"
#include "Strings/Today.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Bands {

// The rank bands in which readings are counted (the reading strip). Counted labels take their
// singular for exactly 1; English reads the same for every count.

// Ranks 1 to 10, worded as the today page's country ladder words them.
inline constexpr const Text& top10 = Today::inTheTop10;

// Ranks 11 to `upTo` (the smaller of 50 and the searched depth).
std::string top50(std::int64_t upTo);
// Ranks 51 to the searched depth, for depths above 50.
std::string beyond(std::int64_t cap);
// Readings not ranked within `cap`.
std::string absent(std::int64_t cap, std::int64_t count);
// Readings whose keyword the store corrected.
std::string_view corrected(std::int64_t count);

} // namespace tallisk::Strings::Bands
