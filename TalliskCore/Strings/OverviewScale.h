#pragma once

#include "Strings/Keywords.h"
#include "Strings/Text.h"

namespace tallisk::Strings::OverviewScale {

// The overview's rank scale and its country menu.
inline constexpr const Text& allCountries = Keywords::allCountries;

} // namespace tallisk::Strings::OverviewScale
