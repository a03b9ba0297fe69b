#pragma once

namespace tallisk {

// The main window's content sizes, under its menu bar and toolbar, for the window and for the
// pictures that show a page at the window's size.
namespace WindowSize {

// The least size of the content. With the menu bar, the toolbar, a title bar and a desktop panel,
// the window still fits a 1366 × 768 laptop screen; a page taller than its column scrolls.
inline constexpr int kMinimumWidth = 1120;
inline constexpr int kMinimumHeight = 560;
// The content's height when the screen has room for it.
inline constexpr int kOpeningHeight = 720;

} // namespace WindowSize

} // namespace tallisk
