#pragma once

#include "Records/ObservationStatus.h"
#include "Theme/Palette.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace tallisk {

// How one reading looks as a figure: the text, face, tone and strength of a rank, of ">" and the
// depth, of a corrected term or a doubtful rank, or a hatched block for a measurement that did not
// happen. `StatusValue` shows it as a widget; tables that paint many readings at once paint it.
struct StatusFigure {
    enum class Kind { text, corrected, hatched };

    static constexpr double kStaleOpacity = 0.55;
    static constexpr double kHatchWidth = 34;
    static constexpr double kHatchHeight = 18;
    static constexpr double kArrowSize = 14;

    Kind kind = Kind::text;
    QString text;
    QFont font;
    Tone tone = Palette::graphite;
    double opacity = 1;

    // `size` is the rank's size in the numeral face; `stale` dims a rank.
    static StatusFigure of(const std::optional<ObservationStatus>& status, double size, bool stale);

    // Paints the figure centred in `frame` on one line. A text wider than the frame is set smaller,
    // down to `minimumScale` of its size; a corrected term that does not fit gives way to an arrow.
    void paint(QPainter& painter, const QRectF& frame, Appearance appearance,
               double minimumScale = 1) const;
};

} // namespace tallisk
