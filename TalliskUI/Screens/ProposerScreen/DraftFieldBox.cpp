/*
 * Builds the box for one proposed listing field in its constructor, from top to bottom: label and
 * counter, the text in a paper box, then the fill bar or, for a description, the toggle. The box
 * holds no changing state: a press on the toggle calls back to the owner, which builds a new box
 * in the other state.
 */
#include "ProposerScreen/DraftFieldBox.h"

#include "Controls/TextLinkButton.h"
#include "PaperBox/PaperBox.h"
#include "Layouts/BareLayout.h"
#include "ProposerScreen/FieldBox.h"
#include "Strings/Lists.h"
#include "Strings/Plan.h"
#include "Strings/Proposer.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/QtText.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QPainter>

#include <algorithm>

namespace tallisk {

namespace {

// The share of the limit in use: a full-width capsule in the rule colour, and over it from the
// leading edge the share in ink, or in the loss colour once past the limit.
class DraftFillBar final : public QWidget {
public:
    DraftFillBar(double ratio, Tone tone, QWidget* parent)
        : QWidget(parent), m_ratio(ratio), m_tone(tone)
    {
        setFixedHeight(static_cast<int>(DraftFieldBox::kBarHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const double radius = height() / 2.0;
        painter.setBrush(resolve(Palette::rule, *this));
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        // With nothing used the track stands alone; a ratio of 0.5 on a 200 wide bar inks the
        // leading 100.
        if (m_ratio <= 0) return;
        painter.setBrush(resolve(m_tone, *this));
        painter.drawRoundedRect(QRectF(0, 0, width() * m_ratio, height()), radius, radius);
    }

private:
    double m_ratio;
    Tone m_tone;
};

} // namespace

// Borrows FieldBox's display text for the keywords slot, so the wrapping rule for keywords is kept
// in one place.
std::string DraftFieldBox::breakable(const std::string& text)
{
    return *FieldBox::shown(ListingSlot::keywords, text);
}

// 15 characters of 30 give 0.5, and 45 of 30 give 1 instead of 1.5, which keeps the fill inside
// the bar. The check on the limit also keeps a zero from being divided by.
double DraftFieldBox::fillRatio(std::int64_t count, std::int64_t limit)
{
    if (limit < 1) return 0;
    return std::min(1.0, static_cast<double>(count) / static_cast<double>(limit));
}

DraftFieldBox::DraftFieldBox(DraftField field, bool whole, std::function<void()> flip,
                             QWidget* parent)
    : QWidget(parent), m_field(std::move(field))
{
    auto* column = BareLayout::column(this, kSpacing);
    // A count equal to the limit still fits: 30 of 30 stays in ink, 31 of 30 turns counter and bar
    // to the loss colour.
    const bool over = m_field.count > m_field.limit;

    auto* header = new BaselineRow(8, this);
    auto* label = new ToneLabel(toQString(m_field.label), Palette::ink, header);
    label->setFont(Typeface::system(13, QFont::DemiBold));
    header->addLabel(label);
    header->addSpacer(0);
    m_counter = new ToneLabel(toQString(m_field.countText),
                              over ? Palette::loss : Palette::graphite, header);
    m_counter->setFont(Typeface::numeral(14));
    m_counter->setToolTip(
        plainToolTip(toQString(Strings::Proposer::characters(m_field.count, m_field.limit))));
    header->addLabel(m_counter);
    column->addWidget(header);

    auto* box = new PaperBox(QMargins(10, 8, 10, 8), this);
    auto* inside = BareLayout::column(box->content(), 4);
    const QString shown =
        toQString(m_field.id == "keywords" ? breakable(m_field.text) : m_field.text);
    const Tone tone = m_field.isDescription ? Palette::graphite : Palette::ink;
    std::vector<SelectableText::Mark> marks;
    // The marked words are looked up in the text as shown, not in the field's own text, because
    // the marks are positions in what the view displays.
    for (const FieldBox::Range& range : FieldBox::lit(shown, m_field.marked))
        marks.push_back({range.start, range.length, tone, Palette::signalWash, 1});
    m_text = new SelectableText(shown, Typeface::system(m_field.isDescription ? 13 : 14), tone,
                                std::move(marks), box->content());
    inside->addWidget(m_text);
    if (m_field.isDescription) {
        if (!whole) m_text->setMaxLines(kDescriptionLines);
        // The toggle follows the character count, not the lines really drawn: 280 characters get
        // none, 281 get one.
        if (m_field.count > kShownWhole) {
            auto* toggle = new TextLinkButton(
                toQString(whole ? Strings::Lists::showLess() : Strings::Plan::wholeDescription()),
                box->content());
            toggle->setFont(Typeface::system(12));
            // The callback is moved into the connection, so it must not be used further down in
            // the constructor.
            connect(toggle, &QAbstractButton::clicked, this, [flip = std::move(flip)] {
                if (flip) flip();
            });
            m_toggle = toggle;
            inside->addWidget(toggle, 0, Qt::AlignLeft);
        }
    }
    column->addWidget(box);

    if (!m_field.isDescription) {
        m_bar = new DraftFillBar(fillRatio(m_field.count, m_field.limit),
                                 over ? Palette::loss : Palette::ink, this);
        column->addWidget(m_bar);
    }
}

} // namespace tallisk
