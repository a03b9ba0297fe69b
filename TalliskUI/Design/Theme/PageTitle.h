#pragma once

#include <QFont>

namespace tallisk {

// The title face of a page's heading at `size` points, its letters drawn 2.4 % of the size closer
// together (−0.48 points at 20).
QFont pageTitleFont(double size);

} // namespace tallisk
