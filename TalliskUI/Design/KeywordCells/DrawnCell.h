#pragma once

#include "Glyphs/Ph.h"
#include "Theme/Palette.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;
class QRectF;

namespace tallisk {

// One piece of a drawn cell: a text, a glyph or a meter bar, in a palette tone.
struct CellRun {
    enum class Kind { text, glyph, meter };

    Kind kind = Kind::text;
    QString text;
    QFont font;
    Ph glyph{};
    double glyphSize = 0;
    PhWeight weight = PhWeight::regular;
    Tone tone = Palette::ink;
    double opacity = 1;
    // The least width the run takes (a figure in a fixed frame); content sits at its left.
    double minWidth = 0;
    // A text wraps onto at most this many lines and is cut at the end of the last.
    int maxLines = 1;
    // A meter's share, meaningful from 0 to 1.
    double meterValue = 0;

    // Shown as plain text, whatever it holds.
    static CellRun label(QString text, QFont font, Tone tone);
    static CellRun icon(Ph glyph, double size, PhWeight weight, Tone tone);
    static CellRun meter(double value, Tone tint);
};

// A small cell of a list drawn straight onto its canvas: runs side by side, centred vertically,
// at the leading edge of the frame it is given. A table of thousands of rows paints these rather
// than holding a widget per cell; `CellView` shows one as a widget where a page lays cells out.
struct DrawnCell {
    std::vector<CellRun> runs;
    double spacing = 0;
    // The tooltip as written (plain text); empty for none.
    QString help;
    // Glyphs stand on the first line of a wrapped text rather than the middle of all its lines.
    bool glyphsOnFirstLine = false;

    // The natural size of the cell when it may take at most `width` (a wrapping text fits itself
    // to what is left; a single line is cut with an ellipsis when it does not fit).
    QSizeF size(double width) const;
    // The natural size with no limit.
    QSizeF size() const;
    void paint(QPainter& painter, const QRectF& frame, Appearance appearance) const;
    // What the cell reads as: its texts run together.
    QString text() const;
    // What it shows within `width`: its texts as drawn, cut ones with their "…", run together.
    QString shownText(double width) const;
};

// A meter bar 56 by 5 points: a track in the rule colour and a fill in proportion to its value.
namespace Meter {

inline constexpr double kWidth = 56;
inline constexpr double kHeight = 5;
inline constexpr double kLeastFill = 3;
inline constexpr double kTrackOpacity = 0.8;

// The fill's width within `width`: the value held between 0 and 1 (no number counts as 0), but
// never under 3 points so a zero still shows a stub.
double fillWidth(double value, double width = kWidth);

} // namespace Meter

// One drawn cell as a widget: its size, its picture and its tooltip.
class CellView final : public QWidget {
public:
    explicit CellView(DrawnCell cell, QWidget* parent = nullptr);

    const DrawnCell& cell() const { return m_cell; }
    void setCell(DrawnCell cell);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawnCell m_cell;
};

} // namespace tallisk
