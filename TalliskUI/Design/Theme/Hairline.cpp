/*
 * Paints a one-point rule that can ride on a row: over() makes the line a child of the row and
 * filters the row's events, so each resize of the row lays it out again.
 */
#include "Theme/Hairline.h"

#include "Theme/Palette.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace tallisk {

Hairline::Hairline(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Hairline* Hairline::over(QWidget& row, int inset)
{
    auto* line = new Hairline(&row);
    line->m_inset = inset;
    line->follow();
    row.installEventFilter(line);
    return line;
}

void Hairline::follow()
{
    setGeometry(m_inset, 0, std::max(0, parentWidget()->width() - 2 * m_inset), 1);
    raise();
}

bool Hairline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) follow();
    return QWidget::eventFilter(watched, event);
}

void Hairline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor colour = resolve(Palette::rule, *this);
    colour.setAlphaF(float(kOpacity));
    painter.fillRect(rect(), colour);
}

} // namespace tallisk
