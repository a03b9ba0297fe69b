#pragma once

class QWidget;

namespace tallisk {

// A gallery page of the main window over a model of two own apps: the menus, the toolbar on a
// keyword page (back button, store switch, "Measure Now"), the sidebar, the measuring and problem
// banners and a notice.
QWidget* windowGalleryPage(QWidget* parent);

} // namespace tallisk
