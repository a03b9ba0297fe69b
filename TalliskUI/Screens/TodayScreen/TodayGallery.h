#pragma once

class QWidget;

namespace tallisk {

struct TodayModel;

// The gallery's day: Habits on the App Store, measured at 07:00, six keywords in four countries.
TodayModel todayGalleryModel();

// The today screen of an App Store app on a complete day: four moves, things to watch and a grid
// of six keywords in four countries. The picture shows its top; the rest passes the window.
QWidget* todayGalleryPage(QWidget* parent);
// The same day further down: the moves beside the watch list, and the grid.
QWidget* todayGridGalleryPage(QWidget* parent);

} // namespace tallisk
