#pragma once

#include "Mark/MarkView.h"

#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

namespace tallisk {

// The welcome example's dial: the product mark's ring of 315° with 21 ticks inside it, and its
// needle turned along the ring to a fraction of the scale (0 at 3 o'clock where the ring starts,
// 1 at half past one where it ends). The face keeps square, centred, whatever frame it is given,
// and takes the mark's cut for its side. Only the needle depends on the fraction: the ring and
// ticks are drawn once per side and appearance. Hidden from accessibility.
class RankDial final : public QWidget {
public:
    static constexpr double kSweepDegrees = 315;
    static constexpr int kTicks = 21;

    explicit RankDial(double fraction, QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    // The cut drawn at the present size.
    MarkCut cut() const;

    // The square the dial is drawn in, within `bounds`.
    static QRectF face(const QRectF& bounds);
    static MarkCut cutFor(double side);
    // The ring's radius and line width for a side.
    static double ringRadius(double side);
    static double ringWidth(double side);
    // The needle polygon turned clockwise by fraction × 315° about the centre of `rect`'s square.
    static QPainterPath needle(const QRectF& rect, double fraction, MarkCut cut);
    // A disc, and for the larger cuts a hole in it: fill it by the even-odd rule.
    static QPainterPath pivot(const QRectF& rect, MarkCut cut);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawFace(QPainter& painter, const QRectF& square) const;

    double m_fraction;
    QPixmap m_face;
    QString m_faceKey;
};

} // namespace tallisk
