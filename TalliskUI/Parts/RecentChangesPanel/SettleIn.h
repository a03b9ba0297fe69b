#pragma once

class QWidget;

namespace tallisk {

// Content that a choice of the user just brought on screen (a longer list, a new row of
// buttons) fades in over `milliseconds` on the window's curve. Nothing moves with reduce motion on,
// nor in a subtree that reveals at once.
void settleIn(QWidget& content, int milliseconds);

} // namespace tallisk
