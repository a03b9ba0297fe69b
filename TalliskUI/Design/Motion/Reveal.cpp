#include "Motion/Reveal.h"

#include "Motion/Motion.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace tallisk {

Reveal* Reveal::apply(QWidget& content, double delay)
{
    auto* reveal = new Reveal(content, delay);
    content.setGraphicsEffect(reveal);
    return reveal;
}

Reveal::Reveal(QWidget& content, double delay)
    : QGraphicsEffect(&content), m_content(content), m_delay(delay)
{
    // Visible from the first frame when motion is reduced or the subtree reveals at once, before
    // the content has even been shown.
    if (Motion::reduceMotion() || Motion::revealsAtOnce(content)) setProgress(1);
    content.installEventFilter(this);
}

double Reveal::offset() const
{
    return Motion::kEntranceLift * (1 - m_progress);
}

QRectF Reveal::boundingRectFor(const QRectF& rect) const
{
    return rect.adjusted(0, 0, 0, Motion::kEntranceLift);
}

void Reveal::draw(QPainter* painter)
{
    if (m_progress <= 0) return;
    // From the pixmap even when in place: drawSource lands in the wrong place when a parent is
    // rendered into an image at an offset.
    QPoint origin;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin);
    painter->save();
    painter->setOpacity(painter->opacity() * m_progress);
    painter->drawPixmap(QPointF(origin) + QPointF(0, offset()), pixmap);
    painter->restore();
}

bool Reveal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_content && event->type() == QEvent::Show) enter();
    return false;
}

void Reveal::enter()
{
    if (m_shown || Motion::reduceMotion()) return;
    m_shown = true;
    if (Motion::revealsAtOnce(m_content)) {
        setProgress(1);
        return;
    }
    Motion::animate(*this, m_delay, Motion::kEntranceMilliseconds,
                    [this](double progress) { setProgress(progress); });
}

void Reveal::setProgress(double progress)
{
    if (progress == m_progress) return;
    m_progress = progress;
    update();
}

} // namespace tallisk
