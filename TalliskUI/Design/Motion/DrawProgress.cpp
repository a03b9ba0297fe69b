/*
 * Plays a caller's drawing function from 0 to 1 whenever the widget is shown. The show event
 * starts an animation that stores the progress and asks for a repaint, and the paint event passes
 * the current value on.
 */
#include "Motion/DrawProgress.h"

#include "Motion/Motion.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace tallisk {

DrawProgress::DrawProgress(double duration, double delay, Draw draw, QWidget* parent)
    : QWidget(parent), m_duration(duration), m_delay(delay), m_draw(std::move(draw))
{
}

double DrawProgress::progress() const
{
    // Checked at every read, so either condition completes the drawing even while an animation is
    // running.
    return Motion::reduceMotion() || Motion::revealsAtOnce(*this) ? 1.0 : m_progress;
}

void DrawProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_draw(painter, QRectF(rect()), progress());
}

void DrawProgress::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (Motion::reduceMotion() || Motion::revealsAtOnce(*this)) return;
    // A widget hidden and shown again mid-run would otherwise have two animations writing the same
    // progress.
    if (m_animation != nullptr) m_animation->stop();
    m_progress = 0;
    m_animation = Motion::animate(*this, m_delay, static_cast<int>(std::lround(m_duration * 1000)),
                                  [this](double progress) {
                                      m_progress = progress;
                                      update();
                                  });
    update();
}

} // namespace tallisk
