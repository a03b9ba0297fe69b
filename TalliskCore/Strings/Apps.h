#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Apps {

// The apps page, where apps are added, linked and removed.
inline constexpr Text title{"Apps and Keywords", "Apps et mots-clés"};
// The role line of a tracked app.
inline constexpr Text mine{"my app", "mon app"};
inline constexpr Text competitor{"competitor", "concurrent"};

} // namespace tallisk::Strings::Apps
