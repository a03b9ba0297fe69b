#pragma once

#include "Strings/Keywords.h"
#include "Strings/Listing.h"
#include "Strings/Setup.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Reviews {

// The reviews page.
inline constexpr const Text& allCountries = Keywords::allCountries;
inline constexpr const Text& openSettings = Setup::connectAction;
// The title column of the exported reviews table.
inline constexpr const Text& titleColumn = Listing::title;

} // namespace tallisk::Strings::Reviews
