/*
 * Turns an on/off state into a level that a single reused animation moves between 0 and 1. The
 * state flips at once while the level follows, and the callback runs after each new level is
 * stored.
 */
#include "Motion/EasedSwitch.h"

#include "Motion/Motion.h"

#include <QVariantAnimation>

namespace tallisk {

EasedSwitch::EasedSwitch(QObject& owner, int milliseconds, const QEasingCurve& curve,
                         std::function<void()> changed)
    : QObject(&owner), m_changed(std::move(changed)), m_ease(new QVariantAnimation(this))
{
    m_ease->setDuration(milliseconds);
    m_ease->setEasingCurve(curve);
    connect(m_ease, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_level = value.toDouble();
        m_changed();
    });
}

bool EasedSwitch::isMoving() const
{
    return m_ease->state() == QAbstractAnimation::Running;
}

bool EasedSwitch::set(bool on)
{
    if (on == m_on) return false;
    m_on = on;
    const double target = on ? 1.0 : 0.0;
    m_ease->stop();
    if (Motion::reduceMotion()) {
        m_level = target;
        m_changed();
        return true;
    }
    // Switched off at level 0.4, it eases from 0.4 to 0 over the full duration, not a shortened
    // one.
    m_ease->setStartValue(m_level);
    m_ease->setEndValue(target);
    m_ease->start();
    return true;
}

void EasedSwitch::jump(bool on)
{
    // The stop comes first so that no later tick overwrites the level set here.
    m_ease->stop();
    m_on = on;
    m_level = on ? 1.0 : 0.0;
    m_changed();
}

} // namespace tallisk
