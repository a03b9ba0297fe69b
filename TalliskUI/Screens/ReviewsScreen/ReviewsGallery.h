#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of the reviews page: an own App Store app with answered, pending and
// unanswered reviews and one reply being written, and an own Google Play app whose last reading
// failed.
QWidget* reviewsGalleryPage(QWidget* parent);
QWidget* reviewsPlayGalleryPage(QWidget* parent);

} // namespace tallisk
