#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of the write-your-listing page: an app not out yet with a written proposal
// whose measures moved since, and the same app before anything is written.
QWidget* draftListingGalleryPage(QWidget* parent);
QWidget* draftListingAskGalleryPage(QWidget* parent);

} // namespace tallisk
