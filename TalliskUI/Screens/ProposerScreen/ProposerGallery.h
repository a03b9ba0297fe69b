#pragma once

class QWidget;

namespace tallisk {

// The gallery page of the proposer page: a released App Store app with a proposal shown beside
// its live listing, its reasons and findings, and a stale banner.
QWidget* proposerGalleryPage(QWidget* parent);

} // namespace tallisk
