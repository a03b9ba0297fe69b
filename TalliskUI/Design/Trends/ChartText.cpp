/*
 * Sets one-line chart text at an anchor point and measures it, using the same font metrics for
 * both so that measured widths match what is drawn.
 */
#include "Trends/ChartText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tallisk::ChartText {

void draw(QPainter& painter, const QString& text, const QFont& font, const QPointF& anchor,
          Qt::Alignment alignment)
{
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.height();
    double left = anchor.x();
    if (alignment & Qt::AlignRight)
        left -= w;
    else if (alignment & Qt::AlignHCenter)
        left -= w / 2;
    double top = anchor.y();
    if (alignment & Qt::AlignBottom)
        top -= h;
    else if (alignment & Qt::AlignVCenter)
        top -= h / 2;
    painter.setFont(font);
    // The rectangle is one point wider than the measured advance to keep rounding from clipping
    // the last glyph; left alignment keeps that slack from shifting the text.
    painter.drawText(QRectF(left, top, w + 1, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     text);
}

double width(const QString& text, const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace tallisk::ChartText
