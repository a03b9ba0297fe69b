#pragma once

#include "Strings/Export.h"
#include "Strings/Keywords.h"
#include "Strings/Overview.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>

namespace tallisk::Strings::OverviewScale {

// The overview's rank scale and its country menu.
inline constexpr const Text& allCountries = Keywords::allCountries;
inline constexpr const Text& lastThirtyDays = Overview::thirtyDays;

inline std::string downloadsDetail(std::int64_t percent)
{
    return Overview::versusBefore(percent);
}

// A segment title of the rank scale: "3 to 7".
inline std::string range(std::int64_t low, std::int64_t high)
{
    return Export::spreadValue(low, high);
}

} // namespace tallisk::Strings::OverviewScale
