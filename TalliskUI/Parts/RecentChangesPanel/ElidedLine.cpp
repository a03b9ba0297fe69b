/*
 * Shows one line of text, shortened only as it is painted, so text() stays whole. Measuring,
 * cutting and painting all use the widget's own font, set in the constructor.
 */
#include "RecentChangesPanel/ElidedLine.h"

#include "Theme/QtText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallisk {

ElidedLine::ElidedLine(const QString& text, Tone tone, const QFont& font, QWidget* parent)
    : QWidget(parent), m_text(text), m_tone(tone)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

bool ElidedLine::cut() const
{
    // Half a point of tolerance: at a width of 100, text of 100.4 does not count as cut, text of
    // 100.6 does.
    return QFontMetricsF(font()).horizontalAdvance(m_text) > width() + 0.5;
}

QSize ElidedLine::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))),
            static_cast<int>(std::ceil(metrics.height()))};
}

QSize ElidedLine::minimumSizeHint() const
{
    // Room for the ellipsis alone, which lets a layout squeeze the line far below its text.
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(u'…'))),
            static_cast<int>(std::ceil(metrics.height()))};
}

void ElidedLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(resolve(m_tone, *this));
    const QFontMetricsF metrics(font());
    // The point given is the baseline, hence the ascent as y.
    painter.drawText(QPointF(0, metrics.ascent()),
                     metrics.elidedText(m_text, Qt::ElideRight, width()));
}

void ElidedLine::resizeEvent(QResizeEvent* event)
{
    // An empty text removes the tooltip once the line fits again.
    setToolTip(cut() ? plainToolTip(m_text) : QString());
    QWidget::resizeEvent(event);
}

} // namespace tallisk
