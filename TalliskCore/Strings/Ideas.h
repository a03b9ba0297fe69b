#pragma once

#include "Strings/Nav.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Ideas {

// The page that finds keywords.
inline constexpr const Text& title = Nav::findKeywords;

} // namespace tallisk::Strings::Ideas
