/*
 * Fills a capsule with a faint ink wash and strokes its border, both driven by one `hover` value,
 * with the colours resolved for the given widget.
 */
#include "Rows/CapsuleOutline.h"

#include "Theme/Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace tallisk {

void paintCapsuleOutline(QPainter& painter, const QRectF& frame, double hover,
                         const QWidget& widget)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = frame.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(frame, radius, radius);
    const QColor ink = resolve(Palette::ink, widget);
    QColor wash = ink;
    wash.setAlphaF(float(0.05 * hover));
    painter.fillPath(capsule, wash);
    // The border lies inside the edge.
    QColor hovered = ink;
    hovered.setAlphaF(0.45f);
    const QColor rule = resolve(Palette::rule, widget);
    // Linear from a to b: at a hover of 0.5 the border's alpha is 1 + (0.45 - 1) * 0.5 = 0.725.
    const auto mix = [hover](double a, double b) { return a + (b - a) * hover; };
    QColor border;
    border.setRgbF(float(mix(rule.redF(), hovered.redF())),
                   float(mix(rule.greenF(), hovered.greenF())),
                   float(mix(rule.blueF(), hovered.blueF())), float(mix(1, hovered.alphaF())));
    QPainterPath edge;
    // A stroke is centred on its path, so a 1-point pen needs the path half a point inside the
    // frame; the radius shrinks equally to keep the ends round.
    edge.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    QPen pen(border, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(edge, pen);
}

} // namespace tallisk
