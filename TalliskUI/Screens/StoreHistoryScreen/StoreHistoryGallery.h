#pragma once

class QWidget;

namespace tallisk {

struct StoreHistoryModel;

// The gallery's own App Store app with a season of search traffic and archived listings.
StoreHistoryModel storeHistoryGalleryModel();

// The gallery pages of the traffic page: an own App Store app with a season of search traffic, an
// own Google Play app without named search terms, and a competitor, which has listing changes only.
QWidget* storeHistoryGalleryPage(QWidget* parent);
QWidget* storeHistoryPlayGalleryPage(QWidget* parent);
QWidget* storeHistoryRivalGalleryPage(QWidget* parent);

} // namespace tallisk
