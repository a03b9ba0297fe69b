/*
 * Draws one candidate word as a capsule button and measures itself from the same parts it paints.
 * The constructor takes the data once and nothing here changes it later, so a new state is shown
 * by building a new chip. mark() turns the data into one state, markSide() turns that state into a
 * width, and sizeHint() and paintEvent() both lay out from that width, so the two have to change
 * together. While a check runs the mark is a child spinner, which resizeEvent() places and
 * paintEvent() leaves room for.
 */
#include "LocalWordsSheet/LocalWordChip.h"

#include "Glyphs/Ph.h"
#include "Strings/LocalWords.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/Spinner.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

// Multiplies the colour's own alpha instead of replacing it, so a translucent colour gets fainter
// still: alpha 0.5 faded by 0.8 gives 0.4.
QColor chipFaded(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(colour.alphaF() * alpha));
    return colour;
}

} // namespace

LocalWordChip::LocalWordChip(LocalWordsModel::Candidate candidate, bool chosen,
                             std::vector<Store> stores, bool checking, std::function<void()> action,
                             QWidget* parent)
    : ButtonBase(parent, Hover::instant), m_candidate(std::move(candidate)), m_chosen(chosen),
      m_stores(std::move(stores)), m_checking(checking)
{
    setText(toQString(m_candidate.text));
    // Checked while chosen, so that assistive tools read the chip as selected.
    setCheckable(true);
    setChecked(m_chosen);
    setToolTip(plainToolTip(help()));
    setAccessibleName(toQString(m_candidate.text));
    if (m_checking) {
        // The chip is the spinner's parent and deletes it. Without a running check the pointer
        // stays null, which resizeEvent() tests.
        m_spinner = new Spinner(kSpinnerSize, this);
        // The spinner takes the tone the word has on the same capsule: paper on the ink fill of a
        // chosen chip, ink otherwise.
        setForegroundTone(*m_spinner, m_chosen ? Palette::paper : Palette::ink);
    }
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        // An empty function is accepted; a press then does nothing.
        if (action) action();
    });
}

bool LocalWordChip::checkedEverywhere() const
{
    // Asks whether an answer exists, not what it says. mark() and help() therefore test
    // suggested() first; the other way round, a word suggested after a full check would come out
    // as refused.
    return std::ranges::all_of(m_stores,
                               [&](Store store) { return m_candidate.checks.contains(store); });
}

LocalWordChip::Mark LocalWordChip::mark() const
{
    // The order decides: a running check hides earlier answers, and a suggestion wins even while
    // another store is still unasked.
    if (m_checking) return Mark::spinner;
    if (m_candidate.suggested()) return Mark::suggested;
    if (checkedEverywhere()) return Mark::refused;
    return Mark::none;
}

QString LocalWordChip::help() const
{
    namespace Texts = Strings::LocalWords;
    // m_checking plays no part here, so a chip with a spinner still gives the help that fits the
    // answers it has so far.
    if (m_candidate.suggested()) return toQString(Texts::suggested());
    if (checkedEverywhere()) return toQString(Texts::notSuggested());
    return toQString(Texts::notChecked());
}

QFont LocalWordChip::textFont() const
{
    // The weight depends on the choice and changes the word's width, so measuring and painting
    // both have to take the font from here.
    return Typeface::system(12, m_chosen ? QFont::DemiBold : QFont::Medium);
}

QString LocalWordChip::tag() const
{
    // Callers read an empty result as no tag and then leave out its gap as well.
    if (m_candidate.source != LocalCandidate::Source::you) return {};
    return toQString(Strings::LocalWords::byYou());
}

double LocalWordChip::markSide() const
{
    switch (mark()) {
    case Mark::spinner:
        return kSpinnerSize;
    case Mark::suggested:
    case Mark::refused:
        return kGlyphSize;
    case Mark::none:
        return 0;
    }
    return 0;
}

QSize LocalWordChip::sizeHint() const
{
    const QFontMetricsF metrics(textFont());
    // A word 50 wide with a suggested mark needs 22 + 50 + 12 + 5 = 89; a tag 25 wide adds 5 + 25
    // and makes it 119.
    double width = 2 * kPadding + metrics.horizontalAdvance(text());
    if (const double side = markSide(); side > 0) width += side + kSpacing;
    if (!tag().isEmpty()) width += kSpacing + metrics.horizontalAdvance(tag());
    // Rounded up, since cutting the fraction off could leave the text a little too narrow a chip.
    return {static_cast<int>(std::ceil(width)), kHeight};
}

bool LocalWordChip::hitButton(const QPoint& pos) const
{
    // The corners outside the rounded ends do not take a press, although they belong to the
    // widget's rectangle.
    QPainterPath capsule;
    const double radius = height() / 2.0;
    capsule.addRoundedRect(QRectF(rect()), radius, radius);
    return capsule.contains(QPointF(pos));
}

void LocalWordChip::resizeEvent(QResizeEvent* event)
{
    ButtonBase::resizeEvent(event);
    if (m_spinner != nullptr) {
        const QSize size = m_spinner->sizeHint();
        // Starts at kPadding, the same x at which paintEvent() begins, and is centred in height: a
        // spinner 9 high in a chip of 26 sits at y 8.
        m_spinner->setGeometry(
            QRect(QPoint(static_cast<int>(kPadding), (height() - size.height()) / 2), size));
    }
}

void LocalWordChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    const double radius = frame.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(frame, radius, radius);
    const QColor ink = resolve(Palette::ink, *this);
    const QColor paper = resolve(Palette::paper, *this);
    painter.fillPath(capsule, m_chosen ? ink : resolve(Palette::surface, *this));
    const QColor border = m_chosen     ? ink
                          : hovering() ? chipFaded(ink, kHoverBorderOpacity)
                                       : resolve(Palette::rule, *this);
    QPainterPath edge;
    // Half a pixel inwards, so that the one-pixel pen lies wholly inside the widget and is not cut
    // at its edges.
    edge.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.strokePath(edge, QPen(border, 1));

    double x = kPadding;
    const double side = markSide();
    const Mark shown = mark();
    if (shown == Mark::suggested || shown == Mark::refused) {
        const bool yes = shown == Mark::suggested;
        QColor colour;
        if (m_chosen)
            colour = yes ? paper : chipFaded(paper, kChosenRefusedOpacity);
        else
            colour = resolve(yes ? Palette::gain : Palette::graphite, *this);
        painter.setPen(colour);
        Glyphs::draw(painter, yes ? Ph::checkCircle : Ph::minusCircle,
                     QPointF(x, (frame.height() - side) / 2), side,
                     yes ? PhWeight::fill : PhWeight::regular);
    }
    // This also moves past the spinner, which has a side but is not painted here because it is a
    // widget of its own.
    if (side > 0) x += side + kSpacing;
    const QFont font = textFont();
    const QFontMetricsF metrics(font);
    // Centres the span from ascent to descent: with height 26, ascent 12 and descent 3 the
    // baseline is 17.5, leaving 5.5 free above and below.
    const double baseline = (frame.height() + metrics.ascent() - metrics.descent()) / 2;
    painter.setFont(font);
    painter.setPen(m_chosen ? paper : ink);
    painter.drawText(QPointF(x, baseline), text());
    if (const QString yours = tag(); !yours.isEmpty()) {
        // The same advance and gap that sizeHint() adds for the tag.
        x += metrics.horizontalAdvance(text()) + kSpacing;
        painter.setPen(m_chosen ? chipFaded(paper, kChosenTagOpacity)
                                : resolve(Palette::graphite, *this));
        painter.drawText(QPointF(x, baseline), yours);
    }
}

} // namespace tallisk
