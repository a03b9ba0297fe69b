#pragma once

class QWidget;

namespace tallisk {

// The gallery page of the search-result preview: an App Store result whose name is cut, a
// Google Play result that fits, a result not measured yet, and one drawn at half size.
QWidget* searchResultsGalleryPage(QWidget* parent);

} // namespace tallisk
