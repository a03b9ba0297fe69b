#pragma once

#include "Theme/Palette.h"

#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace tallisk::ChartText {

// Draws `text` on one line so that the point of its box that `alignment` names sits on `anchor`:
// Qt::AlignRight | Qt::AlignVCenter puts the middle of its right edge there. Plain text only.
void draw(QPainter& painter, const QString& text, const QFont& font, const QPointF& anchor,
          Qt::Alignment alignment);

// The width of `text` set on one line in `font`, in points.
double width(const QString& text, const QFont& font);

} // namespace tallisk::ChartText
