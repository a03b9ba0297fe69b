#pragma once

#include "ReadModels/NameWatchPage.h"
#include "Theme/Palette.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

class QVariantAnimation;

namespace tallisk {

// The rank chart of one searched country on the name-watch page: five rank rows, the user's app's
// line and the other app's line (with a dot on each of its readings), and under them one lane per
// app in which hatched blocks mark the days it was searched and out of the top five. The two lines
// draw themselves in the first time a chart about a given pair of apps comes on screen while the
// program runs; grid, labels, hatching and dots are there at once. Main thread only.
class NameWatchChart final : public QWidget {
public:
    // The horizontal frame of the plot: the first day at `left`, the last at `right`, `count`
    // days spread evenly between them.
    struct Plot {
        double left = 0;
        double right = 0;
        int count = 0;
    };

    static constexpr double kLeft = 116;
    static constexpr double kTop = 128; // the first lane's top
    static constexpr double kLane = 17; // from one lane's top to the next
    static constexpr double kLaneHigh = 10;
    static constexpr double kRankOne = 24; // the rank rows, 22 apart: 24, 46, 68, 90, 112
    static constexpr double kRankStep = 22;

    // `drawKey` names what the chart is about across openings of the page; a key drawn in once
    // is never animated again in this process.
    NameWatchChart(NameWatchPage::Chart chart, bool animates, std::string drawKey,
                   QWidget* parent = nullptr);

    const NameWatchPage::Chart& chart() const { return m_chart; }
    // Shows another country in place: the lines keep how far they are drawn.
    void setChart(NameWatchPage::Chart chart);
    // The visible share of the two lines, 0 to 1.
    double progress() const { return m_progress; }
    Plot plot() const;

    // The rank line of one app: an open polyline per run of two or more ranked days.
    static QPainterPath line(const std::vector<NameWatchDetail::Standing>& standings,
                             const Plot& plot);
    static double x(const Plot& plot, std::size_t index);
    static double y(int rank) { return kRankOne + (rank - 1) * kRankStep; }
    // The chart's height with that many lanes.
    static int heightFor(std::size_t lanes) { return static_cast<int>(kTop + kLane * lanes); }
    // The keys drawn in so far in this process.
    static std::set<std::string>& drawn();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void draw(QPainter& painter, const Plot& plot) const;

    NameWatchPage::Chart m_chart;
    std::string m_drawKey;
    double m_progress = 1;
    QPointer<QVariantAnimation> m_animation;
};

// One entry of the chart's legend: a short line in the app's colour (with a dot when that app's
// line has dots), then its name on one line in the font of its surroundings.
class LegendLine final : public QWidget {
public:
    static constexpr double kSampleWidth = 16;
    static constexpr int kSpacing = 6;

    LegendLine(Tone colour, const QString& text, Tone textColour, bool dot,
               QWidget* parent = nullptr);
    QString text() const { return m_text; }
    bool dot() const { return m_dot; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone m_colour;
    QString m_text;
    Tone m_textColour;
    bool m_dot;
};

// Two groups side by side, 16 apart, when both fit the width; else the first above the second,
// 4 apart, both leading.
class LegendArrangement final : public QWidget {
public:
    LegendArrangement(QWidget* first, QWidget* second, QWidget* parent = nullptr);
    // Whether the groups stand side by side at the present width.
    bool sideBySide() const { return sideBySideAt(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool sideBySideAt(int width) const;

    QWidget* m_first;
    QWidget* m_second;
};

} // namespace tallisk
