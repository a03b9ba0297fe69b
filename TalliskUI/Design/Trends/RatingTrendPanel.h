#pragma once

#include "ReadModels/RatingChart.h"
#include "ReadModels/RatingChartLayout.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

namespace tallisk {

class EmptyNote;
class OpenRow;
class RatingCanvas;
class ToneLabel;

// The legend sample of the competitor's dashed line: one graphite stroke through the middle,
// 4 on and 3 off, with square ends (the chart's own dashes are round).
class DashedSwatch final : public QWidget {
public:
    static constexpr int kWidth = 18;
    static constexpr int kHeight = 2;

    explicit DashedSwatch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The overview's rating card: the app's rating out of 5 in the country where it has the most
// ratings, its move, the followed competitor as the legend of the dashed line, the twelve-week
// chart and since when the rating is kept; or, without a reading, when it will be read. With
// `open` the figure row is a button that calls it.
class RatingTrendPanel final : public QWidget {
public:
    static constexpr int kPadding = 20;
    static constexpr int kChartHeight = 132;

    RatingTrendPanel(std::optional<RatingChart> chart, std::function<void()> open,
                     QWidget* parent = nullptr);

    // The layout drawn, none while there is nothing to draw.
    const std::optional<RatingChartLayout>& chartLayout() const { return m_layout; }
    QString scopeText() const;
    QString titleText() const;
    // The empty note's text, none while the chart shows.
    std::optional<QString> emptyText() const;
    RatingCanvas* canvas() const { return m_canvas; }
    OpenRow* figureButton() const { return m_button; }
    QWidget* legend() const { return m_legend; }
    QWidget* figureLine() const { return m_figureLine; }
    // Whether the legend stands under the figure line, for lack of width.
    bool stacked() const { return m_stacked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeFigure(const RatingChartLayout& layout);
    void arrangeFigure(bool stacked);

    std::optional<RatingChartLayout> m_layout;
    std::function<void()> m_open;
    ToneLabel* m_title = nullptr;
    ToneLabel* m_scope = nullptr;
    EmptyNote* m_empty = nullptr;
    RatingCanvas* m_canvas = nullptr;
    OpenRow* m_button = nullptr;
    QWidget* m_figure = nullptr;
    QGridLayout* m_figureGrid = nullptr;
    QWidget* m_figureLine = nullptr;
    QWidget* m_legend = nullptr;
    bool m_stacked = false;
};

} // namespace tallisk
