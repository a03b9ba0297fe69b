/*
 * Paints a fading wash and changes the cursor for a widget it watches through an event filter.
 * Enter and leave events turn an eased switch, whose level sets the opacity of the wash and whose
 * steps repaint the widget. The content owns this object, which in turn owns the switch.
 */
#include "Motion/HoverWash.h"

#include "Motion/Motion.h"
#include "Theme/Palette.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

namespace tallisk {

HoverWash* HoverWash::apply(QWidget& content, double cornerRadius)
{
    return new HoverWash(content, cornerRadius);
}

HoverWash::HoverWash(QWidget& content, double cornerRadius)
    : QObject(&content), m_content(content), m_cornerRadius(cornerRadius),
      m_fade(new EasedSwitch(*this, Motion::kHoverWashMilliseconds, Motion::easing(),
                             [this] { m_content.update(); }))
{
    content.setAttribute(Qt::WA_Hover);
    content.installEventFilter(this);
}

bool HoverWash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_content) return false;
    switch (event->type()) {
    case QEvent::Enter:
        setHovering(true);
        break;
    case QEvent::Leave:
        setHovering(false);
        break;
    case QEvent::Paint:
        // The filter runs before the widget's own paint handler, and returning false afterwards
        // lets that handler draw on top of the wash.
        if (m_fade->level() > 0) {
            QPainter painter(&m_content);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setOpacity(m_fade->level());
            painter.setBrush(resolve(Palette::signalWash, m_content));
            painter.drawRoundedRect(QRectF(m_content.rect()), m_cornerRadius, m_cornerRadius);
        }
        break;
    default:
        break;
    }
    return false;
}

void HoverWash::setHovering(bool hovering)
{
    // The early return keeps cursor pushes and pops paired: a second enter without a leave between
    // them pushes nothing.
    if (!m_fade->set(hovering)) return;
    if (hovering) {
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace tallisk
