#include "NicheScreen/NicheMotion.h"

#include "Motion/Motion.h"

#include <QAbstractAnimation>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QWidget>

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

void enter(QWidget& widget, const std::function<void(double progress)>& alongside)
{
    auto* effect = new QGraphicsOpacityEffect(&widget);
    effect->setOpacity(0);
    widget.setGraphicsEffect(effect);
    const auto motion = choose(spring(), Motion::reduceMotion());
    // Another entrance replacing the effect stops this one with it, before its end drops the
    // newer effect.
    auto* animation = Motion::animate(
        widget, {effect}, 0, motion.milliseconds,
        [effect, alongside](double progress) {
            effect->setOpacity(progress);
            if (alongside) alongside(progress);
        },
        motion.curve);
    // Dropped at the end (a spring's curve need not land on exactly 1): the effect would
    // otherwise draw the widget through a pixmap for good.
    QObject::connect(animation, &QAbstractAnimation::finished, &widget, [&widget, alongside] {
        widget.setGraphicsEffect(nullptr);
        if (alongside) alongside(1);
    });
}

} // namespace tallisk::NicheMotion
