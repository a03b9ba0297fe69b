#pragma once

#include "Theme/Palette.h"

#include <QWidget>

namespace tallisk {

class FrameTicker;

// A small dashed ring that turns while a measurement is in progress: 82 % of a circle, dashes 1.8
// on and 2.6 off, 1.6 wide with round caps, inset 2 points, one clockwise turn every 6 s taken
// from the frame clock (so every ring turns in step), standing still under reduce motion.
class MeasuringRing final : public QWidget {
public:
    static constexpr double kTurnSeconds = 6;

    explicit MeasuringRing(Tone tint, QWidget* parent = nullptr);

    Tone tint() const { return m_tint; }
    double angle() const;
    QSize sizeHint() const override { return {18, 18}; }

    static void draw(QPainter& painter, const QRectF& bounds, const QColor& tint, double angle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone m_tint;
    FrameTicker* m_ticker;
};

} // namespace tallisk
