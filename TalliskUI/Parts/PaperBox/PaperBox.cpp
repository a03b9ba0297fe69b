/*
 * Paints a rounded paper frame behind a single content widget, which a column layout insets by the
 * given margins.
 */
#include "PaperBox/PaperBox.h"

#include "Layouts/BareLayout.h"
#include "Theme/Palette.h"

#include <QPainter>

namespace tallisk {

PaperBox::PaperBox(QMargins margins, QWidget* parent)
    : QWidget(parent), m_content(new QWidget(this))
{
    auto* column = BareLayout::column(this, 0);
    column->setContentsMargins(margins);
    column->addWidget(m_content);
}

void PaperBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen covers half its width on either side of the path, so this inset keeps the rule inside
    // the widget; the radius drops to 7.5 to match.
    const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(resolve(Palette::paper, *this));
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    painter.drawRoundedRect(inside, kRadius - 0.5, kRadius - 0.5);
}

} // namespace tallisk
