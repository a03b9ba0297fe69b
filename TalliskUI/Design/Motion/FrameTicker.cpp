/*
 * Keeps a looping animation running only while its widget needs frames. The run flag, the reduce
 * motion setting and the widget's visibility are weighed together in one place, which is called on
 * construction, on a change of the flag and on show and hide events.
 */
#include "Motion/FrameTicker.h"

#include "Motion/Motion.h"

#include <QEvent>
#include <QVariantAnimation>
#include <QWidget>

namespace tallisk {

FrameTicker::FrameTicker(QWidget& widget)
    : QObject(&widget), m_widget(widget), m_frames(new QVariantAnimation(this))
{
    // The animation's own value is unused: it only asks for a frame at every tick.
    m_frames->setStartValue(0.0);
    m_frames->setEndValue(1.0);
    m_frames->setDuration(1000);
    m_frames->setLoopCount(-1);
    connect(m_frames, &QVariantAnimation::valueChanged, this, [this] { m_widget.update(); });
    widget.installEventFilter(this);
    refresh();
}

void FrameTicker::setRunning(bool running)
{
    m_running = running;
    refresh();
    // Draws the widget once more even when no ticks follow, so it shows its state after stopping.
    m_widget.update();
}

bool FrameTicker::ticking() const
{
    return m_frames->state() == QAbstractAnimation::Running;
}

bool FrameTicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_widget && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        refresh();
    return false;
}

void FrameTicker::refresh()
{
    // Reduce motion is read only here, so a change to it takes effect at the next refresh.
    const bool tick = m_running && !Motion::reduceMotion() && m_widget.isVisible();
    if (tick && !ticking()) m_frames->start();
    if (!tick && ticking()) m_frames->stop();
}

} // namespace tallisk
