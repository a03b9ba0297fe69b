#pragma once

#include "Strings/Keywords.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Onboarding {

// The first-run window.
inline constexpr const Text& keywords = Keywords::title;
// The measuring plan of the keywords step.
inline constexpr Text everyDay{"Every Day", "Chaque jour"};

} // namespace tallisk::Strings::Onboarding
