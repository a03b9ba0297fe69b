#pragma once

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

} // namespace tallisk::Strings::OverviewScale
