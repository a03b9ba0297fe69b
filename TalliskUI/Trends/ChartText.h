#pragma once

#include "Theme/Palette.h"

#include <QFont>
#include <QPointF>
#include <QString>

#include <string_view>

class QPainter;

namespace tallisk::ChartText {

// Draws `text` on one line so that the point of its box that `alignment` names sits on `anchor`:
// Qt::AlignRight | Qt::AlignVCenter puts the middle of its right edge there. Plain text only.
void draw(QPainter& painter, const QString& text, const QFont& font, const QPointF& anchor,
          Qt::Alignment alignment);

// The width of `text` set on one line in `font`, in points.
double width(const QString& text, const QFont& font);

// Upper case by the rules of the interface's language.
QString upper(std::string_view text);

// The small engraved face of chart captions and notes, letters spread by `tracking` points.
QFont engravedCaption(double size, double tracking);

} // namespace tallisk::ChartText
