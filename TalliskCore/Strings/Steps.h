#pragma once

#include "Strings/NameWatchDetail.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Steps {

// The next-steps cards.
inline constexpr const Text& dismiss = NameWatchDetail::dismiss;

} // namespace tallisk::Strings::Steps
