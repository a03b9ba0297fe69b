#pragma once

#include "Strings/Text.h"
#include "Strings/Work.h"

namespace tallisk::Strings::Niche {

// The niche finder.
inline constexpr const Text& stop = Work::stop;

} // namespace tallisk::Strings::Niche
