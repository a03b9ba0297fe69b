#pragma once

#include "Theme/DrawnLift.h"

#include <QGraphicsEffect>

namespace tallisk {

// The entrance of content that first comes on screen: after `delay` seconds it fades in and rises
// 10 points into place over 0.42 s on the shared curve. The lift is drawn, not laid out, so the
// neighbours never move. Reduce motion, or a subtree that reveals at once, shows it in place from
// the first frame. Content enters once; a new widget enters again.
class Reveal final : public QGraphicsEffect, public DrawnLift {
public:
    // Puts the entrance on `content` (it owns the effect) and returns it.
    static Reveal* apply(QWidget& content, double delay);

    // 0 hidden and low, 1 shown and in place; between the two while entering.
    double progress() const { return m_progress; }
    double opacity() const override { return m_progress; }
    // How far below its place the content is drawn, in points.
    double offset() const override;
    bool shown() const { return m_shown; }
    // Seconds from the content's first showing to the start of its entrance.
    double delay() const { return m_delay; }

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Reveal(QWidget& content, double delay);
    void enter();
    void setProgress(double progress);

    QWidget& m_content;
    double m_delay;
    double m_progress = 0;
    bool m_shown = false;
};

} // namespace tallisk
