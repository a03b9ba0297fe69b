/*
 * Draws the product mark with QPainter from one of three sets of measures on a 32-unit grid. The
 * target rectangle is first cut down to a centred square, whose side gives both the scale and,
 * when the caller names no cut, the level of detail. Ring, needle and pivot are then painted in
 * that order, each covering the joins beneath it. The widget keeps only its cut and tones and
 * hands the rest to the free drawing function at each paint.
 */
#include "Mark/MarkView.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallisk {

namespace {

constexpr double kGrid = 32;
constexpr double kCentre = 16;
constexpr double kSweepDegrees = 315;

// Half the height of the needle at its root is one leg of a right triangle whose hypotenuse is the
// pivot radius; the other leg is how far right the edge meets the circle. For a pivot of 4 and a
// half thickness of 2 that is sqrt(12) = 3.46, and 92 % of it puts the root at x = 19.19. A needle
// thicker than the pivot gives 0, not the root of a negative number.
double needleRoot(double pivotRadius, double halfThickness)
{
    return kCentre + 0.92 * std::sqrt(std::max(
                                pivotRadius * pivotRadius - halfThickness * halfThickness, 0.0));
}

} // namespace

QRectF fittedSquare(const QRectF& bounds)
{
    const double side = std::min(bounds.width(), bounds.height());
    return {bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side};
}

MarkGeometry MarkGeometry::of(MarkCut cut)
{
    MarkGeometry geometry;
    if (cut == MarkCut::small) {
        geometry.ringRadius = 12;
        geometry.ringWidth = 4;
        geometry.pivotRadius = 4;
        geometry.halfThickness = 2;
        geometry.rootX = needleRoot(4, 2);
        const double a = geometry.rootX;
        // The bar's end is flush with the ring's outer edge: 16 + 12 + 4 / 2.
        geometry.needle = {{a, 14}, {30, 14}, {30, 18}, {a, 18}};
        return geometry;
    }
    geometry.ringRadius = 11;
    geometry.ringWidth = 2.75;
    geometry.pivotRadius = 22.0 / 9.0;
    geometry.holeRadius = 0.375 * geometry.pivotRadius;
    geometry.halfThickness = cut == MarkCut::medium ? 1.75 : 1.6;
    geometry.rootX = needleRoot(geometry.pivotRadius, geometry.halfThickness);
    const double a = geometry.rootX;
    const double t = geometry.halfThickness;
    // The tip touches the ring's inner edge: 16 + 11 - 2.75 / 2.
    geometry.needle = {{a, kCentre - t}, {25.625, kCentre}, {a, kCentre + t}};
    return geometry;
}

MarkCut markCutFor(double side)
{
    if (side <= 32) return MarkCut::small;
    if (side < 100) return MarkCut::medium;
    return MarkCut::display;
}

void drawMark(QPainter& painter, const QRectF& bounds, std::optional<MarkCut> cut,
              const QColor& ink, const QColor& signal)
{
    const QRectF square = fittedSquare(bounds);
    const double k = square.width() / kGrid;
    const MarkGeometry geometry = MarkGeometry::of(cut.value_or(markCutFor(square.width())));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    const QPointF centre(kCentre * k, kCentre * k);

    const double radius = geometry.ringRadius * k;
    QPainterPath ring;
    // Without this move the arc would be joined to the path's origin by a straight line.
    ring.arcMoveTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0);
    // Qt counts angles anticlockwise on screen: a negative sweep turns clockwise.
    ring.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0,
               -kSweepDegrees);
    QPen pen(ink, geometry.ringWidth * k, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(ring, pen);

    QPainterPath needle;
    needle.setFillRule(Qt::WindingFill);
    needle.moveTo(geometry.needle.front() * k);
    for (std::size_t i = 1; i < geometry.needle.size(); ++i)
        needle.lineTo(geometry.needle[i] * k);
    needle.closeSubpath();
    painter.fillPath(needle, signal);

    QPainterPath pivot;
    // Under the odd-even rule the inner ellipse cuts a hole; the winding rule would fill it.
    pivot.setFillRule(Qt::OddEvenFill);
    pivot.addEllipse(centre, geometry.pivotRadius * k, geometry.pivotRadius * k);
    if (geometry.holeRadius)
        pivot.addEllipse(centre, *geometry.holeRadius * k, *geometry.holeRadius * k);
    // Painted last to hide the needle's root. The hole stays clear of the needle, which starts
    // about 1.57 units from the centre in the medium cut, beyond the hole's 0.92.
    painter.fillPath(pivot, ink);
    painter.restore();
}

MarkView::MarkView(std::optional<MarkCut> cut, Tone ink, Tone signal, QWidget* parent)
    : QWidget(parent), m_cut(cut), m_ink(ink), m_signal(signal)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

MarkCut MarkView::drawnCut() const
{
    // The shorter side is also the side of the square that drawMark fits, so this answer matches
    // what is painted.
    return m_cut.value_or(markCutFor(std::min(width(), height())));
}

void MarkView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawMark(painter, QRectF(rect()), m_cut, resolve(m_ink, *this), resolve(m_signal, *this));
}

} // namespace tallisk
