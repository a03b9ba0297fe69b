/*
 * Draws a ruler filled up to a fraction of its width, either as a widget or, through the static
 * draw, with another widget's painter. Both ways get their marks from ticks(), which works in
 * coordinates starting at 0; draw moves the painter to the bounds before placing them. Progress is
 * not limited to 1 here, so a greater value runs past the width.
 */
#include "Figures/GraduatedRule.h"

#include <QPainter>

namespace tallisk {

namespace {

constexpr double kMinorShare = 0.45;
constexpr double kMinorOpacity = 0.8;

} // namespace

std::vector<GraduatedRule::Tick> GraduatedRule::ticks(double width, double progress)
{
    const double reach = width * progress;
    std::vector<Tick> made;
    if (reach < 0) return made;
    // At width 50 and progress 0.5 the reach is 25: ticks at 0, 8, 16 and 24, of which only 0 is
    // major. A reach of 0 still gives the tick at 0.
    for (int i = 0; kTickStep * i <= reach; ++i)
        made.push_back(Tick{kTickStep * i, i % 5 == 0});
    return made;
}

void GraduatedRule::draw(QPainter& painter, const QRectF& bounds, double progress,
                         const QColor& colour, const std::optional<QColor>& accent)
{
    const double width = bounds.width();
    const double height = bounds.height();
    const double reach = width * progress;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(bounds.topLeft());
    if (reach > 0) painter.fillRect(QRectF(0, height - 1, reach, 1), colour);
    QColor minor = colour;
    // Scales the caller's alpha rather than replacing it: 0.45 becomes 0.36.
    minor.setAlphaF(colour.alphaF() * float(kMinorOpacity));
    for (const Tick& tick : ticks(width, progress)) {
        const double tall = tick.major ? height : kMinorShare * height;
        painter.fillRect(QRectF(tick.x, height - tall, 1, tall), tick.major ? colour : minor);
    }
    if (accent && progress >= 1) painter.fillRect(QRectF(kEndMarkX, 0, 2, height), *accent);
    painter.restore();
}

GraduatedRule::GraduatedRule(double progress, Tone colour, std::optional<Tone> accent,
                             double opacity, QWidget* parent)
    : QWidget(parent), m_progress(progress), m_colour(colour), m_accent(accent), m_opacity(opacity)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GraduatedRule::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void GraduatedRule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor colour = resolve(m_colour, *this);
    colour.setAlphaF(float(m_opacity));
    std::optional<QColor> accent;
    if (m_accent) accent = resolve(*m_accent, *this);
    draw(painter, QRectF(rect()), m_progress, colour, accent);
}

} // namespace tallisk
