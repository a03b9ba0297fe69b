/*
 * Paints a rounded, outlined card in a popup window that takes its anchor's palette, so theme
 * colours resolve from the same palette.
 */
#include "Rows/PopoverCard.h"

#include "Theme/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace tallisk {

PopoverCard::PopoverCard(QWidget& anchor) : QFrame(&anchor, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Keeps the area outside the rounded corners see-through instead of a filled rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setPalette(anchor.palette());
}

void PopoverCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(shape, resolve(Palette::surface, *this));
    painter.strokePath(shape, QPen(resolve(Palette::rule, *this), 1));
}

} // namespace tallisk
