#pragma once

class QPainter;
class QRectF;
class QWidget;

namespace tallisk {

// The raised pill that marks a segmented switch's choice: a soft shadow a point below it (its
// outer and inner passes at the given opacities stand in for a 2-point blur), the surface colour
// and a fine rule around it, in `widget`'s appearance.
void paintSwitchPill(QPainter& painter, const QWidget& widget, const QRectF& pill,
                     double outerShadow, double innerShadow);

} // namespace tallisk
