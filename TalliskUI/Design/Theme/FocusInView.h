#pragma once

#include <QRect>

class QScrollArea;
class QWidget;

namespace tallisk {

// Keeps the keyboard's focus in sight. A control that takes the focus other than by a click (Tab,
// Backtab, a shortcut, a control handing it on, a field opening) is scrolled into view in every
// scroll area that holds it, with room for its focus ring; a click, a popup closing or the window
// coming back leaves the page where it stands. One filter serves the whole application.
namespace FocusInView {

// The room kept around a control brought into view: its focus ring and a little more.
inline constexpr int kMargin = 12;
// What must show around a control for it to count as in view already, its focus ring whole: a
// control that shows so stays where it stands, and the page does not move.
inline constexpr int kShownRoom = 3;

// Sets the filter going, once; a scroll area that holds the window's pages calls it.
void follow(QScrollArea& area);
// Leaves the widget to bring what holds its keyboard into view itself, as a list of drawn rows
// does for the part it rings.
void leaveToItself(QWidget& widget);
// Scrolls each scroll area holding `widget` so that `rect` (in the widget's coordinates) and
// `kMargin` around it show, unless it shows already with `kShownRoom` around it; a part taller or
// wider than the view shows its top or leading edge.
void bringIntoView(QWidget& widget, QRect rect);

} // namespace FocusInView

} // namespace tallisk
