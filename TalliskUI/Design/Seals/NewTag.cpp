/*
 * Draws one upper-cased, translated word inside an outline. The font is set on the widget in the
 * constructor, and baseline(), sizeHint() and paintEvent() all read it from there, so measuring
 * and drawing agree. The word is fetched once and stays as it was when the tag was built.
 */
#include "Seals/NewTag.h"

#include "Instruments/InstrumentText.h"
#include "Strings/ToWatch.h"
#include "Theme/Palette.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallisk {

NewTag::NewTag(QWidget* parent)
    : QWidget(parent), m_text(upperInLanguage(Strings::ToWatch::newTag()))
{
    setFont(trackedEngraved(9, 0.9));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double NewTag::baseline() const
{
    return kVerticalPadding + QFontMetricsF(font()).ascent();
}

QSize NewTag::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text) + 2 * kHorizontalPadding)),
            static_cast<int>(std::ceil(metrics.height() + 2 * kVerticalPadding))};
}

void NewTag::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = resolve(Palette::ink, *this);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(QPointF(kHorizontalPadding, baseline()), m_text);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    // The path runs half a unit inside the edge, so a radius of 3.5 gives the stroke's outer edge
    // the full radius of 4.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5,
                            kCornerRadius - 0.5);
}

} // namespace tallisk
