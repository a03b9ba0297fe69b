#pragma once

class QWidget;

namespace tallisk {

// The trend charts: the top-ten days card hovered on a day with listing changes, the rating cards
// (a chart with a competitor, and one with nothing to draw yet), competitor rating figures and
// two-mark scales.
QWidget* trendsPage(QWidget* parent);

} // namespace tallisk
