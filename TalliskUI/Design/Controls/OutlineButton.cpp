#include "Controls/OutlineButton.h"

#include "Theme/Palette.h"
#include "Theme/Typeface.h"
#include "Working/Working.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallisk {

OutlineButton::OutlineButton(const QString& text, bool compact, QWidget* parent)
    : ButtonBase(parent), m_compact(compact)
{
    setText(text);
    setFont(Typeface::system(compact ? 12 : 13, QFont::Medium));
}

QMarginsF OutlineButton::padding() const
{
    return m_compact ? QMarginsF(12, 4, 12, 4) : QMarginsF(16, 7, 16, 7);
}

QSize OutlineButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QMarginsF pad = padding();
    return {
        static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + pad.left() + pad.right())),
        static_cast<int>(std::ceil(metrics.height() + pad.top() + pad.bottom()))};
}

void OutlineButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) painter.setOpacity(0.75);
    const QRectF frame(rect());
    QPainterPath shape;
    shape.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    painter.fillPath(shape, resolve(Palette::surface, *this));

    const QColor rule = resolve(Palette::rule, *this);
    QColor hovered = resolve(Palette::ink, *this);
    hovered.setAlphaF(0.45f);
    const double level = isEnabled() && !isDown() ? hoverLevel() : 0;
    const auto mix = [level](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * level));
    };
    const QColor border(mix(rule.red(), hovered.red()), mix(rule.green(), hovered.green()),
                        mix(rule.blue(), hovered.blue()),
                        mix(255, static_cast<int>(hovered.alphaF() * 255)));
    QPainterPath edge;
    edge.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5,
                        kCornerRadius - 0.5);
    painter.strokePath(edge, QPen(border, 1));

    QColor ink = resolve(Palette::ink, *this);
    if (!isEnabled() && !isWorking(*this)) ink.setAlphaF(0.4f);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(frame, Qt::AlignCenter, text());
}

} // namespace tallisk
