#pragma once

#include <QAbstractAnimation>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tallisk {

// Content that draws itself in, from nothing to complete: each time it comes on screen its
// progress restarts at 0 and, after `delay` seconds, runs to 1 over `duration` seconds on the
// shared curve. The drawing function decides what the progress drives (a stroke's end, a bar's
// length). With reduce motion, or under a page that shows its entrances at once, it draws
// complete from the first frame.
class DrawProgress final : public QWidget {
public:
    using Draw = std::function<void(QPainter& painter, const QRectF& bounds, double progress)>;

    DrawProgress(double duration, double delay, Draw draw, QWidget* parent = nullptr);

    double progress() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double m_duration;
    double m_delay;
    Draw m_draw;
    double m_progress = 0;
    // Deleted when it stops; the pointer then reads null.
    QPointer<QAbstractAnimation> m_animation;
};

} // namespace tallisk
