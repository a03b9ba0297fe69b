#pragma once

class QWidget;

namespace tallisk {

// The overview's panels over made-up values: the set-up checklist of a new iPhone app, the
// country ladder of five countries, five apps ahead and the category charts card with its table
// open.
QWidget* overviewPanelsGalleryPage(QWidget* parent);

// The whole overview page of an App Store app measured this morning: five keywords in two
// countries, moves both ways, apps ahead and its category charts, its trends still loading.
QWidget* overviewGalleryPage(QWidget* parent);

} // namespace tallisk
