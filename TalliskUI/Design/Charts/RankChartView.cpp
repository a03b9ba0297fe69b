/*
 * Maps a RankChart's dates and ranks to pixels and paints them. The constructor derives points,
 * ranks, scale and domain once, while positions are worked out afresh from the widget's current
 * size. plotRect frames the data, and xOf and yOf map dates and ranks into it. rules and bands
 * build on these, and toolTipAt tests the same bands that paintEvent hatches, so hover and picture
 * agree. paintEvent works from back to front: bands, axes, lines with dots, the provisional mark,
 * change rules and last the notice.
 */
#include "Charts/RankChartView.h"

#include "Charts/DateAxis.h"
#include "Figures/Hatching.h"
#include "Strings/Keyword.h"
#include "Strings/TextHelpers.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Trends/ChartText.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>

namespace tallisk {

namespace {

constexpr double kAxisTextSize = 10.5;
constexpr double kChangeTextSize = 10;
constexpr double kProvisionalTextSize = 11;
constexpr double kProvisionalGap = 8;
constexpr double kNoticeTextSize = 12.5;
constexpr double kNoticePadX = 12;
constexpr double kNoticePadY = 8;
constexpr double kNoticeOpacity = 0.9;
constexpr double kAxisGap = 6;
constexpr double kLabelGap = 3;
constexpr double kGridOpacity = 0.7;

// A mark given by its area, as a circle's diameter.
double diameter(double area)
{
    return std::sqrt(area);
}

double seconds(RankChart::Clock::duration span)
{
    return std::chrono::duration<double>(span).count();
}

QColor fadedTone(const Tone& tone, Appearance appearance, double opacity)
{
    // The opacity replaces the alpha of the resolved tone instead of multiplying it, so any
    // translucency the tone had of its own is lost.
    QColor colour = tone.resolve(appearance);
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

// The initialisers run in the order the header declares the members, and that order matters: the
// chart is moved in first, then points, ranks and domain are read from m_chart, and the scale from
// m_ranks. Moving a declaration could make one of them read a member that is not built yet.
RankChartView::RankChartView(RankChart chart, RankChart::Clock::time_point now, QWidget* parent)
    : QWidget(parent), m_chart(std::move(chart)), m_now(now), m_points(m_chart.points()),
      m_ranks(m_chart.ranks()), m_scale(RankChart::scale(m_ranks)), m_domain(m_chart.xDomain(now))
{
    setMouseTracking(true);
    // The plotted quantities are named for assistive technology only.
    setAccessibleName(toQString(Strings::Keyword::chartRank()));
    setAccessibleDescription(toQString(Strings::Keyword::chartDay()) + ", " +
                             toQString(Strings::Keyword::chartRank()) + ", " +
                             toQString(Strings::Keyword::chartSegment()) + ", " +
                             toQString(Strings::Keyword::chartChange()));
}

QSize RankChartView::sizeHint() const
{
    return {640, 240};
}

QSize RankChartView::minimumSizeHint() const
{
    return {200, 120};
}

QRectF RankChartView::plotRect() const
{
    // At the preferred 640 by 240 this leaves 602 by 200. The floor of 1 keeps the size positive
    // when the widget is smaller than its margins.
    return QRectF(kLeading, kTop, std::max(1.0, width() - kLeading - kTrailing),
                  std::max(1.0, height() - kTop - kBottom));
}

double RankChartView::xOf(RankChart::Clock::time_point date) const
{
    const QRectF plot = plotRect();
    const double span = seconds(m_domain.second - m_domain.first);
    // A domain without length would mean dividing by zero, so any date lands in the middle
    // instead.
    if (span <= 0) return plot.center().x();
    // Not clamped: a date beyond the domain maps outside the plot, which rules() relies on to drop
    // it. In a plot 602 wide starting at 4, a date halfway through the domain lands at 4 + 301 =
    // 305.
    return plot.left() + seconds(date - m_domain.first) / span * plot.width();
}

double RankChartView::yOf(std::int64_t rank) const
{
    const QRectF plot = plotRect();
    const auto [top, bottom] = m_scale;
    // The scale's first value sits on the top edge and larger ranks lie lower. With a scale of 1
    // to 11 and a plot 200 high starting at 18, rank 6 gives 18 + 5 / 10 * 200 = 118. The floor of
    // 1 avoids dividing by zero when both ends are equal.
    return plot.top() +
           double(rank - top) / double(std::max<std::int64_t>(1, bottom - top)) * plot.height();
}

std::vector<RankChartView::Rule> RankChartView::rules() const
{
    const QRectF plot = plotRect();
    std::vector<Rule> out;
    for (const auto& change : m_chart.drawnChanges()) {
        const double x = xOf(change.day.startDate(m_chart.calendar));
        // A change after the last day shown has no place on the time axis.
        if (x < plot.left() || x > plot.right()) continue;
        out.push_back({x, toQString(Strings::fieldName(change.field))});
    }
    return out;
}

std::vector<RankChartView::Band> RankChartView::bands() const
{
    const QRectF plot = plotRect();
    std::vector<Band> out;
    // Without a time span xOf returns the centre for any date, so the gaps would pile up there as
    // bands of minimum width.
    if (m_domain.second <= m_domain.first) return out;
    for (const auto& gap : m_chart.gaps()) {
        const double x0 = xOf(gap.start);
        const double x1 = xOf(gap.end);
        // A short gap is widened around its own centre so that it can still be seen and hovered:
        // one from 100 to 101 becomes 3 wide, from 99 to 102.
        const double wide = std::max(kMinimumBand, x1 - x0);
        const double centre = (x0 + x1) / 2;
        out.push_back(
            {QRectF(centre - wide / 2, plot.top(), wide, plot.height()), toQString(gap.label)});
    }
    return out;
}

std::optional<QString> RankChartView::notice() const
{
    // Only measured points count here, so a chart with nothing but a provisional rank can show its
    // hollow mark and this notice together.
    if (!m_points.empty()) return std::nullopt;
    return toQString(m_chart.provisional ? Strings::Keyword::chartFirstDay()
                                         : Strings::Keyword::chartAfterFirst());
}

std::optional<QString> RankChartView::toolTipAt(const QPointF& point) const
{
    // Widened bands may overlap; the first one in gap order then supplies the text.
    for (const auto& band : bands())
        if (band.frame.contains(point)) return band.label;
    return std::nullopt;
}

bool RankChartView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // The text depends on where in the widget the pointer is, so it is looked up per request. Off
    // the bands, a tooltip left from an earlier one is hidden.
    if (const auto tip = toolTipAt(help->pos()))
        QToolTip::showText(help->globalPos(), plainToolTip(*tip), this);
    else
        QToolTip::hideText();
    return true;
}

void RankChartView::paintAxes(QPainter& painter, Appearance appearance) const
{
    const QRectF plot = plotRect();
    const QFont axisFont = Typeface::system(kAxisTextSize);
    const QPen grid(fadedTone(Palette::rule, appearance, kGridOpacity), 1);

    for (const std::int64_t tick : RankChart::ticks(m_ranks)) {
        const double y = yOf(tick);
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Palette::graphite.resolve(appearance));
        ChartText::draw(painter, QString::number(tick), axisFont,
                        QPointF(plot.right() + kAxisGap, y), Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The date ticks below need a first and a last entry; the rank grid does not depend on them
    // and is already drawn.
    if (m_chart.series.empty()) return;
    // Labels that would run into the one before, or off the plot, are left out.
    double freeFrom = plot.left();
    for (const auto& tick :
         DateAxis::ticks(m_chart.series.front().day, m_chart.series.back().day)) {
        const double x = xOf(tick.day.startDate(m_chart.calendar));
        painter.setPen(grid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString label = toQString(tick.label);
        const double wide = ChartText::width(label, axisFont);
        // Only the label is skipped, as its grid line is already drawn. The right limit includes
        // the trailing margin, so a date may reach below the rank numbers. A label 30 wide at x 4
        // sets freeFrom to 4 + 30 + 12 = 46, so a tick at 40 stays unlabelled.
        if (x < freeFrom || x + wide > plot.right() + kTrailing) continue;
        painter.setPen(Palette::graphite.resolve(appearance));
        ChartText::draw(painter, label, axisFont, QPointF(x + kLabelGap, plot.bottom() + kAxisGap),
                        Qt::AlignLeft | Qt::AlignTop);
        freeFrom = x + wide + 2 * kAxisGap;
    }
}

void RankChartView::paintLines(QPainter& painter, Appearance appearance) const
{
    const QColor signal = Palette::signal.resolve(appearance);
    QPen line(signal, kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    // One path per segment, so points of different segments are never joined. A segment's first
    // point starts its path and later ones extend it in the order of m_points. A segment with a
    // single point has no line to draw and shows only as its dot.
    std::map<std::int64_t, QPainterPath> runs;
    for (const auto& point : m_points) {
        const QPointF at(xOf(point.date), yOf(point.rank));
        auto [found, fresh] = runs.try_emplace(point.segment);
        if (fresh)
            found->second.moveTo(at);
        else
            found->second.lineTo(at);
    }
    for (const auto& [segment, path] : runs)
        painter.drawPath(path);

    painter.setPen(Qt::NoPen);
    painter.setBrush(signal);
    // An area of 18 gives sqrt(18), about 4.24, and so a radius of about 2.12.
    const double radius = diameter(kDotArea) / 2;
    for (const auto& point : m_points)
        painter.drawEllipse(QPointF(xOf(point.date), yOf(point.rank)), radius, radius);
}

void RankChartView::paintNotice(QPainter& painter, Appearance appearance, const QString& text) const
{
    const QFont font = Typeface::system(kNoticeTextSize);
    const double wide = ChartText::width(text, font) + 2 * kNoticePadX;
    const double high = QFontMetricsF(font).height() + 2 * kNoticePadY;
    // Centred on the widget rather than on the plot, whose margins are uneven.
    const QRectF capsule(QPointF(width() / 2.0 - wide / 2, height() / 2.0 - high / 2),
                         QSizeF(wide, high));
    QPainterPath shape;
    shape.addRoundedRect(capsule, high / 2, high / 2);
    painter.fillPath(shape, fadedTone(Palette::surface, appearance, kNoticeOpacity));
    painter.setPen(Palette::graphite.resolve(appearance));
    ChartText::draw(painter, text, font, capsule.center(), Qt::AlignCenter);
}

void RankChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = appearanceOf(*this);
    const QRectF plot = plotRect();

    // Behind everything: the days without a measurement.
    for (const auto& band : bands()) {
        painter.save();
        // Cuts the hatch strokes off at the band's edge. The restore below must lift this clip
        // again, or the axes and lines would be confined to the band.
        painter.setClipRect(band.frame);
        painter.setPen(QPen(Palette::hatch.resolve(appearance), kHatchWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hatchPath(band.frame, kHatchSpacing));
        painter.restore();
    }

    paintAxes(painter, appearance);
    paintLines(painter, appearance);

    if (const auto when = m_chart.provisionalDate()) {
        // Reading the rank without a check needs provisionalDate() to give a date only when a
        // provisional rank is set.
        const QPointF at(xOf(*when), yOf(*m_chart.provisional));
        // Half the border is taken off so that the stroke's outer edge keeps the intended size:
        // sqrt(90) / 2 is about 4.74, less 1 gives 3.74.
        const double radius = diameter(kProvisionalArea) / 2 - kProvisionalBorder / 2;
        painter.setPen(QPen(Palette::signal.resolve(appearance), kProvisionalBorder));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, radius, radius);
        painter.setPen(Palette::graphite.resolve(appearance));
        ChartText::draw(
            painter, toQString(Strings::Keyword::provisionalPoint(*m_chart.provisional)),
            Typeface::system(kProvisionalTextSize, QFont::Medium),
            QPointF(at.x() - radius - kProvisionalGap, at.y()), Qt::AlignRight | Qt::AlignVCenter);
    }

    QPen dashed(Palette::ink.resolve(appearance), 1, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths, so widening the pen would stretch the dashes as well.
    dashed.setDashPattern({3, 3});
    const QFont changeFont = Typeface::system(kChangeTextSize, QFont::DemiBold);
    for (const auto& rule : rules()) {
        // Set anew for each rule, because drawing the previous label left the painter with a solid
        // pen.
        painter.setPen(dashed);
        painter.drawLine(QPointF(rule.x, plot.top()), QPointF(rule.x, plot.bottom()));
        painter.setPen(Palette::ink.resolve(appearance));
        // A label that would run past the plot into the rank axis hangs to the left of its rule.
        const bool hangsLeft = rule.x + ChartText::width(rule.label, changeFont) > plot.right();
        // The label sits in the top margin, 3 above the plot. With the plot's right edge at 606, a
        // label 40 wide at x 580 would end at 620 and therefore hangs left.
        ChartText::draw(painter, rule.label, changeFont, QPointF(rule.x, plot.top() - kLabelGap),
                        (hangsLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom);
    }

    if (const auto text = notice()) paintNotice(painter, appearance, *text);
}

} // namespace tallisk
