/*
 * Draws the text before, the ordinal and the text after on one shared baseline. sizeHint() and
 * paintEvent() both build on baseline() and the same advances, so the fixed-size widget fits what
 * it paints; a change to the measure in one must be made in the other.
 */
#include "Theme/OrdinalFigure.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallisk {

OrdinalFigure::OrdinalFigure(OrdinalText ordinal, Tone tone, QWidget* parent)
    : OrdinalFigure({}, std::move(ordinal), {}, tone, parent)
{
}

OrdinalFigure::OrdinalFigure(QString before, OrdinalText ordinal, QString after, Tone tone,
                             QWidget* parent)
    : QWidget(parent), m_before(std::move(before)), m_ordinal(std::move(ordinal)),
      m_after(std::move(after)), m_tone(tone)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set once, as no method changes the texts afterwards.
    setAccessibleName(text());
}

QString OrdinalFigure::text() const
{
    return m_before + m_ordinal.number + m_ordinal.suffix + m_after;
}

double OrdinalFigure::baseline() const
{
    // The raised suffix may reach above the number's own ascent.
    const QFontMetricsF number(m_ordinal.numberFont);
    const QFontMetricsF suffix(m_ordinal.suffixFont);
    // With ascents of 20 and 12 and a raise of 10, the suffix reaches 22, so the baseline lies at
    // 22.
    return std::max(number.ascent(), suffix.ascent() + m_ordinal.raise);
}

QSize OrdinalFigure::sizeHint() const
{
    const QFontMetricsF number(m_ordinal.numberFont);
    const double width =
        number.horizontalAdvance(m_before) + m_ordinal.width() + number.horizontalAdvance(m_after);
    // Rounded up, since a fraction dropped here could clip the last glyph.
    return {int(std::ceil(width)), int(std::ceil(baseline() + number.descent()))};
}

void OrdinalFigure::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(resolve(m_tone, *this));
    const QFontMetricsF number(m_ordinal.numberFont);
    const double y = baseline();
    painter.setFont(m_ordinal.numberFont);
    painter.drawText(QPointF(0, y), m_before);
    const double start = number.horizontalAdvance(m_before);
    m_ordinal.draw(painter, QPointF(start, y));
    // Set again so the text after does not depend on the font the ordinal's drawing leaves in the
    // painter.
    painter.setFont(m_ordinal.numberFont);
    painter.drawText(QPointF(start + m_ordinal.width(), y), m_after);
}

} // namespace tallisk
