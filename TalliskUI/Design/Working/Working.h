#pragma once

class QWidget;

namespace tallisk {

// Marks the subtree of a control whose own job is running. The ink and link buttons read it, so a
// button disabled because its job runs keeps its normal look instead of fading.
void setWorking(QWidget& widget, bool working);
// True when `widget` or any ancestor is marked; false outside any marked subtree.
bool isWorking(const QWidget& widget);

} // namespace tallisk
