#include "RecentChangesPanel/SettleIn.h"

#include "Motion/Motion.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace tallisk {

void settleIn(QWidget& content, int milliseconds)
{
    if (Motion::reduceMotion() || Motion::revealsAtOnce(content)) return;
    auto* effect = new QGraphicsOpacityEffect(&content);
    content.setGraphicsEffect(effect);
    const QPointer<QWidget> guard(&content);
    // Another settling replacing the effect stops this one with it, before its end drops the
    // newer effect.
    auto* animation = Motion::animate(content, {effect}, 0, milliseconds,
                                      [effect](double progress) { effect->setOpacity(progress); });
    QObject::connect(animation, &QAbstractAnimation::finished, &content, [guard] {
        // A finished fade leaves no effect behind: an effect renders the content off screen.
        if (guard) guard->setGraphicsEffect(nullptr);
    });
}

} // namespace tallisk
