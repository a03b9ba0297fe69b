#pragma once

#include <QWidget>

namespace tallisk {

class FrameTicker;

// An indeterminate spinner: an arc from 12 % to 80 % of a circle, stroked with round caps in the
// foreground of its surroundings, turning clockwise once every 0.8 s at constant speed. Its angle
// comes from the frame clock, so every spinner on screen shows the same angle at any moment; with
// reduce motion on it stands still at angle 0. Announced as "Working".
class Spinner final : public QWidget {
public:
    static constexpr double kTurnSeconds = 0.8;
    static constexpr double kArcStart = 0.12;
    static constexpr double kArcEnd = 0.8;

    explicit Spinner(double size, QWidget* parent = nullptr);

    double spinnerSize() const { return m_size; }
    // The arc's line width: the larger of size ÷ 7 and 1.4 points.
    double lineWidth() const;
    // The clockwise rotation in degrees at this moment.
    double angle() const;
    const FrameTicker& ticker() const { return *m_ticker; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_size;
    FrameTicker* m_ticker;
};

} // namespace tallisk
