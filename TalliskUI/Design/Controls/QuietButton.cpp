/*
 * Shows bare text as a button, its colour chosen afresh at each paint from the pointer and press
 * state, with no steps between the two tones.
 */
#include "Controls/QuietButton.h"

#include "Controls/FocusMark.h"
#include "Theme/Palette.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallisk {

QuietButton::QuietButton(const QString& text, double size, bool padded, QWidget* parent)
    : ButtonBase(parent, Hover::instant), m_padded(padded)
{
    setText(text);
    setAccessibleName(text);
    setFont(Typeface::system(size, padded ? QFont::Normal : QFont::Medium));
    // The letters reach the button's sides (and, unpadded, its top and bottom): the focus ring
    // stands clear of them.
    constexpr int room = FocusMark::kTextRoom;
    FocusMark::giveRoom(*this, padded ? QMargins(room, 0, room, 0) : QMargins(room, 2, room, 2));
}

bool QuietButton::inked() const
{
    // A press from the keyboard inks the text too, with the pointer elsewhere.
    return hovering() || isDown();
}

QSize QuietButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const double vertical = m_padded ? 2 * kPadding : 0;
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))),
            static_cast<int>(std::ceil(metrics.height() + vertical))};
}

void QuietButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(resolve(inked() ? Palette::ink : Palette::graphite, *this));
    painter.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace tallisk
