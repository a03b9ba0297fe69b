#pragma once

namespace tallisk {

// Every page's column is at most this wide, centred in a wider window, so lines stay readable on
// a large screen.
inline constexpr int kPageMaxWidth = 1320;

} // namespace tallisk
