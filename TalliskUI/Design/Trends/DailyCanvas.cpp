/*
 * Paints a ready chart layout in one static pass, turning its fractions and counts into canvas
 * points through a small geometry helper. The widget holds only the layout, the progress and the
 * pointer; its setters ask for a repaint and paintEvent hands the state to paint(). Painting runs
 * from back to front: rules, hatching, series, event marks, event labels, hover highlight and
 * dates, so a later step covers an earlier one. Runs without gaps are the unit in which the series
 * are drawn, and label rows are worked out afresh on each paint because they depend on the width.
 */
#include "Trends/DailyCanvas.h"

#include "Figures/Hatching.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Trends/ChartText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallisk {

namespace {

constexpr double kDailyHatchSpacing = 5;
constexpr double kDailyHatchWidth = 1.2;
constexpr double kDailyTopTenWidth = 2;
constexpr double kDailyTopThreeWidth = 1.3;
constexpr double kDailyHoverDot = 7;
constexpr double kDailyLabelSize = 11;

QFont dailyLabelFont()
{
    return Typeface::system(kDailyLabelSize);
}

// The plot's geometry for a canvas size.
struct DailyPlotGeometry {
    double width;
    double height;
    double plotWidth;
    double top;

    // Fractions run over the plot alone, so the left margin is added here: 0.5 of a 400-point plot
    // lies at 30 + 200 = 230.
    double x(double fraction) const { return DailyCanvas::kLeft + fraction * plotWidth; }
    double baseline() const { return height - DailyCanvas::kBottom; }
    double y(std::int64_t count) const
    {
        // The scale is at least 1, which avoids dividing by zero when the layout's top is 0. With
        // a height of 200 and a top of 20 the baseline is 178 and the plot 140 high, so a count of
        // 5 lies at 178 - 35 = 143.
        const double scale = std::max(top, 1.0);
        return baseline() -
               double(count) / scale * (height - DailyCanvas::kTop - DailyCanvas::kBottom);
    }
};

Qt::Alignment dailyAlignment(TopTenChartLayout::Anchor anchor)
{
    switch (anchor) {
    case TopTenChartLayout::Anchor::leading:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TopTenChartLayout::Anchor::center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TopTenChartLayout::Anchor::trailing:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    // Reached only by a value outside the enumerators.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

DailyCanvas::DailyCanvas(TopTenChartLayout layout, double progress, QWidget* parent)
    : QWidget(parent), m_layout(std::move(layout)), m_progress(progress)
{
}

void DailyCanvas::setProgress(double progress)
{
    // An unchanged value asks for no repaint; setPointer() does the same, so moving within one
    // position costs nothing.
    if (progress == m_progress) return;
    m_progress = progress;
    update();
}

void DailyCanvas::setPointer(std::optional<double> pointer)
{
    if (pointer == m_pointer) return;
    m_pointer = pointer;
    update();
}

// Collects columns until one lacks the count, then closes the run: counts of 3, 4, none, 5 give
// the runs {3, 4} and {5}. A count of 0 is a measurement and doesn't split a run.
std::vector<DailyCanvas::Run> DailyCanvas::runs(const TopTenChartLayout& layout,
                                                std::optional<std::int64_t> Column::*series)
{
    std::vector<Run> result;
    Run current;
    for (const auto& column : layout.columns) {
        if ((column.*series).has_value()) {
            current.push_back(column);
            continue;
        }
        // Empty runs are dropped, so gaps at the start or in a row add nothing and paint() may
        // call front() and back() on every run.
        if (!current.empty()) result.push_back(std::move(current));
        // A moved-from vector has no guaranteed content; clearing it makes it a fresh run.
        current.clear();
    }
    if (!current.empty()) result.push_back(std::move(current));
    return result;
}

std::map<std::string, TopTenChartLayout::Placement>
DailyCanvas::placements(const TopTenChartLayout& layout, double plotWidth)
{
    const QFont font = dailyLabelFont();
    // The labels are measured in the font paint() draws them with; a different font there would
    // make the reserved ranges wrong. The result is keyed by event id, and positions are relative
    // to the plot's left edge, not the canvas's.
    return TopTenChartLayout::place(
        layout.events, plotWidth, kLabelRows, kLabelPadding,
        [&font](std::string_view label) { return ChartText::width(toQString(label), font); });
}

void DailyCanvas::paint(QPainter& painter, const QSizeF& size, const TopTenChartLayout& layout,
                        double progress, std::optional<double> pointer, Appearance appearance)
{
    // The plot is kept at least one point wide, so a canvas narrower than its margins doesn't
    // mirror the drawing.
    const DailyPlotGeometry plot{size.width(), size.height(),
                                 std::max(1.0, size.width() - kLeft - kRight), double(layout.top)};
    const double canvasWidth = size.width();
    const double canvasHeight = size.height();
    painter.setRenderHint(QPainter::Antialiasing);

    // Rules and their counts.
    const QFont numeral = Typeface::numeral(11);
    for (const std::int64_t tick : layout.ticks) {
        const double y = plot.y(tick);
        painter.setPen(QPen(Palette::rule.resolve(appearance), 1));
        painter.drawLine(QPointF(kLeft, y), QPointF(canvasWidth - kRight, y));
        painter.setPen(Palette::graphite.resolve(appearance));
        ChartText::draw(painter, QString::number(tick), numeral, QPointF(22, y),
                        Qt::AlignRight | Qt::AlignVCenter);
    }

    // Days without a measurement, hatched within their own column.
    for (const auto& column : layout.columns) {
        if (!column.gap) continue;
        // A gap column is at least 2 points wide, so it still shows when many days share a narrow
        // plot.
        const QRectF cell(plot.x(column.x0), kTop,
                          std::max(2.0, (column.x1 - column.x0) * plot.plotWidth),
                          canvasHeight - kTop - kBottom);
        // The clip holds the hatch inside its cell, and restoring lifts it again before the next
        // column.
        painter.save();
        painter.setClipRect(cell);
        painter.setPen(QPen(Palette::hatch.resolve(appearance), kDailyHatchWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hatchPath(cell, kDailyHatchSpacing));
        painter.restore();
    }

    // The series grow from the left with the progress; everything else is whole from the start.
    painter.save();
    // At progress 0.5 a 400-point plot is clipped at 30 + 200 + 1 = 231. The extra point is half
    // the 2-point pen, so at full progress the round cap of a line ending at fraction 1 isn't cut.
    painter.setClipRect(QRectF(0, 0, kLeft + progress * plot.plotWidth + 1, canvasHeight));
    for (const auto& run : runs(layout, &Column::top10)) {
        QPainterPath area;
        // The outline starts and ends on the baseline. Two points at the same height per column
        // make the steps.
        area.moveTo(plot.x(run.front().x0), plot.baseline());
        for (const auto& column : run) {
            const double y = plot.y(*column.top10);
            area.lineTo(plot.x(column.x0), y);
            area.lineTo(plot.x(column.x1), y);
        }
        area.lineTo(plot.x(run.back().x1), plot.baseline());
        area.closeSubpath();
        painter.fillPath(area, Palette::signalWash.resolve(appearance));
    }
    // The top-3 line comes second so that it lies over the top-10 line where they meet.
    const std::pair<std::optional<std::int64_t> Column::*, std::pair<Tone, double>> series[] = {
        {&Column::top10, {Palette::signal, kDailyTopTenWidth}},
        {&Column::top3, {Palette::ink, kDailyTopThreeWidth}}};
    for (const auto& [member, style] : series) {
        QPen pen(style.first.resolve(appearance), style.second, Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (const auto& run : runs(layout, member)) {
            QPainterPath line;
            // Every column is drawn level from x0 to x1, so a run of a single day still shows as a
            // short line. Where columns share an edge, the join to the next one is a vertical
            // step.
            line.moveTo(plot.x(run.front().x0), plot.y(*(run.front().*member)));
            line.lineTo(plot.x(run.front().x1), plot.y(*(run.front().*member)));
            for (std::size_t i = 1; i < run.size(); ++i) {
                const double y = plot.y(*(run[i].*member));
                line.lineTo(plot.x(run[i].x0), y);
                line.lineTo(plot.x(run[i].x1), y);
            }
            painter.drawPath(line);
        }
    }
    painter.restore();

    // Listing changes: a dashed mark from the label's row (or the plot's top) to the baseline.
    const auto placed = placements(layout, plot.plotWidth);
    for (const auto& event : layout.events) {
        const double x = plot.x(event.x);
        const auto found = placed.find(event.id);
        // An event that got no label starts at the plot's top. The others start beside their
        // label: 7 for the first row, and 22 for the second, which is one row height of 15 lower.
        const double start = found == placed.end() ? kTop : (found->second.row == 0 ? 7 : 22);
        QPen pen(toneOf(event.hue).resolve(appearance), 1, Qt::CustomDashLine, Qt::FlatCap,
                 Qt::MiterJoin);
        pen.setDashPattern({3, 3});
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.drawLine(QPointF(x, start), QPointF(x, plot.baseline()));
    }
    const QFont font = dailyLabelFont();
    // Labels wait until all marks are drawn, so that their boxes cover any dashed line passing
    // behind the words.
    for (const auto& event : layout.events) {
        const auto found = placed.find(event.id);
        if (found == placed.end()) continue;
        const auto& place = found->second;
        const double y = place.row == 0 ? 0 : kLabelRowHeight;
        QPainterPath box;
        // The box reaches 3 points beyond the text on both sides; kLeft turns the placement's plot
        // position into a canvas position.
        box.addRoundedRect(QRectF(place.from + kLeft - 3, y - 1, place.to - place.from + 6, 15), 3,
                           3);
        painter.fillPath(box, Palette::surface.resolve(appearance));
        painter.setPen(toneOf(event.hue).resolve(appearance));
        // The text hangs from the edge the placement names, left or right, so it starts or ends
        // exactly there.
        if (place.leading)
            ChartText::draw(painter, toQString(event.label), font, QPointF(place.from + kLeft, y),
                            Qt::AlignLeft | Qt::AlignTop);
        else
            ChartText::draw(painter, toQString(event.label), font, QPointF(place.to + kLeft, y),
                            Qt::AlignRight | Qt::AlignTop);
    }

    // The hovered day.
    if (pointer) {
        // A pointer that falls on no column draws no highlight.
        if (const auto column = layout.column(*pointer)) {
            const double xc = plot.x((column->x0 + column->x1) * 0.5);
            QColor hair = Palette::ink.resolve(appearance);
            hair.setAlphaF(0.35f);
            painter.setPen(QPen(hair, 1));
            painter.drawLine(QPointF(xc, kTop), QPointF(xc, plot.baseline()));
            painter.setPen(Qt::NoPen);
            const auto dot = [&](std::int64_t count, const Tone& tone) {
                painter.setBrush(tone.resolve(appearance));
                painter.drawEllipse(QPointF(xc, plot.y(count)), kDailyHoverDot / 2,
                                    kDailyHoverDot / 2);
            };
            // Each series gets its dot only if it was measured that day; a count of 0 puts the dot
            // on the baseline.
            if (column->top10) dot(*column->top10, Palette::signal);
            if (column->top3) dot(*column->top3, Palette::ink);
        }
    }

    painter.setPen(Palette::graphite.resolve(appearance));
    for (const auto& date : layout.dates) {
        ChartText::draw(painter, toQString(date.text), numeral,
                        QPointF(plot.x(date.x), canvasHeight - 8), dailyAlignment(date.anchor));
    }
}

void DailyCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QSizeF(size()), m_layout, m_progress, m_pointer, appearanceOf(*this));
}

} // namespace tallisk
