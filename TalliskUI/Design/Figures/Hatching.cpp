/*
 * Fills a rectangle with slanted lines by building them as one path and clipping that path to a
 * rounded shape.
 */
#include "Figures/Hatching.h"

#include "Theme/Palette.h"

#include <QPainter>

namespace tallisk {

QPainterPath hatchPath(const QRectF& rect, double spacing)
{
    QPainterPath path;
    // For a rectangle at 0, 20 wide and 10 high, spacing 5 gives starts at -10, -5, 0, 5, 10 and
    // 15. Spacing must be above 0, or x never reaches the right edge.
    for (double x = rect.left() - rect.height(); x < rect.right(); x += spacing) {
        path.moveTo(x, rect.bottom());
        path.lineTo(x + rect.height(), rect.top());
    }
    return path;
}

HatchBlock::HatchBlock(QWidget* parent) : QWidget(parent) {}

void HatchBlock::draw(QPainter& painter, const QRectF& bounds, const QColor& hatch)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
    painter.setClipPath(shape);
    QPen lines(hatch, kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    lines.setMiterLimit(10);
    painter.strokePath(hatchPath(bounds, kSpacing), lines);
    // The outline straddles the shape's edge; with the clip still on, its outer half would be cut
    // away.
    painter.setClipping(false);
    QColor edge = hatch;
    edge.setAlphaF(0.6f);
    painter.strokePath(shape, QPen(edge, 0.5));
    painter.restore();
}

void HatchBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, QRectF(rect()), resolve(Palette::hatch, *this));
}

} // namespace tallisk
