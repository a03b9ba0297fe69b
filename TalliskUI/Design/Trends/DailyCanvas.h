#pragma once

#include "ReadModels/TopTenChartLayout.h"
#include "Theme/Palette.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace tallisk {

// The plot of the top-ten days chart: light rules with their counts, hatched days without a
// measurement, the top-10 counts as a stepped area and line and the top-3 counts as a second
// line, dashed marks for listing changes with their labels in two rows along the top, the dates
// under the plot and the highlight of the hovered day. It draws a ready layout and answers no
// input: the chart around it measures the hover and hands it the pointer.
class DailyCanvas final : public QWidget {
public:
    static constexpr double kLeft = 30;
    static constexpr double kRight = 6;
    static constexpr double kTop = 38;
    static constexpr double kBottom = 22;
    static constexpr double kLabelRowHeight = 15;
    static constexpr double kLabelPadding = 10;
    static constexpr std::int64_t kLabelRows = 2;

    using Column = TopTenChartLayout::Column;
    using Run = std::vector<Column>;

    DailyCanvas(TopTenChartLayout layout, double progress, QWidget* parent = nullptr);

    const TopTenChartLayout& chartLayout() const { return m_layout; }
    // How much of the series is drawn, 0 to 1, from the left.
    double progress() const { return m_progress; }
    void setProgress(double progress);
    // The hovered position as a fraction of the plot's width; none while nothing is hovered.
    std::optional<double> pointer() const { return m_pointer; }
    void setPointer(std::optional<double> pointer);

    // The columns of one series split where its count is missing: each run is drawn on its own.
    static std::vector<Run> runs(const TopTenChartLayout& layout,
                                 std::optional<std::int64_t> Column::*series);
    // The event labels' rows for a plot `plotWidth` points wide, in the label face.
    static std::map<std::string, TopTenChartLayout::Placement>
    placements(const TopTenChartLayout& layout, double plotWidth);
    static void paint(QPainter& painter, const QSizeF& size, const TopTenChartLayout& layout,
                      double progress, std::optional<double> pointer, Appearance appearance);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TopTenChartLayout m_layout;
    double m_progress;
    std::optional<double> m_pointer;
};

} // namespace tallisk
