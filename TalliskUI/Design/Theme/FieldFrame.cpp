/*
 * Paints a rounded, filled and outlined background, looking its colours up on each paint.
 */
#include "Theme/FieldFrame.h"

#include <QPainter>
#include <QPainterPath>

namespace tallisk {

FieldFrame::FieldFrame(Tone fill, double radius, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_radius(radius)
{
}

void FieldFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-point inset keeps the one-point outline inside the widget, where it is not clipped.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    painter.fillPath(shape, resolve(m_fill, *this));
    painter.strokePath(shape, QPen(resolve(Palette::rule, *this), 1));
}

} // namespace tallisk
