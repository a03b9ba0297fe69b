/*
 * Lays out six counts as a row of coloured capsules and paints them. `segments` computes positions
 * and widths from zero, `draw` shifts them into the given rectangle, and the widget paints itself
 * through the same `draw`. The layout is recomputed at each paint, so a new progress needs just a
 * repaint.
 */
#include "Icons/BandBar.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <utility>

namespace tallisk {

std::vector<BandBar::Segment> BandBar::segments(const Bands& bands, double width, double progress)
{
    const std::array parts{
        std::pair{bands.top10, Palette::signal},    std::pair{bands.top50, Palette::ink},
        std::pair{bands.beyond, Palette::graphite}, std::pair{bands.absent, Palette::hatch},
        std::pair{bands.corrected, Palette::amber}, std::pair{bands.noMeasure, Palette::rule}};
    std::int64_t total = 0;
    for (const auto& part : parts)
        total += part.first;
    const double usable = width * progress;
    std::vector<Segment> made;
    double x = 0;
    for (const auto& [count, tone] : parts) {
        if (count < 1) continue;
        // The 2 points taken off make room for the gap. Over 102 points, counts of 50 and 50 give
        // 49 each, the second starting at 51. A count of 1 in 100 over 100 points gives -1, raised
        // to 2. The total is kept at 1 or more to avoid dividing by zero.
        const double share =
            std::max(2.0, double(count) * usable / double(std::max<std::int64_t>(total, 1)) - 2);
        // The gap precedes each segment but the first, so a skipped band leaves no double gap.
        if (!made.empty()) x += 2;
        made.push_back(Segment{x, share, tone});
        x += share;
    }
    return made;
}

BandBar::BandBar(Bands bands, double progress, QWidget* parent)
    : QWidget(parent), m_bands(bands), m_progress(progress)
{
}

void BandBar::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void BandBar::draw(QPainter& painter, const QRectF& bounds, const Bands& bands, double progress,
                   const QWidget& widget)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double height = bounds.height();
    for (const Segment& segment : segments(bands, bounds.width(), progress)) {
        QPainterPath capsule;
        const double radius = std::min(segment.width, height) / 2;
        capsule.addRoundedRect(
            QRectF(bounds.left() + segment.x, bounds.top(), segment.width, height), radius, radius);
        painter.fillPath(capsule, resolve(segment.tone, widget));
    }
}

void BandBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, QRectF(rect()), m_bands, m_progress, *this);
}

} // namespace tallisk
