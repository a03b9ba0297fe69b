#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tallisk {

// Where a popover window stands beside the control that opened it. Every popover goes through
// here so that none runs off the screen: it opens on its preferred side of the anchor, on the
// other side where the screen has no room, and slides along the anchor's edge to stay inside the
// screen's free area (the part that panels and docks leave).
namespace PopoverPlacement {

// The side of the anchor the popover opens on by preference.
enum class Side { below, above, trailing };
// How the popover lines up with the anchor along that side: centred on it, or from its leading
// edge.
enum class Align { centre, leading };

inline constexpr int kGap = 4;

// The popover's top-left corner for a popover of `size` beside `anchor`, both in global
// coordinates, inside `room`. A popover larger than the room keeps its top-left corner in it.
QPoint place(const QRect& anchor, QSize size, const QRect& room, Side side,
             Align align = Align::centre, int gap = kGap);

// The same for a widget anchor, inside the free area of the screen the anchor stands on.
QPoint place(const QWidget& anchor, QSize size, Side side, Align align = Align::centre,
             int gap = kGap);

} // namespace PopoverPlacement

} // namespace tallisk
