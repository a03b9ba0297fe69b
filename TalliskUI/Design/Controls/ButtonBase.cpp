/*
 * Turns enter, leave and enabled-change events into one hover flag. setHovering passes each change
 * of it to an EasedSwitch or, for an instant hover, straight to a repaint, and hoverLevel reads
 * from whichever is in use.
 */
#include "Controls/ButtonBase.h"

#include "Motion/EasedSwitch.h"
#include "Motion/Motion.h"
#include "Working/PointingHand.h"

#include <QEnterEvent>
#include <QEvent>

namespace tallisk {

ButtonBase::ButtonBase(QWidget* parent, Hover hover) : QAbstractButton(parent)
{
    if (hover == Hover::eased)
        m_eased = new EasedSwitch(*this, Motion::kFeedbackMilliseconds, Motion::easeOut(),
                                  [this] { update(); });
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Not through `points`: a subclass is not built yet, and calls `refreshPointing` when it is.
    PointingHand::apply(*this, isEnabled());
}

bool ButtonBase::hovering() const
{
    return m_hovering;
}

double ButtonBase::hoverLevel() const
{
    if (m_eased != nullptr) return m_eased->level();
    return m_hovering ? 1 : 0;
}

void ButtonBase::refreshPointing()
{
    PointingHand::apply(*this, points());
    // This only ends a hover. A button that becomes hoverable under a resting pointer waits for
    // the next enterEvent.
    if (!hoverable()) setHovering(false);
}

void ButtonBase::enterEvent(QEnterEvent* event)
{
    setHovering(hoverable());
    QAbstractButton::enterEvent(event);
}

void ButtonBase::leaveEvent(QEvent* event)
{
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void ButtonBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) refreshPointing();
    QAbstractButton::changeEvent(event);
}

void ButtonBase::setHovering(bool hovering)
{
    // Keeps repeated calls, such as refreshPointing on a button that is not hovered, from reaching
    // the switch or repainting.
    if (hovering == m_hovering) return;
    m_hovering = hovering;
    if (m_eased != nullptr) {
        m_eased->set(hovering);
    } else {
        update();
    }
}

} // namespace tallisk
