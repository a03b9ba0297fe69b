#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Sources {

// The listing sources a host alert of a measurement run can blame, at the start of a sentence.

inline constexpr Text appStorePage{"The App Store page", "La page App Store"};
inline constexpr Text iTunesAPI{"The iTunes API", "L'API iTunes"};

} // namespace tallisk::Strings::Sources
