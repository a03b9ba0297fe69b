#pragma once

class QWidget;

namespace tallisk {

// The pieces every panel is made of: titles in their one-line, two-line and stacked forms (with a
// toggle and a glyph), hairlines, watch rows, empty notes, status pills, progress bars, the new
// tag and the trailing-icon label.
QWidget* panelViewsPage(QWidget* parent);

// The day page's loading skeleton under two weighted columns of single skeleton panels.
QWidget* skeletonPage(QWidget* parent);

// The to-watch list of a day with seven items: folded to three rows, and unfolded with a row
// hovered.
QWidget* toWatchPage(QWidget* parent);

} // namespace tallisk
