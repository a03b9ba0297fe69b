#pragma once

class QWidget;

namespace tallisk {

// The gallery page of the prepare sheet: an App Store Connect plan with an empty subtitle and a
// long keyword line.
QWidget* prepareSheetGalleryPage(QWidget* parent);

} // namespace tallisk
