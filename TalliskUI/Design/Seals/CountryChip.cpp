/*
 * Draws two small fixed-size text marks by hand, one for a country code and one for a signed
 * change. Both take their value in the constructor and keep it. Each sizeHint measures with the
 * fonts and spacing that the matching paintEvent draws with, so a change to either must be made in
 * both or the text is cut or off balance.
 */
#include "Seals/CountryChip.h"

#include "Glyphs/Ph.h"
#include "Strings/Today.h"
#include "Strings/TextHelpers.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallisk {

namespace {

constexpr double kChipHorizontal = 6;
constexpr double kChipVertical = 2.5;
constexpr double kCaretSize = 10;

QFont deltaEqualsFont()
{
    return Typeface::system(12, QFont::DemiBold);
}

} // namespace

// The code is shown in capitals but looked up in lower case, so the caller may pass either.
CountryChip::CountryChip(const QString& country, QWidget* parent)
    : QWidget(parent), m_code(country.toUpper())
{
    setToolTip(plainToolTip(toQString(Strings::countryName(country.toLower().toStdString()))));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont CountryChip::chipFont() const
{
    QFont font = Typeface::engraved(9.5);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.95);
    return font;
}

QSize CountryChip::sizeHint() const
{
    const QFontMetricsF metrics(chipFont());
    // Rounded up, since rounding down could clip the last fraction of the text.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_code) + 2 * kChipHorizontal)),
            static_cast<int>(std::ceil(metrics.height() + 2 * kChipVertical))};
}

void CountryChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke 1 wide is centred on its path, so the half-unit inset keeps all of it inside the
    // widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, 4, 4);
    painter.fillPath(shape, resolve(Palette::paper, *this));
    painter.strokePath(shape, QPen(resolve(Palette::rule, *this), 1));
    painter.setFont(chipFont());
    painter.setPen(resolve(Palette::graphite, *this));
    const QFontMetricsF metrics(chipFont());
    // drawText takes the baseline, not the top, hence the ascent added to the top padding.
    painter.drawText(QPointF(kChipHorizontal, kChipVertical + metrics.ascent()), m_code);
}

DeltaLabel::DeltaLabel(std::int64_t delta, QWidget* parent) : QWidget(parent), m_delta(delta)
{
    // A loss is passed as a positive count, so -3 asks for lost(3). Zero matches neither test and
    // gets no tooltip.
    if (delta > 0) setToolTip(plainToolTip(toQString(Strings::Today::gained(delta))));
    if (delta < 0) setToolTip(plainToolTip(toQString(Strings::Today::lost(-delta))));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DeltaLabel::sizeHint() const
{
    if (m_delta == 0) {
        const QFontMetricsF metrics(deltaEqualsFont());
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("=")))),
                static_cast<int>(std::ceil(metrics.height()))};
    }
    const QFontMetricsF number(Typeface::numeral(14));
    const QFontMetricsF surrounding(Typeface::system(13));
    // The gap is as wide as a space in the 13-point system font, though no space is drawn. For -12
    // the width is 10 for the caret, that gap, and the digits "12".
    const double width = kCaretSize + surrounding.horizontalAdvance(QLatin1Char(' ')) +
                         number.horizontalAdvance(QString::number(std::abs(m_delta)));
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(number.height()))};
}

void DeltaLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_delta == 0) {
        painter.setFont(deltaEqualsFont());
        painter.setPen(resolve(Palette::graphite, *this));
        painter.drawText(QPointF(0, QFontMetricsF(deltaEqualsFont()).ascent()),
                         QStringLiteral("="));
        return;
    }
    const QFont numberFont = Typeface::numeral(14);
    const QFontMetricsF number(numberFont);
    const double baseline = number.ascent();
    painter.setPen(resolve(m_delta > 0 ? Palette::gain : Palette::loss, *this));
    // The caret sits on the baseline as an image in the text would.
    Glyphs::draw(painter, m_delta > 0 ? Ph::caretUp : Ph::caretDown,
                 QPointF(0, baseline - kCaretSize), kCaretSize, PhWeight::fill);
    // The same caret and gap widths as in sizeHint, so the number ends where the measured width
    // does.
    const double x =
        kCaretSize + QFontMetricsF(Typeface::system(13)).horizontalAdvance(QLatin1Char(' '));
    painter.setFont(numberFont);
    // The sign is dropped because the caret's direction and the colour carry it.
    painter.drawText(QPointF(x, baseline), QString::number(std::abs(m_delta)));
}

} // namespace tallisk
