#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of the competitors page: twelve competitors found on five keywords, the top
// ones partly followed, with the followed apps' recent listing changes, then the list alone; and
// the listing history of one competitor as its sheet shows it.
QWidget* competitorsGalleryPage(QWidget* parent);
QWidget* competitorsListGalleryPage(QWidget* parent);
QWidget* rivalHistoryGalleryPage(QWidget* parent);

} // namespace tallisk
