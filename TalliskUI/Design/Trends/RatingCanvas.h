#pragma once

#include "ReadModels/RatingChartLayout.h"
#include "Theme/Palette.h"

#include <QWidget>

namespace tallisk {

// The twelve-week rating chart: two rules labelled with the low and high ends of the scale, faint
// weekly bars of new ratings along the bottom, the competitor's rating as a dashed grey line and
// the app's as a solid line in the signal colour ending on a marker. It draws a ready layout,
// mapping its fractions to points, so it draws at any width.
class RatingCanvas final : public QWidget {
public:
    static constexpr double kLeft = 28;
    static constexpr double kRight = 2;
    static constexpr double kTop = 8;
    static constexpr double kBottom = 22;
    static constexpr double kLabelX = 22;
    static constexpr double kBarReach = 0.4;
    static constexpr double kBarOpacity = 0.28;

    explicit RatingCanvas(RatingChartLayout layout, QWidget* parent = nullptr);

    const RatingChartLayout& chartLayout() const { return m_layout; }

    // A layout point in canvas points.
    static QPointF map(const RatingChartLayout::Point& point, const QSizeF& size);
    static void paint(QPainter& painter, const QSizeF& size, const RatingChartLayout& layout,
                      Appearance appearance);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RatingChartLayout m_layout;
};

} // namespace tallisk
