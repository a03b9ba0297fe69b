#include "NicheScreen/NicheMotion.h"

#include "Motion/Motion.h"

namespace tallisk::NicheMotion {

namespace {

constexpr Motion::Spring kPop{0.3};

// QEasingCurve takes a plain function: the pop spring's position over its settle time.
qreal popCurve(qreal progress)
{
    if (progress >= 1) return 1;
    return kPop.value(progress * kPop.settleSeconds());
}

} // namespace

Animation spring()
{
    return {Motion::springMilliseconds(), Motion::springCurve()};
}

Animation pop()
{
    QEasingCurve curve;
    curve.setCustomType(&popCurve);
    return {int(kPop.settleSeconds() * 1000 + 0.5), curve};
}

Animation fade()
{
    return {150, Motion::easeOut()};
}

Animation choose(const Animation& moving, bool reduceMotion)
{
    return reduceMotion ? fade() : moving;
}

} // namespace tallisk::NicheMotion
