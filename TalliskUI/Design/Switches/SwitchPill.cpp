/*
 * Paints a pill back to front, two shadow passes, then the surface, then the edge rule, so each
 * layer covers the inner part of the one before.
 */
#include "Switches/SwitchPill.h"

#include "Theme/Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace tallisk {

void paintSwitchPill(QPainter& painter, const QWidget& widget, const QRectF& pill,
                     double outerShadow, double innerShadow)
{
    const double radius = pill.height() / 2;
    // The outer pass grows by one point: a 26-high pill gets a 28-high shadow with radius 14.
    for (const auto& [grow, alpha] : {std::pair{1.0, outerShadow}, std::pair{0.0, innerShadow}}) {
        QPainterPath shadow;
        const QRectF under = pill.translated(0, 1).adjusted(-grow, -grow, grow, grow);
        shadow.addRoundedRect(under, radius + grow, radius + grow);
        painter.fillPath(shadow, QColor(0, 0, 0, static_cast<int>(alpha * 255)));
    }
    QPainterPath capsule;
    capsule.addRoundedRect(pill, radius, radius);
    painter.fillPath(capsule, resolve(Palette::surface, widget));
    QPainterPath edge;
    // Insetting by half the pen's width keeps the stroke inside the pill.
    edge.addRoundedRect(pill.adjusted(0.25, 0.25, -0.25, -0.25), radius - 0.25, radius - 0.25);
    QColor rule = resolve(Palette::rule, widget);
    rule.setAlphaF(0.8f);
    painter.strokePath(edge, QPen(rule, 0.5));
}

} // namespace tallisk
