#pragma once

#include <QEasingCurve>
#include <QPointF>

namespace tallisk::OnboardingMotion {

// The first-run window's page change, which the step scale follows: slow at both ends, through
// (0.77, 0) and (0.175, 1), over half a second. Reduce motion replaces both at once.
inline QEasingCurve pageCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.77, 0.0), QPointF(0.175, 1.0), QPointF(1.0, 1.0));
    return curve;
}

inline constexpr int kPageMilliseconds = 500;
// How far a new page comes from beside its place, in points.
inline constexpr double kPageSlide = 40;
// The footer's note fades in and out over this, whatever the reduce-motion setting.
inline constexpr int kNoteMilliseconds = 200;

} // namespace tallisk::OnboardingMotion
