/*
 * Paints two capsules, a track over the whole widget and the done share on top. The value is kept
 * as given and limited only in fillWidth, at paint time.
 */
#include "Figures/ProgressBar.h"

#include "Theme/Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kLeastFill = 4;
constexpr double kProgressTrackOpacity = 0.8;

void fillCapsule(QPainter& painter, const QRectF& frame, const QColor& colour)
{
    QPainterPath capsule;
    // Half the shorter side: a fill of 4 by 4 becomes a full circle of radius 2.
    const double radius = std::min(frame.width(), frame.height()) / 2;
    capsule.addRoundedRect(frame, radius, radius);
    painter.fillPath(capsule, colour);
}

} // namespace

ProgressBar::ProgressBar(double value, QWidget* parent) : QWidget(parent), m_value(value)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressBar::setValue(double value)
{
    m_value = value;
    update();
}

double ProgressBar::fillWidth(double value, double width)
{
    // Comparisons with NaN are false, so it would slip through the limits below, std::max
    // included; it must be caught first.
    if (std::isnan(value)) return kLeastFill;
    double fill = value * width;
    if (value <= 0) fill = 0;
    if (value > 1) fill = width;
    // At width 200, a share of 0.01 would give 2 and is raised to 4, while 1.5 has already been
    // cut to 200.
    return std::max(fill, kLeastFill);
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor track = resolve(Palette::rule, *this);
    track.setAlphaF(float(kProgressTrackOpacity));
    fillCapsule(painter, QRectF(rect()), track);
    fillCapsule(painter, QRectF(0, 0, fillWidth(m_value, width()), height()),
                resolve(Palette::gain, *this));
}

} // namespace tallisk
