/*
 * Strokes a dashed arc at an angle derived from the shared frame time. No angle is stored:
 * paintEvent asks angle() afresh and passes it to the static draw, which can also be called with
 * another painter and a chosen angle.
 */
#include "Seals/MeasuringRing.h"

#include "Motion/FrameTicker.h"
#include "Motion/Motion.h"

#include <QPainter>
#include <QPainterPath>

namespace tallisk {

namespace {

constexpr double kLineWidth = 1.6;
constexpr double kInset = 2;
constexpr double kShare = 0.82;

} // namespace

MeasuringRing::MeasuringRing(Tone tint, QWidget* parent)
    : QWidget(parent), m_tint(tint), m_ticker(new FrameTicker(*this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double MeasuringRing::angle() const
{
    if (Motion::reduceMotion()) return 0;
    // The fraction of a turn becomes degrees: a quarter turn gives 90.
    return Motion::turnAt(Motion::frameSeconds(), kTurnSeconds) * 360;
}

void MeasuringRing::draw(QPainter& painter, const QRectF& bounds, const QColor& tint, double angle)
{
    const QRectF circle = bounds.adjusted(kInset, kInset, -kInset, -kInset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin at the circle's centre, the rotation spins the arc in place instead of
    // swinging it around the corner.
    painter.translate(circle.center());
    painter.rotate(angle);
    const QRectF centred(-circle.width() / 2, -circle.height() / 2, circle.width(),
                         circle.height());
    QPainterPath arc;
    // Without this move the path would begin with a line from the origin to the arc. The sweep is
    // 0.82 × 360 = 295.2 degrees, leaving a gap of 64.8.
    arc.arcMoveTo(centred, 0);
    // Clockwise from straight right: Qt's angles run the other way.
    arc.arcTo(centred, 0, -kShare * 360);
    QPen pen(tint, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt measures dashes in line widths.
    pen.setDashPattern({1.8 / kLineWidth, 2.6 / kLineWidth});
    painter.strokePath(arc, pen);
    painter.restore();
}

void MeasuringRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, QRectF(rect()), resolve(m_tint, *this), angle());
}

} // namespace tallisk
