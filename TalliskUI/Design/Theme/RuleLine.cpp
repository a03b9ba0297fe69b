/*
 * Paints a strip fixed at one pixel high, resolving its colour anew at each paint.
 */
#include "Theme/RuleLine.h"

#include "Theme/Palette.h"

#include <QPainter>

namespace tallisk {

RuleLine::RuleLine(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RuleLine::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::rule, *this));
}

} // namespace tallisk
