#pragma once

#include "Strings/Keywords.h"
#include "Strings/Text.h"
#include "Strings/Work.h"

namespace tallisk::Strings::Niche {

// The niche finder.
inline constexpr const Text& stop = Work::stop;
inline constexpr const Text& popularity = Keywords::popularity;
inline constexpr const Text& difficulty = Keywords::difficulty;
inline constexpr const Text& country = Keywords::country;

} // namespace tallisk::Strings::Niche
