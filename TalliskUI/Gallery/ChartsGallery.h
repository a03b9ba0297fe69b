#pragma once

class QWidget;

namespace tallisk {

// The rank chart: ninety days with missed days, a break in the ranks and listing changes; a short
// week with a provisional rank; and a chart with nothing measured yet.
QWidget* rankChartPage(QWidget* parent);

} // namespace tallisk
