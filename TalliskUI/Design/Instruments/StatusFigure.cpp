/*
 * Decides how a reading looks and paints it. The function of() turns a status into a plain value
 * of text, font, tone, opacity and kind, and paint() draws that value into a frame with any
 * painter, restoring the painter's state on each way out.
 */
#include "Instruments/StatusFigure.h"

#include "Figures/Hatching.h"
#include "Glyphs/Ph.h"
#include "Instruments/StatusText.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tallisk {

namespace {

constexpr double kSmallTextSize = 12;
constexpr double kCorrectedSize = 12.5;
// From this size a doubtful figure is large enough for plain amber.
constexpr double kLargeSuspect = 18;

// Both limits belong to the better band: 10 is still signal and 50 still ink, while 51 is
// graphite.
Tone rankTone(std::int64_t rank)
{
    if (rank <= 10) return Palette::signal;
    if (rank <= 50) return Palette::ink;
    return Palette::graphite;
}

} // namespace

StatusFigure StatusFigure::of(const std::optional<ObservationStatus>& status, double size,
                              bool stale)
{
    StatusFigure figure;
    figure.text = toQString(StatusText::shortText(status));
    figure.font = Typeface::system(kSmallTextSize);
    // Without a status the ellipsis keeps the small system face and the default graphite tone.
    if (!status) return figure;
    using Case = ObservationStatus::Case;
    switch (status->statusCase()) {
    case Case::measured:
        figure.font = Typeface::numeral(size);
        figure.tone = rankTone(status->as<ObservationStatus::Measured>()->rank);
        // Only a measured rank is dimmed; the other cases ignore the stale flag.
        if (stale) figure.opacity = kStaleOpacity;
        break;
    case Case::notRanked:
        break;
    case Case::corrected:
        figure.kind = Kind::corrected;
        figure.font = Typeface::system(kCorrectedSize, QFont::Medium);
        figure.tone = Palette::amberInk;
        break;
    case Case::suspect:
        figure.font = Typeface::numeral(size);
        // Smaller doubtful figures take the ink variant of amber: size 18 is plain amber, 17 is
        // not.
        figure.tone = size >= kLargeSuspect ? Palette::amber : Palette::amberInk;
        break;
    case Case::failed:
    case Case::skipped:
        figure.kind = Kind::hatched;
        figure.text.clear();
        break;
    }
    return figure;
}

void StatusFigure::paint(QPainter& painter, const QRectF& frame, Appearance appearance,
                         double minimumScale) const
{
    painter.save();
    if (kind == Kind::hatched) {
        QRectF block(0, 0, kHatchWidth, kHatchHeight);
        block.moveCenter(frame.center());
        HatchBlock::draw(painter, block, Palette::hatch.resolve(appearance));
        painter.restore();
        return;
    }
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    painter.setPen(tone.resolve(appearance));
    // A corrected term is never shrunk: it is drawn whole or replaced by the arrow, so
    // minimumScale has no effect on it.
    if (kind == Kind::corrected && natural > frame.width()) {
        QRectF square(0, 0, kArrowSize, kArrowSize);
        square.moveCenter(frame.center());
        Glyphs::draw(painter, Ph::arrowUUpRight, square.topLeft(), kArrowSize, PhWeight::bold);
        painter.restore();
        return;
    }
    QFont set = font;
    if (natural > frame.width() && natural > 0) {
        // A text 40 wide in a frame of 30 is set at 0.75 of its size. With a minimum of 0.8 it
        // stops there and is still about 32 wide; the default minimum of 1 keeps the full size.
        const double scale = std::max(minimumScale, frame.width() / natural);
        set.setPointSizeF(font.pointSizeF() * scale);
    }
    // Multiplies the painter's own opacity, so that a dimming set by the caller still counts.
    painter.setOpacity(painter.opacity() * opacity);
    painter.setFont(set);
    painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace tallisk
