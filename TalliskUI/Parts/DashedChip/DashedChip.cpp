/*
 * Measures and paints a small text chip by hand. sizeHint and paintEvent use the same font at
 * m_size, so the text fits with 8 to spare on each side, and the fixed size policy stops layouts
 * from stretching it.
 */
#include "DashedChip/DashedChip.h"

#include "Theme/Palette.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace tallisk {

DashedChip::DashedChip(const QString& text, double size, QWidget* parent)
    : QWidget(parent), m_text(text), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize DashedChip::sizeHint() const
{
    const QFontMetricsF metrics(Typeface::system(m_size));
    return {int(std::ceil(metrics.horizontalAdvance(m_text) + 16)),
            int(std::ceil(metrics.height() + 4))};
}

void DashedChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The pen is 1 wide and centred on the path, so half a point inwards keeps the whole outline
    // inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.fillPath(shape, resolve(Palette::surface, *this));
    QPen dashes(resolve(Palette::graphite, *this), 1);
    dashes.setDashPattern({3, 2});
    painter.setPen(dashes);
    painter.drawPath(shape);
    painter.setFont(Typeface::system(m_size));
    painter.setPen(resolve(Palette::ink, *this));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace tallisk
