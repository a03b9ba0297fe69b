#pragma once

#include "Strings/Guide.h"
#include "Strings/Text.h"

namespace tallisk::Strings::LocalWords {

// The local words of other-language markets.
inline constexpr const Text& done = Guide::done;

} // namespace tallisk::Strings::LocalWords
