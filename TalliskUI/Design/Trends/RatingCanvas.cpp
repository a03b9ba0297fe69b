/*
 * Paints a ready rating layout by mapping its fractions to points, with y counted up from the
 * bottom margin. The work is static and takes everything as arguments; the widget just supplies
 * its layout, size and appearance. The order matters: rules and bars lie at the back, the
 * competitor's line above them and the app's own line with its end marker on top. Both lines go
 * through the same segment helper, which keeps separate segments unjoined.
 */
#include "Trends/RatingCanvas.h"

#include "Instruments/InstrumentText.h"
#include "Strings/OverviewScale.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Trends/ChartText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallisk {

namespace {

using RatingSegments = std::vector<std::vector<RatingChartLayout::Point>>;

// Each segment apart: a lone reading as a dot of 5 points, more as one stroke.
void strokeRatingSegments(QPainter& painter, const RatingSegments& segments, const QPen& pen,
                          const QSizeF& size)
{
    for (const auto& segment : segments) {
        if (segment.empty()) continue;
        // A path with one point has no length to stroke, so the reading is drawn as a filled dot
        // in the pen's colour.
        if (segment.size() == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            painter.drawEllipse(RatingCanvas::map(segment.front(), size), 2.5, 2.5);
            continue;
        }
        QPainterPath path;
        path.moveTo(RatingCanvas::map(segment.front(), size));
        for (std::size_t i = 1; i < segment.size(); ++i)
            path.lineTo(RatingCanvas::map(segment[i], size));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

} // namespace

RatingCanvas::RatingCanvas(RatingChartLayout layout, QWidget* parent)
    : QWidget(parent), m_layout(std::move(layout))
{
}

QPointF RatingCanvas::map(const RatingChartLayout::Point& point, const QSizeF& size)
{
    // The width is kept at least 1 point, as in paint(). On a 330 by 130 canvas the plot measures
    // 300 by 100, so the point (0.5, 1) lands at (28 + 150, 108 - 100) = (178, 8).
    const double scale = std::max(1.0, size.width() - kLeft - kRight);
    const double plot = size.height() - kTop - kBottom;
    return QPointF(kLeft + point.x * scale, (size.height() - kBottom) - point.y * plot);
}

void RatingCanvas::paint(QPainter& painter, const QSizeF& size, const RatingChartLayout& layout,
                         Appearance appearance)
{
    const double canvasWidth = size.width();
    const double canvasHeight = size.height();
    const double plot = canvasHeight - kTop - kBottom;
    // This must stay the same as the scale in map(), or the bars would drift sideways from the
    // lines.
    const double scale = std::max(1.0, canvasWidth - kLeft - kRight);
    painter.setRenderHint(QPainter::Antialiasing);

    const QFont numeral = Typeface::numeral(11);
    for (const auto& [fraction, label] :
         {std::pair{1.0, layout.highLabel}, std::pair{0.0, layout.lowLabel}}) {
        // Fraction 1 gives kTop and fraction 0 the bottom of the plot, the same heights map()
        // gives to y values of 1 and 0.
        const double y = (canvasHeight - kBottom) - fraction * plot;
        painter.setPen(QPen(Palette::rule.resolve(appearance), 1));
        painter.drawLine(QPointF(kLeft, y), QPointF(canvasWidth - kRight, y));
        painter.setPen(Palette::graphite.resolve(appearance));
        ChartText::draw(painter, toQString(label), numeral, QPointF(kLabelX, y),
                        Qt::AlignRight | Qt::AlignVCenter);
    }

    QColor barColour = Palette::graphite.resolve(appearance);
    barColour.setAlphaF(float(kBarOpacity));
    for (const auto& bar : layout.bars) {
        if (bar.height <= 0) continue;
        // The bars share the plot with the lines but use only its lower part: in a plot 100 points
        // high, a bar of height 1 rises 40 points and one of 0.5 rises 20.
        const double h = bar.height * plot * kBarReach;
        const double left = kLeft + bar.x0 * scale;
        const double right = kLeft + bar.x1 * scale;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(left, (canvasHeight - kBottom) - h, right - left, h), 1.5, 1.5);
        painter.fillPath(shape, barColour);
    }

    QPen dashed(Palette::graphite.resolve(appearance), 1.3, Qt::CustomDashLine, Qt::RoundCap,
                Qt::MiterJoin);
    // Qt counts dashes in line widths: 4 on and 3 off in points.
    dashed.setDashPattern({4 / 1.3, 3 / 1.3});
    dashed.setMiterLimit(10);
    // Drawn before the app's line, so the solid line stays unbroken where the two cross.
    strokeRatingSegments(painter, layout.competitor, dashed, size);

    QPen solid(Palette::signal.resolve(appearance), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    solid.setMiterLimit(10);
    strokeRatingSegments(painter, layout.line, solid, size);
    // The marker sits on the last point of the last segment. With a radius of 3 it covers the 2.5
    // dot drawn when that segment is a lone reading.
    if (!layout.line.empty() && !layout.line.back().empty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::signal.resolve(appearance));
        painter.drawEllipse(map(layout.line.back().back(), size), 3, 3);
    }

    // The caption explains the bars, so it goes when the layout has none. It sits in the bottom
    // margin, its middle 6 points above the canvas edge.
    if (!layout.bars.empty()) {
        painter.setPen(Palette::graphite.resolve(appearance));
        ChartText::draw(painter, upperInLanguage(Strings::OverviewScale::newRatingsEachWeek()),
                        trackedEngraved(9, 0.9), QPointF(canvasWidth - kRight, canvasHeight - 6),
                        Qt::AlignRight | Qt::AlignVCenter);
    }
}

void RatingCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QSizeF(size()), m_layout, appearanceOf(*this));
}

} // namespace tallisk
