#pragma once

class QLayout;
class QWidget;

namespace tallisk {

// Takes a widget off the screen at once (out of its parent's layout, hidden) and deletes it once
// the events under way are done. A view rebuilt from a press, a key or a model's change that a
// child's own handler sent must never delete that child on the spot: Qt goes on inside the
// child's event after the handler returns. None does nothing.
void discard(QWidget* widget);
// Discards every widget of the layout, deletes its other items and leaves it empty.
void discardAll(QLayout& layout);

} // namespace tallisk
