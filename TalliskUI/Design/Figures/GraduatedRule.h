#pragma once

#include "Theme/Palette.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace tallisk {

// A thin ruler whose ticks run out as far as a fraction of its width: a 1-point base line along
// the bottom edge, a tick every 8 points (every fifth one full height, the others 0.45 of it at
// 80 %), and, once the rule is complete, an accent bar at 120 points from the leading edge.
class GraduatedRule final : public QWidget {
public:
    static constexpr int kHeight = 9;
    static constexpr double kTickStep = 8;
    static constexpr double kEndMarkX = 120;

    struct Tick {
        double x = 0;
        bool major = false;
        bool operator==(const Tick&) const = default;
    };
    // The ticks of a rule `width` wide at `progress`: one every 8 points from 0 up to and including
    // width × progress; none when that is negative.
    static std::vector<Tick> ticks(double width, double progress);
    // Draws the rule into `bounds` (its full height is the ticks' height).
    static void draw(QPainter& painter, const QRectF& bounds, double progress, const QColor& colour,
                     const std::optional<QColor>& accent);

    // `opacity` applies to `colour` (the readout draws its rule in graphite at 45 %).
    GraduatedRule(double progress, Tone colour, std::optional<Tone> accent, double opacity = 1,
                  QWidget* parent = nullptr);

    void setProgress(double progress);
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress;
    Tone m_colour;
    std::optional<Tone> m_accent;
    double m_opacity;
};

} // namespace tallisk
