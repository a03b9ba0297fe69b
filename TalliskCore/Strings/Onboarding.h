#pragma once

#include "Strings/Keywords.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Onboarding {

// The first-run window.
inline constexpr const Text& keywords = Keywords::title;

} // namespace tallisk::Strings::Onboarding
