/*
 * Paints a dial whose ring and ticks are kept in a pixmap, with a needle and pivot drawn fresh
 * over it on each paint. paintEvent fits a square into the widget, rebuilds the pixmap through
 * drawFace when its key changes, then fills the two paths. Sizes are worked out on a grid of 32
 * units to the side, and the side also picks the mark's cut, so ring, needle and pivot have to be
 * given the same square to line up.
 */
#include "OnboardingWindow/RankDial.h"

#include "Theme/Palette.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace tallisk {

namespace {

constexpr double kDialGrid = 32;
constexpr double kDialCentre = 16;

struct DialTick {
    double length; // share of the ring's inner radius
    double opacity;
    double width;
};

DialTick dialTick(int i)
{
    // The ends and the middle of the scale get the longest, strongest ticks. The other even ticks
    // differ from the odd ones only in length.
    if (i == 0 || i == 10 || i == 20) return {0.2, 0.7, 1.2};
    if (i % 2 == 0) return {0.13, 0.45, 0.8};
    return {0.08, 0.45, 0.8};
}

} // namespace

RankDial::RankDial(double fraction, QWidget* parent) : QWidget(parent), m_fraction(fraction)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RankDial::setFraction(double fraction)
{
    if (fraction == m_fraction) return;
    m_fraction = fraction;
    update();
}

QRectF RankDial::face(const QRectF& bounds)
{
    return fittedSquare(bounds);
}

MarkCut RankDial::cutFor(double side)
{
    return markCutFor(side);
}

MarkCut RankDial::cut() const
{
    return cutFor(face(QRectF(rect())).width());
}

double RankDial::ringRadius(double side)
{
    const double u = side / kDialGrid;
    // A side of 64 makes a unit 2 pixels, so the radius is 24 for the small cut and 22 for the
    // others.
    return (cutFor(side) == MarkCut::small ? 12 : 11) * u;
}

double RankDial::ringWidth(double side)
{
    const double u = side / kDialGrid;
    return (cutFor(side) == MarkCut::small ? 4 : 2.75) * u;
}

QPainterPath RankDial::needle(const QRectF& rect, double fraction, MarkCut cut)
{
    const double u = std::min(rect.width(), rect.height()) / kDialGrid;
    const QPointF centre(rect.left() + kDialCentre * u, rect.top() + kDialCentre * u);
    // Half the scale gives 157.5°. The fraction is not clamped, so a value above 1 turns the
    // needle past the ring's end.
    const double theta = fraction * kSweepDegrees * std::numbers::pi / 180;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : MarkGeometry::of(cut).needle) {
        const double x = (point.x() - kDialCentre) * u;
        const double y = (point.y() - kDialCentre) * u;
        // With y growing downwards on screen, this rotation turns clockwise for a positive angle,
        // the same way as the ring and the ticks.
        const QPointF turned(centre.x() + x * c - y * s, centre.y() + x * s + y * c);
        if (first) {
            path.moveTo(turned);
            first = false;
        } else {
            path.lineTo(turned);
        }
    }
    path.closeSubpath();
    return path;
}

QPainterPath RankDial::pivot(const QRectF& rect, MarkCut cut)
{
    const double u = std::min(rect.width(), rect.height()) / kDialGrid;
    const QPointF centre(rect.left() + kDialCentre * u, rect.top() + kDialCentre * u);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    // Both figures are diameters in grid units, hence the halving.
    const double outer = (cut == MarkCut::small ? 8 : 44.0 / 9.0) * u / 2;
    path.addEllipse(centre, outer, outer);
    if (cut != MarkCut::small) {
        const double hole = 11.0 / 6.0 * u / 2;
        path.addEllipse(centre, hole, hole);
    }
    return path;
}

void RankDial::drawFace(QPainter& painter, const QRectF& square) const
{
    const double side = square.width();
    const QPointF centre = square.center();
    const double radius = ringRadius(side);
    const double width = ringWidth(side);
    QPainterPath ring;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Without this move, arcTo would join the path's origin to the start of the arc with a
    // straight line.
    ring.arcMoveTo(circle, 0);
    // Qt counts angles anticlockwise on screen: a negative sweep turns clockwise.
    ring.arcTo(circle, 0, -kSweepDegrees);
    QPen pen(resolve(Palette::ink, *this), width);
    pen.setCapStyle(Qt::FlatCap);
    painter.strokePath(ring, pen);

    const QColor graphite = resolve(Palette::graphite, *this);
    const double inner = radius - width / 2;
    for (int i = 0; i < kTicks; ++i) {
        const DialTick tick = dialTick(i);
        // 21 ticks leave 20 gaps, so neighbours stand 15.75° apart and the last one falls on the
        // ring's end at 315°.
        const double angle = i * kSweepDegrees / (kTicks - 1) * std::numbers::pi / 180;
        const double outerEnd = inner - 1.5;
        const double innerEnd = outerEnd - tick.length * inner;
        const QPointF direction(std::cos(angle), std::sin(angle));
        QColor colour = graphite;
        colour.setAlphaF(static_cast<float>(tick.opacity));
        QPen line(colour, tick.width);
        line.setCapStyle(Qt::FlatCap);
        painter.setPen(line);
        painter.drawLine(centre + direction * innerEnd, centre + direction * outerEnd);
    }
}

void RankDial::paintEvent(QPaintEvent*)
{
    const QRectF square = face(QRectF(rect()));
    if (square.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal ratio = devicePixelRatioF();
    // The fraction is left out of the key, so turning the needle reuses the pixmap.
    const QString key = QStringLiteral("%1/%2/%3")
                            .arg(square.width())
                            .arg(ratio)
                            .arg(resolve(Palette::ink, *this).name());
    if (key != m_faceKey) {
        // The pixmap is sized in device pixels, 200 for a side of 100 at ratio 2. Setting its
        // ratio lets drawFace keep working in widget units.
        m_face = QPixmap((square.size() * ratio).toSize());
        m_face.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined until filled.
        m_face.fill(Qt::transparent);
        QPainter canvas(&m_face);
        canvas.setRenderHint(QPainter::Antialiasing);
        drawFace(canvas, QRectF(QPointF(0, 0), square.size()));
        m_faceKey = key;
    }
    painter.drawPixmap(square.topLeft(), m_face);

    const MarkCut drawn = cutFor(square.width());
    painter.setPen(Qt::NoPen);
    painter.fillPath(needle(square, m_fraction, drawn), resolve(Palette::signal, *this));
    painter.fillPath(pivot(square, drawn), resolve(Palette::ink, *this));
}

} // namespace tallisk
