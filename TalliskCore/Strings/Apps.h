#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Apps {

// The apps page, where apps are added, linked and removed.
inline constexpr Text title{"Apps and Keywords", "Apps et mots-clés"};

} // namespace tallisk::Strings::Apps
