#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Guide {

// The connection guide. `done` also closes the listing-history sheet of a competitor, the local
// words sheet and the competitor-keywords sheet and panel.
inline constexpr Text done{"Done", "Terminé"};

} // namespace tallisk::Strings::Guide
