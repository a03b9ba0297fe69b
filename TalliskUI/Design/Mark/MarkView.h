#pragma once

#include "Theme/Palette.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace tallisk {

// The product mark's level of detail: the small cut has a heavier ring, a solid pivot and a
// straight bar for a needle; the two larger ones a lighter ring, a hollow pivot and a tapered
// needle.
enum class MarkCut { small, medium, display };

// The measures of one cut on the mark's 32-unit design grid (origin top left, y down, centre at
// (16, 16)). The ring is an arc of 315° clockwise from straight right, leaving its gap up and to
// the right; the needle points straight right, at the start of the ring.
struct MarkGeometry {
    double ringRadius = 0;
    double ringWidth = 0;
    double pivotRadius = 0;
    // None: the pivot is a solid disc.
    std::optional<double> holeRadius;
    double halfThickness = 0;
    // Where the needle's edges meet the pivot, moved 8 % towards the centre so the pivot covers
    // the join.
    double rootX = 0;
    // The needle's outline, closed: four points for the small cut, three for the others.
    std::vector<QPointF> needle;

    static MarkGeometry of(MarkCut cut);
};

// The cut that suits a mark drawn `side` points wide: small up to 32, medium under 100, display
// from 100.
MarkCut markCutFor(double side);

// The largest square that fits `bounds`, centred on it.
QRectF fittedSquare(const QRectF& bounds);

// Draws the mark in the largest square that fits `bounds`, centred: the ring and the pivot in
// `ink`, the needle in `signal`. A transparent colour leaves its parts out. No cut: by size.
void drawMark(QPainter& painter, const QRectF& bounds, std::optional<MarkCut> cut,
              const QColor& ink, const QColor& signal);

// The product mark as a view: square, as large as its space allows, in two palette tones that
// follow the appearance.
class MarkView final : public QWidget {
public:
    MarkView(std::optional<MarkCut> cut, Tone ink, Tone signal, QWidget* parent = nullptr);

    // The cut it draws at its present size.
    MarkCut drawnCut() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<MarkCut> m_cut;
    Tone m_ink;
    Tone m_signal;
};

} // namespace tallisk
