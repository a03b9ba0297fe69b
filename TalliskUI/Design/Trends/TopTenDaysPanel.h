#pragma once

#include "ReadModels/KeyFigure.h"
#include "ReadModels/TopTenDays.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QGridLayout;
class QStackedLayout;
class QVBoxLayout;

namespace tallisk {

class ChangeLabel;
class Panel;
class SpanSwitch;
class ToneLabel;
class TopTenDaysChart;

// The overview's card "In the Top 10, Each Day": a title with the series' legend and the span
// switch, the average position with its week's change, and the chart for the chosen span. The
// owner keeps the span: the panel reports a choice through `spanChosen` and takes the new span
// from `setSpan` (the switch calls it itself). A new span replaces the chart by a new one that
// fades in over the old.
class TopTenDaysPanel final : public QWidget {
public:
    static constexpr int kPadding = 20;
    static constexpr int kSpacing = 12;
    static constexpr int kFadeMilliseconds = 150;

    // `drawIn`: the first chart draws its days in when first shown; later ones come in whole.
    TopTenDaysPanel(TopTenDays days, KeyFigure average, AverageNote note,
                    std::optional<std::string> country, std::int64_t span, bool drawIn,
                    std::function<void(std::int64_t)> spanChosen, QWidget* parent = nullptr);

    std::int64_t span() const { return m_span; }
    // Updates the average position and its note in place.
    void setAverage(KeyFigure average, AverageNote note);
    void setSpan(std::int64_t span);

    TopTenDaysChart* chart() const { return m_chart; }
    SpanSwitch* spanSwitch() const { return m_switch; }
    // "#12" or "—"; empty when the note stands alone (nothing ranked).
    QString figureText() const;
    // The week's change the change label shows, none when unknown.
    std::optional<std::int64_t> weekChange() const { return m_average.change(); }
    // Whether the title stands above the legend and switch, for lack of width.
    bool stacked() const { return m_stacked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeAverageLine();
    void arrangeHeader(bool stacked);
    void fitHeader();
    TopTenDaysChart* makeChart(double drawn);

    TopTenDays m_days;
    KeyFigure m_average;
    AverageNote m_note;
    std::optional<std::string> m_country;
    std::int64_t m_span;
    std::function<void(std::int64_t)> m_spanChosen;

    Panel* m_panel = nullptr;
    QWidget* m_header = nullptr;
    QGridLayout* m_headerGrid = nullptr;
    QWidget* m_title = nullptr;
    QWidget* m_legend = nullptr;
    SpanSwitch* m_switch = nullptr;
    ToneLabel* m_figure = nullptr;
    QWidget* m_averageHolder = nullptr;
    QVBoxLayout* m_averageLayout = nullptr;
    QWidget* m_averageLine = nullptr;
    QStackedLayout* m_charts = nullptr;
    TopTenDaysChart* m_chart = nullptr;
    // The chart fading out after a switch, until the fade ends.
    QPointer<TopTenDaysChart> m_leaving;
    bool m_stacked = false;
};

} // namespace tallisk
