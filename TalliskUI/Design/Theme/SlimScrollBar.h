#pragma once

class QAbstractScrollArea;

namespace tallisk {

// Gives the area the slim vertical scroll bar of the window's side lists: a 6-point rounded handle
// in graphite at 40 %, no arrows and no groove, shown only while the content overflows. It says
// that there is more without taking the width a full scroll bar would.
void useSlimScrollBar(QAbstractScrollArea& area);
// The same handle lying along the bottom edge, for content that scrolls sideways; the caller
// decides when it shows.
void useSlimHorizontalScrollBar(QAbstractScrollArea& area);

} // namespace tallisk
