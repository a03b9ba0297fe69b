/*
 * Paints text with a separately drawn underline, so that the two can differ in colour and opacity.
 * Size hint, underline and painting measure with the same medium font, which is derived from the
 * widget's current font at each call. Press, hover, enabled and working state are read at paint
 * time, not stored here.
 */
#include "Controls/TextLinkButton.h"

#include "Controls/FocusMark.h"
#include "Theme/Palette.h"
#include "Working/Working.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallisk {

TextLinkButton::TextLinkButton(const QString& text, QWidget* parent)
    : ButtonBase(parent, Hover::instant)
{
    setText(text);
    // The text fills the button to its edges: the focus ring stands clear of its letters.
    FocusMark::giveRoom(*this, QMargins(FocusMark::kTextRoom, 2, FocusMark::kTextRoom, 2));
}

double TextLinkButton::textOpacity() const
{
    // Disabled wins over pressed; a disabled button whose job is running passes this test and
    // keeps full ink unless it is down.
    if (!isEnabled() && !isWorking(*this)) return kDisabledOpacity;
    return isDown() ? kPressedOpacity : 1;
}

bool TextLinkButton::inkUnderline() const
{
    return hovering() && isEnabled();
}

QFont TextLinkButton::linkFont() const
{
    QFont medium = font();
    medium.setWeight(QFont::Medium);
    return medium;
}

QSize TextLinkButton::sizeHint() const
{
    const QFontMetricsF metrics(linkFont());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))),
            static_cast<int>(std::ceil(metrics.height()))};
}

QRectF TextLinkButton::underlineRect() const
{
    const QFontMetricsF metrics(linkFont());
    // A thin font still gets one whole unit: 0.6 rounds to 1, and 0.3 rounds to 0 and is raised to
    // 1.
    const double thickness = std::max(std::round(metrics.lineWidth()), 1.0);
    const double y = std::round(metrics.ascent() + metrics.underlinePos());
    return {0, y, metrics.horizontalAdvance(text()), thickness};
}

void TextLinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = linkFont();
    const QFontMetricsF metrics(font);
    QColor ink = resolve(Palette::ink, *this);
    ink.setAlphaF(float(textOpacity()));
    painter.setFont(font);
    painter.setPen(ink);
    // underlineRect() starts from the same ascent and from x = 0; move one without the other and
    // the line leaves its text.
    const double baseline = metrics.ascent();
    painter.drawText(QPointF(0, baseline), text());

    QColor underline =
        inkUnderline() ? resolve(Palette::ink, *this) : resolve(Palette::graphite, *this);
    if (!inkUnderline()) underline.setAlphaF(float(kRestingUnderlineOpacity));
    painter.fillRect(underlineRect(), underline);
}

} // namespace tallisk
