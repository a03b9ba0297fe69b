#pragma once

class QPainter;
class QRectF;
class QWidget;

namespace tallisk {

// The capsule behind a row's small action button: ink washed at 5 % and its inside border going
// from the rule colour to ink at 45 % as `hover` goes from 0 to 1.
void paintCapsuleOutline(QPainter& painter, const QRectF& frame, double hover,
                         const QWidget& widget);

} // namespace tallisk
