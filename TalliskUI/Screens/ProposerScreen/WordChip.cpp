/*
 * Turns an optional fact about a keyword into a short mark and a tooltip, and paints both word and
 * mark in a rounded capsule. The constructor works out the mark and the tooltip once, and painting
 * only reads them. `sizeHint` and `paintEvent` walk the same pieces with the same fonts and
 * spacing, so a change to one needs the same change in the other, or the text no longer fits its
 * capsule.
 */
#include "ProposerScreen/WordChip.h"

#include "Strings/Estimate.h"
#include "Strings/Proposer.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

// Tells a word from a figure when the place's font is chosen: "corrected" holds a letter and gets
// the text font, while "12", ">50" and the en dash hold none and get the numeral font.
bool holdsALetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

// The place is read from `m_content`, not from the parameter, which has been moved from by then.
// This relies on `m_content` being declared before `m_place`, since members are initialised in the
// order of their declaration.
WordChip::WordChip(Content content, QWidget* parent)
    : QWidget(parent), m_content(std::move(content)), m_place(toQString(place(m_content.fact)))
{
    setToolTip(plainToolTip(toQString(help(m_content.fact))));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The first state that applies wins, so a rank hides the others. A rank of 7 gives "7"; no rank,
// the not-ranked state and a cap of 50 give ">50".
std::string WordChip::place(const std::optional<FactWord>& fact)
{
    if (!fact) return std::string(Strings::Proposer::newWord());
    if (fact->rank) return std::to_string(*fact->rank);
    if (fact->isNotRanked()) return ">" + std::to_string(fact->cap);
    if (fact->isCorrected()) return std::string(Strings::Proposer::corrected());
    return "\u2013";
}

std::string WordChip::help(const std::optional<FactWord>& fact)
{
    if (!fact) return std::string(Strings::Proposer::notMeasured());
    std::string text = Strings::Proposer::chipHelp(fact->text, fact->statusText());
    // Exactly one sentence on popularity is added: the measured figure if there is one, else the
    // estimate from the reading, else the words for unknown.
    if (fact->popularity)
        text += Strings::Proposer::applePopularity(*fact->popularity);
    else if (fact->reading && fact->reading->estimate)
        text += Strings::Estimate::chipHelp(fact->reading->estimate->value);
    else
        text += Strings::Proposer::unknownPopularity();
    if (const auto level = fact->competitionText()) text += Strings::Proposer::competition(*level);
    if (fact->inDescription) text += Strings::Proposer::inDescriptionHelp(*fact->inDescription);
    return text;
}

QFont WordChip::wordFont() const
{
    QFont font = Typeface::system(12);
    font.setStrikeOut(m_content.struck);
    return font;
}

QFont WordChip::placeFont() const
{
    return holdsALetter(m_place) ? Typeface::system(11.5) : Typeface::numeral(14);
}

QFont WordChip::detailFont() const
{
    return Typeface::system(11);
}

Tone WordChip::placeTone() const
{
    return m_content.fact && m_content.fact->rank ? Palette::signal : Palette::graphite;
}

QSize WordChip::sizeHint() const
{
    const QFontMetricsF word(wordFont());
    const QFontMetricsF place(placeFont());
    double width = word.horizontalAdvance(toQString(m_content.word)) + kSpacing +
                   place.horizontalAdvance(m_place);
    double height = std::max(word.height(), place.height());
    if (m_content.detail) {
        const QFontMetricsF detail(detailFont());
        width += kSpacing + detail.horizontalAdvance(toQString(*m_content.detail));
        height = std::max(height, detail.height());
    }
    // Rounded up, so a fraction of a pixel never cuts the last letter: pieces of 61.2 with 10 of
    // padding on both sides make 81.2, and the hint is 82.
    return {static_cast<int>(std::ceil(width + 2 * kPaddingX)),
            static_cast<int>(std::ceil(height + 2 * kPaddingY))};
}

void WordChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1-wide border, which is drawn centred on its path,
    // stays whole inside the widget.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = capsule.height() / 2;
    painter.setBrush(resolve(Palette::paper, *this));
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    painter.drawRoundedRect(capsule, radius, radius);

    // Each piece centred on the chip's middle, as a row of centre-aligned texts.
    double x = kPaddingX;
    // Draws one text at `x` and moves `x` past it, so the order of the calls is the order from
    // left to right. In a chip 24 high, a font of height 16 and ascent 12 has its baseline at (24
    // - 16) / 2 + 12 = 16.
    const auto piece = [&](const QString& text, const QFont& font, Tone tone) {
        const QFontMetricsF metrics(font);
        const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
        painter.setFont(font);
        painter.setPen(resolve(tone, *this));
        painter.drawText(QPointF(x, baseline), text);
        x += metrics.horizontalAdvance(text) + kSpacing;
    };
    piece(toQString(m_content.word), wordFont(), wordTone());
    piece(m_place, placeFont(), placeTone());
    if (m_content.detail) piece(toQString(*m_content.detail), detailFont(), Palette::graphite);
}

} // namespace tallisk
