#pragma once

#include "ReadModels/Bands.h"
#include "Theme/Palette.h"

#include <QWidget>

#include <vector>

namespace tallisk {

// How many keywords fall in each rank band, as one bar of capsules 2 points apart: top 10 in
// signal, 11 to 50 in ink, beyond in graphite, not ranked in hatch, corrected in amber, no measure
// in rule. The bands share `progress` of the width, from the leading edge; an empty band draws
// nothing and any other at least 2 points.
class BandBar final : public QWidget {
public:
    struct Segment {
        double x = 0;
        double width = 0;
        Tone tone;
        bool operator==(const Segment&) const = default;
    };
    static std::vector<Segment> segments(const Bands& bands, double width, double progress);
    // Draws the bar into `bounds` in the colours of `widget`'s appearance: for views that draw a
    // bar of their own (one that grows in through DrawProgress).
    static void draw(QPainter& painter, const QRectF& bounds, const Bands& bands, double progress,
                     const QWidget& widget);

    BandBar(Bands bands, double progress, QWidget* parent = nullptr);

    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bands m_bands;
    double m_progress;
};

} // namespace tallisk
