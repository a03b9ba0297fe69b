#pragma once

class QWidget;

namespace tallisk {

// The settings page as the gallery shows it: a key kept with its last test, the Play account
// connected, a bucket saved, a generated Apple Ads key pair in the form.
QWidget* settingsGalleryPage(QWidget* parent);
// The same page scrolled to the store connections.
QWidget* settingsKeysGalleryPage(QWidget* parent);
// The connection guide sheet on the Google Play steps, at its own size.
QWidget* connectionGuideGalleryPage(QWidget* parent);

} // namespace tallisk
