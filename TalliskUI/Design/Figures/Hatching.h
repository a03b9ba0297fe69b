#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QWidget>

namespace tallisk {

// The hatch lines of an area with no data: segments rising at 45° from the bottom edge to the top
// edge, `spacing` apart, the first starting one height left of the rectangle so that together
// they cover it. The path is not clipped: whoever draws it clips it.
QPainterPath hatchPath(const QRectF& rect, double spacing);

// A block of hatching in the hatch colour, lines 1.4 wide and 5 apart, in a rounded rectangle of
// radius 3 outlined by a half-point line at 60 %. It fills whatever frame it is given.
class HatchBlock final : public QWidget {
public:
    static constexpr double kSpacing = 5;
    static constexpr double kLineWidth = 1.4;
    static constexpr double kCornerRadius = 3;

    explicit HatchBlock(QWidget* parent = nullptr);

    static void draw(QPainter& painter, const QRectF& bounds, const QColor& hatch);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tallisk
