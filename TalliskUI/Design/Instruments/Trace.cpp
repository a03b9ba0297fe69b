/*
 * Draws a series of daily ranks as a small line chart, with lower rank numbers nearer the top. The
 * widget holds the points, tone and progress and passes them to a static draw, which needs only a
 * painter and a size and so also works without a widget. That function goes over the same points
 * several times: once to find the range of ranks, once for the hatching and once for the line,
 * which lies over the hatching and ends in the dot.
 */
#include "Instruments/Trace.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace tallisk {

namespace {

// The range and the line both take their ranks from here, so a day left off the line cannot
// stretch the scale either.
std::optional<std::int64_t> measuredRank(const SeriesPoint& point)
{
    if (!point.status) return std::nullopt;
    if (const auto* measured = point.status->as<ObservationStatus::Measured>())
        return measured->rank;
    return std::nullopt;
}

// A day without any status is not hatched: it leaves a plain gap, unlike one whose measurement
// failed or was skipped.
bool unmeasured(const SeriesPoint& point)
{
    if (!point.status) return false;
    const auto which = point.status->statusCase();
    return which == ObservationStatus::Case::failed || which == ObservationStatus::Case::skipped;
}

} // namespace

Trace::Trace(std::vector<SeriesPoint> points, Tone colour, double progress, QWidget* parent)
    : QWidget(parent), m_points(std::move(points)), m_colour(colour), m_progress(progress)
{
}

void Trace::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void Trace::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, QSizeF(size()), m_points, resolve(m_colour, *this),
         resolve(Palette::hatch, *this), m_progress);
}

void Trace::draw(QPainter& painter, QSizeF size, const std::vector<SeriesPoint>& points,
                 const QColor& colour, const QColor& hatch, double progress)
{
    const double W = size.width();
    const double H = size.height();
    std::optional<std::int64_t> lo;
    std::optional<std::int64_t> hi;
    for (const auto& point : points) {
        if (const auto rank = measuredRank(point)) {
            lo = std::min(lo.value_or(*rank), *rank);
            hi = std::max(hi.value_or(*rank), *rank);
        }
    }
    // lo and hi are set together, so testing one covers both. Past this point at least one day is
    // measured, which makes reading *last at the end valid, and the division by size - 1 below
    // cannot be by zero.
    if (!lo || points.size() < 2) return;

    // The clip, pen and brush set below must not leak into the caller's painter. Progress moves
    // only the right edge of the clip, so the chart is uncovered from the left and its shape stays
    // the same throughout.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Four points of room beyond the edges for the round caps, the dot and the hatching.
    painter.setClipRect(QRectF(-4, -4, progress * W + 8, H + 8));
    // A span under four ranks is drawn as four, so a flat series does not swing across the height.
    const double span = std::max(4.0, double(*hi - *lo));
    const double step = W / double(points.size() - 1);
    const double cell = std::max(3.0, step);
    // The best rank sits 3 below the top edge and larger numbers go down. With a height of 26 and
    // ranks 5 to 9 the span is 4, so rank 5 is at 3, rank 7 at 13 and rank 9 at 23.
    const auto yOf = [&](std::int64_t rank) { return double(rank - *lo) / span * (H - 6) + 3; };

    QPainterPath hatching;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!unmeasured(points[i])) continue;
        // The cell is centred on the day's point. Lines start a full height further left because
        // each one moves right by H as it climbs to the top.
        const double left = double(i) * step - step / 2;
        // Not clipped to the cell: each such day is a slanted band of parallel lines.
        for (double t = left - H; t < left + cell; t += kHatchSpacing) {
            hatching.moveTo(t, H);
            hatching.lineTo(t + H, 0);
        }
    }
    painter.strokePath(hatching, QPen(hatch, 1));

    QPainterPath line;
    std::optional<QPointF> last;
    bool previousMeasured = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto rank = measuredRank(points[i]);
        if (!rank) {
            // The next measured day then starts a new subpath, so the line never bridges a gap.
            previousMeasured = false;
            continue;
        }
        const QPointF at(double(i) * step, yOf(*rank));
        if (previousMeasured)
            line.lineTo(at);
        else
            line.moveTo(at);
        previousMeasured = true;
        last = at;
    }
    QPen pen(colour, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.strokePath(line, pen);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(*last, kDotDiameter / 2, kDotDiameter / 2);
    painter.restore();
}

} // namespace tallisk
