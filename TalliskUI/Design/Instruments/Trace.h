#pragma once

#include "ReadModels/History.h"
#include "Theme/Palette.h"

#include <QWidget>

#include <vector>

namespace tallisk {

// A small sparkline of one keyword's daily ranks, better ranks higher: a line through the
// measured days, broken where a day has no measured rank, hatching on failed or skipped days and a
// dot on the last measured day, drawn up to `progress` of the width. Only a measured rank counts:
// corrected and doubtful days leave a gap.
class Trace final : public QWidget {
public:
    static constexpr double kHatchSpacing = 3;
    static constexpr double kDotDiameter = 5;
    static constexpr double kLineWidth = 1.5;

    Trace(std::vector<SeriesPoint> points, Tone colour, double progress, QWidget* parent = nullptr);

    void setProgress(double progress);
    double progress() const { return m_progress; }

    static void draw(QPainter& painter, QSizeF size, const std::vector<SeriesPoint>& points,
                     const QColor& colour, const QColor& hatch, double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SeriesPoint> m_points;
    Tone m_colour;
    double m_progress;
};

} // namespace tallisk
