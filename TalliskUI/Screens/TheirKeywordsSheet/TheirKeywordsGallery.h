#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of the competitor keywords sheet: eleven searches found, of which one tracked,
// one where the user's app is not ranked and one of unknown difficulty; and a search under way.
QWidget* theirKeywordsGalleryPage(QWidget* parent);
QWidget* theirKeywordsSearchingGalleryPage(QWidget* parent);

} // namespace tallisk
