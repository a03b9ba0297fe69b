#pragma once

class QWidget;

namespace tallisk {

// The overview's panels over made-up values: the set-up checklist of a new iPhone app, the
// country ladder of five countries, five apps ahead and the category charts card with its table
// open.
QWidget* overviewPanelsGalleryPage(QWidget* parent);

} // namespace tallisk
