#include "Working/Spinner.h"

#include "Motion/FrameTicker.h"
#include "Motion/Motion.h"
#include "Strings/Work.h"
#include "Theme/QtText.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallisk {

Spinner::Spinner(double size, QWidget* parent)
    : QWidget(parent), m_size(size), m_ticker(new FrameTicker(*this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(toQString(Strings::Work::working()));
}

double Spinner::lineWidth() const
{
    return std::max(m_size / 7, 1.4);
}

double Spinner::angle() const
{
    if (Motion::reduceMotion()) return 0;
    return Motion::turnAt(Motion::frameSeconds(), kTurnSeconds) * 360;
}

QSize Spinner::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(angle());
    // The circle is inset by half the line so that the stroke stays inside the frame.
    const double line = lineWidth();
    const double radius = std::max(m_size / 2 - line / 2, 0.0);
    const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    // From 12 % to 80 % of the outline, clockwise from straight right; Qt's angles run the other
    // way.
    arc.arcMoveTo(circle, -kArcStart * 360);
    arc.arcTo(circle, -kArcStart * 360, -(kArcEnd - kArcStart) * 360);
    QPen pen(palette().color(foregroundRole()), line, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(arc, pen);
}

} // namespace tallisk
