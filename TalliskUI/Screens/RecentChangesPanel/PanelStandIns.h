#pragma once

#include "Glyphs/Ph.h"

#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace tallisk {

// Stand-ins for shared views the competitors page needs before the design system has them: the
// quiet note of an empty panel, the hairline between rows, a panel title that ends in a toggle and
// the low-key button under a cut list. TODO: replace with the design system's EmptyNote, Hairline,
// PanelTitle toggle and quiet button once they land, and delete this file.
namespace PanelStandIns {

// The glyph beside the text, both in graphite; the text wraps.
QWidget* emptyNote(Ph glyph, const QString& text, QWidget* parent);
// A line 1 point high across the width, in the rule colour at 70 %.
QWidget* hairline(QWidget* parent);

// A low-key text button at `size` points.
QAbstractButton* quietButton(const QString& title, double size, QWidget* parent);

struct Toggle {
    QString title;
    std::function<void()> action;
};
// The panel's title and detail, with the toggle as a small link at the end of the line.
QWidget* title(const QString& title, const std::optional<QString>& detail,
               const std::optional<Toggle>& toggle, QWidget* parent);

} // namespace PanelStandIns

} // namespace tallisk
