#pragma once

class QWidget;

namespace tallisk {

// The gallery page of the apps page: tracked apps of both roles with a draft, an app not out yet
// and twins to offer, a name search's answers, and a keyword-tool export in preview.
QWidget* appsGalleryPage(QWidget* parent);
// The same page scrolled to its end.
QWidget* appsListGalleryPage(QWidget* parent);

} // namespace tallisk
