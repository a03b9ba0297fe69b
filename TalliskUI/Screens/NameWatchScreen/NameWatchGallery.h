#pragma once

class QWidget;

namespace tallisk {

struct NameWatchDetail;

// The gallery pages of the name-watch page: a newcomer in two countries with an alert (the first
// country's chart, a card beyond the top five), the page with nothing kept, and the placeholder.
QWidget* nameWatchGalleryPage(QWidget* parent);
QWidget* nameWatchEmptyGalleryPage(QWidget* parent);
QWidget* nameWatchSkeletonGalleryPage(QWidget* parent);

// The made-up detail of the first page.
NameWatchDetail sampleNameWatch();

} // namespace tallisk
