#pragma once

class QWidget;

namespace tallisk {

// The today screen of an App Store app on a complete day: four moves, things to watch and a grid
// of six keywords in four countries. The picture shows its top; the rest passes the window.
QWidget* todayGalleryPage(QWidget* parent);
// The same day further down: the moves beside the watch list, and the grid.
QWidget* todayGridGalleryPage(QWidget* parent);

} // namespace tallisk
