#pragma once

#include "ReadModels/TopTenChartLayout.h"
#include "ReadModels/TopTenDays.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

class QBoxLayout;
class QVariantAnimation;

namespace tallisk {

class DailyCanvas;
class ToneLabel;

// The floating reading of the hovered day: its first line semibold, the day's listing changes
// under it, paper on an ink bubble. It never takes the mouse.
class DayCallout final : public QWidget {
public:
    static constexpr int kHorizontalPadding = 10;
    static constexpr int kVerticalPadding = 6;
    static constexpr double kCornerRadius = 8;

    explicit DayCallout(QWidget* parent = nullptr);

    void setLines(std::vector<std::string> lines);
    const std::vector<std::string>& lines() const { return m_lines; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> m_lines;
};

// The chart area of the top-ten days panel: the plot for a span of days, the callout of the
// hovered day, the draw-in on first sight and the notes under the plot (since when the app is
// measured, what hatching means, what the marks are).
class TopTenDaysChart final : public QWidget {
public:
    static constexpr int kMinimumHeight = 196;
    static constexpr double kCalloutGap = 12;
    static constexpr double kDrawInResponse = 0.6;

    // `drawn`: 0 to draw the series in when first shown, 1 to show them complete.
    TopTenDaysChart(const TopTenDays& days, std::int64_t span,
                    const std::optional<std::string>& country, double drawn,
                    QWidget* parent = nullptr);

    const TopTenChartLayout& chartLayout() const { return m_layout; }
    DailyCanvas* canvas() const { return m_canvas; }
    // None while nothing is shown.
    DayCallout* callout() const;
    double drawn() const;
    std::optional<double> pointer() const;
    // The notes under the plot as shown (upper case); empty without a note row.
    QStringList notes() const;

    // The pointer for a position in the canvas: a fraction of the plot's width, none outside the
    // plot or in the band of the dates.
    static std::optional<double> pointerAt(const QPointF& position, const QSizeF& canvas);
    // Hovers a fraction of the plot's width, as the mouse does; none ends the hover.
    void hover(std::optional<double> pointer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeCallout();

    TopTenChartLayout m_layout;
    DailyCanvas* m_canvas;
    DayCallout* m_callout;
    QWidget* m_notes = nullptr;
    QBoxLayout* m_notesLayout = nullptr;
    QPointer<QVariantAnimation> m_drawIn;
};

} // namespace tallisk
