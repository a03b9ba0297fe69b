#include "Motion/HoverWash.h"

#include "Motion/Motion.h"
#include "Theme/Palette.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

namespace tallisk {

HoverWash* HoverWash::apply(QWidget& content, double cornerRadius)
{
    return new HoverWash(content, cornerRadius);
}

HoverWash::HoverWash(QWidget& content, double cornerRadius)
    : QObject(&content), m_content(content), m_cornerRadius(cornerRadius)
{
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(Motion::kHoverWashMilliseconds);
    m_fade->setEasingCurve(Motion::easing());
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity = value.toDouble();
        m_content.update();
    });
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
        if (m_opacity > 0) {
            QPainter painter(&m_content);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setOpacity(m_opacity);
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
    if (hovering == m_hovering) return;
    m_hovering = hovering;
    if (hovering) {
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
    m_fade->stop();
    const double target = hovering ? 1.0 : 0.0;
    if (Motion::reduceMotion()) {
        m_opacity = target;
        m_content.update();
        return;
    }
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(target);
    m_fade->start();
}

} // namespace tallisk
