#pragma once

#include "Strings/Keywords.h"
#include "Strings/Text.h"

namespace tallisk::Strings::ToDo {

// The to-do page of next steps: its meters.
inline constexpr const Text& popularity = Keywords::popularity;
inline constexpr const Text& difficulty = Keywords::difficulty;

} // namespace tallisk::Strings::ToDo
