#pragma once

class QWidget;

namespace tallisk {

struct MarketModel;

// The gallery page of the market page: a France market of an App Store app with its listing (one
// line over its limit, two keywords missing) and seven keywords across the rank bands.
QWidget* marketGalleryPage(QWidget* parent);

// The made-up market of that page.
MarketModel sampleMarket();

} // namespace tallisk
