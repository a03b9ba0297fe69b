#include "Motion/Reveal.h"

#include "Motion/Motion.h"
#include "Theme/DrawnLift.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace tallisk {

// Draws the content faded and lifted while it enters. Only the part of the content that can be
// seen through its ancestors and that the window repaints is pictured: an entering panel may be
// thousands of points tall in a scroll view that shows a few hundred of them, and a control
// inside that repaints itself alone costs its own area.
class Reveal::Effect final : public QGraphicsEffect, public DrawnLift {
public:
    explicit Effect(QWidget& content) : QGraphicsEffect(&content), m_content(content) {}

    double opacity() const override { return m_progress; }
    double offset() const override { return Motion::kEntranceLift * (1 - m_progress); }
    void setProgress(double progress)
    {
        m_progress = progress;
        update();
    }

    QRectF boundingRectFor(const QRectF& rect) const override
    {
        return rect.adjusted(0, 0, 0, Motion::kEntranceLift);
    }

protected:
    void draw(QPainter* painter) override
    {
        const double shown = opacity();
        const double lift = offset();
        const QRect part = visiblePart(lift) & dirtyPart(*painter, lift);
        if (part.isEmpty()) return;
        // The content's first picture is its dearest (its texts laid out and its glyphs and
        // icons drawn for the first time): it is made while the content is still unseen, in the
        // frame that shows it, so that no frame of the fade carries that cost.
        if (shown <= 0 && m_pictured) return;
        m_pictured = true;
        // One picture serves every frame of the fade, drawn afresh each time.
        const qreal ratio = painter->device()->devicePixelRatio();
        const QSize size = (QSizeF(part.size()) * ratio).toSize();
        if (m_picture.size() != size || m_picture.devicePixelRatio() != ratio) {
            m_picture = QPixmap(size);
            m_picture.setDevicePixelRatio(ratio);
        }
        m_picture.fill(Qt::transparent);
        m_content.render(&m_picture, QPoint(), QRegion(part), QWidget::DrawChildren);
        if (shown <= 0) return;
        painter->save();
        painter->setOpacity(painter->opacity() * shown);
        painter->drawPixmap(QPointF(part.topLeft()) + QPointF(0, lift), m_picture);
        painter->restore();
    }

private:
    // The rectangle of the content, in its own coordinates, whose picture lands in the region the
    // window repaints; the whole content when the painter tells no region.
    QRect dirtyPart(const QPainter& painter, double lift) const
    {
        const QPaintEngine* engine = painter.paintEngine();
        const QRegion clip = engine != nullptr ? engine->systemClip() : QRegion();
        if (clip.isEmpty()) return m_content.rect();
        const QRectF device = QRectF(clip.boundingRect());
        const QRectF here = painter.deviceTransform().inverted().mapRect(device);
        return here.translated(0, -lift).toAlignedRect();
    }

    // The rectangle of the content, in its own coordinates, that lands inside every ancestor up
    // to its window once drawn `lift` points low.
    QRect visiblePart(double lift) const
    {
        // Where the entrance may draw, the lift below included, as far as the ancestors show it.
        QRect part = boundingRectFor(QRectF(m_content.rect())).toAlignedRect();
        QPoint origin;
        for (const QWidget* widget = &m_content;
             !widget->isWindow() && widget->parentWidget() != nullptr;
             widget = widget->parentWidget()) {
            origin += widget->pos();
            part &= widget->parentWidget()->rect().translated(-origin);
        }
        // Drawn lower by the lift: what shows at the bottom edge comes from higher up.
        return QRectF(part).translated(0, -lift).toAlignedRect() & m_content.rect();
    }

    QWidget& m_content;
    double m_progress = 0;
    bool m_pictured = false;
    QPixmap m_picture;
};

Reveal* Reveal::apply(QWidget& content, double delay)
{
    return new Reveal(content, delay);
}

Reveal* Reveal::of(const QWidget& content)
{
    for (QObject* child : content.children())
        if (auto* reveal = dynamic_cast<Reveal*>(child)) return reveal;
    return nullptr;
}

Reveal::Reveal(QWidget& content, double delay)
    : QObject(&content), m_content(content), m_delay(delay)
{
    // In place from the first frame when motion is reduced, and nothing is left to do.
    if (Motion::reduceMotion()) {
        m_progress = 1;
        return;
    }
    // A subtree that reveals at once shows its content before it has even been shown; the first
    // showing only marks it shown.
    if (Motion::revealsAtOnce(content)) {
        m_progress = 1;
    } else {
        m_effect = new Effect(content);
        content.setGraphicsEffect(m_effect);
    }
    content.installEventFilter(this);
}

double Reveal::offset() const
{
    return Motion::kEntranceLift * (1 - m_progress);
}

bool Reveal::drawing() const
{
    return m_effect != nullptr;
}

bool Reveal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_content && event->type() == QEvent::Show) enter();
    return false;
}

void Reveal::enter()
{
    // Content enters once: later showings need no watching.
    m_content.removeEventFilter(this);
    if (m_shown) return;
    m_shown = true;
    if (Motion::reduceMotion() || Motion::revealsAtOnce(m_content)) {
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
    if (m_effect == nullptr) return;
    if (progress < 1) {
        m_effect->setProgress(progress);
        return;
    }
    // In place: the content is painted directly again, as though it had never entered.
    if (m_content.graphicsEffect() == m_effect) m_content.setGraphicsEffect(nullptr);
    delete m_effect.data();
}

} // namespace tallisk
