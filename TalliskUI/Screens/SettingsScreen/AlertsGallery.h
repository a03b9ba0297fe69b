#pragma once

class QWidget;

namespace tallisk {

// The gallery page of the alerts section: a confirmed address with a saved webhook and
// notifications never allowed, beside a code being typed and the notifications off.
QWidget* alertsGalleryPage(QWidget* parent);

} // namespace tallisk
