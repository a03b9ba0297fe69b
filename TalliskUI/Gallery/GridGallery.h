#pragma once

class QWidget;

namespace tallisk {

// The keyword-by-country grid: seven App Store keywords in five countries with every kind of cell.
QWidget* gridPage(QWidget* parent);
// A Google Play grid of nineteen countries that scrolls sideways under its fade.
QWidget* gridPlayPage(QWidget* parent);

} // namespace tallisk
