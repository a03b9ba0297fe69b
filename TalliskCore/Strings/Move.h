#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Move {

// Moving this copy of Ranquill to where the daily measurement can run it: on this computer,
// installing it into its installation prefix.

inline constexpr Text move{"Install Ranquill", "Installer Ranquill"};

} // namespace tallisk::Strings::Move
