#pragma once

class QWidget;

namespace tallisk {

// Gallery pages of the sidebar (rows, counts, the lit tab, a product not out yet) and of the app
// switcher (its lists, a keyboard choice and a search).
QWidget* sidebarGalleryPage(QWidget* parent);
QWidget* switcherGalleryPage(QWidget* parent);

} // namespace tallisk
