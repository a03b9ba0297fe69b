#pragma once

#include "Charts/RankChart.h"
#include "Theme/Palette.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace tallisk {

// Draws a `RankChart`: one line per run of measured days with a dot on each day, the provisional
// rank as a hollow labelled point, a dashed rule labelled with the field on each listing change,
// hatched bands behind the plot on days without a measurement (hovering one says why), ranks on
// the trailing side with rank 1 at the top, and the date axis underneath. Without any measured
// day a notice stands in the middle. It holds no state and performs no action; the embedding page
// decides its size.
class RankChartView final : public QWidget {
public:
    // Room around the plot: change labels above it, ranks on its trailing side, dates below.
    static constexpr double kTop = 18;
    static constexpr double kBottom = 22;
    static constexpr double kLeading = 4;
    static constexpr double kTrailing = 34;
    static constexpr double kLineWidth = 1.8;
    static constexpr double kDotArea = 18;
    static constexpr double kProvisionalArea = 90;
    static constexpr double kProvisionalBorder = 2;
    static constexpr double kMinimumBand = 3;
    static constexpr double kHatchSpacing = 5;
    static constexpr double kHatchWidth = 1.4;

    // Where a listing change's rule stands and what it reads.
    struct Rule {
        double x = 0;
        QString label;
    };
    // A hatched band on screen and what its tooltip says.
    struct Band {
        QRectF frame;
        QString label;
    };

    // `now` places an empty chart's time axis.
    explicit RankChartView(RankChart chart,
                           RankChart::Clock::time_point now = RankChart::Clock::now(),
                           QWidget* parent = nullptr);

    const RankChart& chart() const { return m_chart; }
    QRectF plotRect() const;
    // The screen places of what is drawn, at the widget's current size.
    double xOf(RankChart::Clock::time_point date) const;
    double yOf(std::int64_t rank) const;
    std::vector<Rule> rules() const;
    std::vector<Band> bands() const;
    // The notice shown in place of the chart; none while a rank is plotted.
    std::optional<QString> notice() const;
    // The tooltip at `point`: the reason of the band under it, if any.
    std::optional<QString> toolTipAt(const QPointF& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintAxes(QPainter& painter, Appearance appearance) const;
    void paintLines(QPainter& painter, Appearance appearance) const;
    void paintNotice(QPainter& painter, Appearance appearance, const QString& text) const;

    RankChart m_chart;
    RankChart::Clock::time_point m_now;
    // Worked out once: the chart is immutable.
    std::vector<RankChart::Point> m_points;
    std::vector<std::int64_t> m_ranks;
    std::pair<std::int64_t, std::int64_t> m_scale;
    std::pair<RankChart::Clock::time_point, RankChart::Clock::time_point> m_domain;
};

} // namespace tallisk
