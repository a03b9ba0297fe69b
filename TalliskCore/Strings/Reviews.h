#pragma once

#include "Strings/Keywords.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Reviews {

// The reviews page.
inline constexpr const Text& allCountries = Keywords::allCountries;

} // namespace tallisk::Strings::Reviews
