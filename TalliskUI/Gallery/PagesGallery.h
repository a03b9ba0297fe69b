#pragma once

class QWidget;

namespace tallisk {

// The gallery page of the page area's stand-ins and the install offer: the placeholder with a
// problem, the no-app view, and the install sheet with a refusal under its detail.
QWidget* pagesGalleryPage(QWidget* parent);

} // namespace tallisk
