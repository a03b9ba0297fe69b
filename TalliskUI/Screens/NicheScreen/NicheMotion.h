#pragma once

#include <QEasingCurve>

#include <functional>

class QWidget;

namespace tallisk::NicheMotion {

// One animation of the niche page: how long it lasts and its curve.
struct Animation {
    int milliseconds = 0;
    QEasingCurve curve;
};

// A critically damped spring of response 0.35 s: controls, ring, labels, rows.
Animation spring();
// The same spring at 0.3 s: the map's dots as they arrive.
Animation pop();
// An ease-out over 0.15 s: everything, when the desktop asks for reduced motion.
Animation fade();

// `moving` (spring or pop) unless reduce motion is on, then the fade.
Animation choose(const Animation& moving, bool reduceMotion);

// Fades a widget that has just come in from clear to full, with the spring or, under reduce
// motion, the fade; `alongside` is told the same progress, 0 to 1, for a move that goes with it.
void enter(QWidget& widget, const std::function<void(double progress)>& alongside = {});

} // namespace tallisk::NicheMotion
