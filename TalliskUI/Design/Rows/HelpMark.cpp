/*
 * Provides two small widgets for rows of figures: a help button with a popover, and a label for a
 * weekly change. HelpMark routes its button's clicks to toggle(), which closes a visible popover
 * or builds, places and shows a new one. ChangeLabel settles its text, tone and glyph once, in its
 * constructor.
 */
#include "Rows/HelpMark.h"

#include "Glyphs/PhIcon.h"
#include "Rows/PopoverCard.h"
#include "Strings/Overview.h"
#include "Theme/Palette.h"
#include "Theme/PopoverPlacement.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// The help text in a popover card.
class HelpPopover final : public PopoverCard {
public:
    HelpPopover(const QString& text, QWidget& anchor) : PopoverCard(anchor)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(HelpMark::kPopoverPadding, HelpMark::kPopoverPadding,
                                   HelpMark::kPopoverPadding, HelpMark::kPopoverPadding);
        auto* label = new ToneLabel(text, Palette::ink, this);
        label->setFont(Typeface::system(HelpMark::kTextSize));
        label->setWordWrap(true);
        // The text gets 280 - 2 * 16 = 248 points. Fixing the label's width first gives the
        // wrapped text a definite height, which the card's own height below depends on.
        label->setFixedWidth(HelpMark::kPopoverWidth - 2 * HelpMark::kPopoverPadding);
        column->addWidget(label);
        setFixedWidth(HelpMark::kPopoverWidth);
        setFixedHeight(column->heightForWidth(HelpMark::kPopoverWidth));
    }
};

} // namespace

HelpMark::HelpMark(const QString& text, QWidget* parent)
    : QWidget(parent), m_text(text), m_button(new PlainHandButton(this))
{
    auto* icon = new PhIcon(Ph::question, 13, PhWeight::regular);
    icon->setTone(Palette::graphite);
    m_button->setLabel(icon);
    m_button->setToolTip(plainToolTip(text));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_button, &QAbstractButton::clicked, this, &HelpMark::toggle);
}

HelpMark::~HelpMark()
{
    // Null if the popover has already been destroyed, in which case the delete does nothing.
    delete m_popover;
}

bool HelpMark::isOpen() const
{
    return m_popover != nullptr && m_popover->isVisible();
}

void HelpMark::toggle()
{
    if (isOpen()) {
        m_popover->close();
        return;
    }
    // The card fixes its size in its constructor, so size() is final when the place is worked out,
    // and moving it before show() keeps it from appearing elsewhere first.
    auto* popover = new HelpPopover(m_text, *this);
    m_popover = popover;
    // Above the mark, its bottom edge towards it, centred on it.
    popover->move(PopoverPlacement::place(*this, popover->size(), PopoverPlacement::Side::above));
    popover->show();
}

ChangeLabel::ChangeLabel(std::optional<std::int64_t> change, bool places, const QString& unknown,
                         QWidget* parent)
    : QWidget(parent), m_change(change)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    // Starts as the unknown case; a known change replaces the text, and only a change other than
    // zero also replaces the tone and adds a glyph. So 0 stays graphite without a glyph, while -3
    // gets the loss colour and the falling glyph.
    QString text = unknown;
    Tone tone = Palette::graphite;
    if (change && *change == 0) text = toQString(Strings::Overview::sameAsLastWeek());
    if (change && *change != 0) {
        tone = *change > 0 ? Palette::gain : Palette::loss;
        text = toQString(places ? Strings::Overview::placesThisWeek(*change)
                                : Strings::Overview::thisWeek(*change));
        m_icon = new PhIcon(*change > 0 ? Ph::trendUp : Ph::trendDown, 13, PhWeight::bold, this);
        m_icon->setTone(tone);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
    }
    m_text = new ToneLabel(text, tone, this);
    m_text->setFont(Typeface::system(12, QFont::Medium));
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString ChangeLabel::text() const
{
    return m_text->text();
}

std::optional<int> ChangeLabel::glyphDirection() const
{
    // The glyph exists only for a known change other than zero, so past this check m_change holds
    // a value and its sign alone decides.
    if (m_icon == nullptr) return std::nullopt;
    return *m_change > 0 ? 1 : -1;
}

} // namespace tallisk
