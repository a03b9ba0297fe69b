#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of the listing blocks: field boxes (at the limit, over it, frozen, a keyword
// field with marked, removed and moved words, a field never read), word chips in every place
// they show, and the two listing page layouts with sample columns.
QWidget* fieldBoxesGalleryPage(QWidget* parent);
QWidget* wordChipsGalleryPage(QWidget* parent);
QWidget* listingLayoutsGalleryPage(QWidget* parent);

} // namespace tallisk
