#pragma once

#include "Strings/NameWatchDetail.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Steps {

// The next-steps cards and the to-do page's row in the sidebar.
inline constexpr const Text& dismiss = NameWatchDetail::dismiss;
inline constexpr Text sidebar{"To Do", "À faire"};

} // namespace tallisk::Strings::Steps
