#include "NameWatchScreen/NameStrip.h"

#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Layouts/BareLayout.h"
#include "NameWatchScreen/ResultCard.h"
#include "RecentChangesPanel/ElidedLine.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QPainter>
#include <QPainterPath>

namespace tallisk {

namespace {

constexpr int kStripTermMaxWidth = 320;

// The searched term in a paper chip with a rule edge, beside a magnifying glass.
class TermChip final : public QWidget {
public:
    TermChip(const QString& term, QWidget* parent) : QWidget(parent)
    {
        auto* row = BareLayout::row(this, 8);
        row->setContentsMargins(10, 6, 10, 6);
        auto* glass = new PhIcon(Ph::magnifyingGlass, 14, PhWeight::regular, this);
        glass->setTone(Palette::graphite);
        row->addWidget(glass, 0, Qt::AlignVCenter);
        row->addWidget(new ElidedLine(term, Palette::ink, Typeface::system(13), this), 1,
                       Qt::AlignVCenter);
        setMaximumWidth(kStripTermMaxWidth);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // The cards and the heading say it all: the chip is decoration for assistive technology.
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF inner = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(inner, 8, 8);
        painter.fillPath(shape, resolve(Palette::paper, *this));
        painter.strokePath(shape, QPen(resolve(Palette::rule, *this), 1));
    }
};

} // namespace

std::vector<std::size_t> NameStrip::breaksOf(const std::vector<NameWatchPage::Card>& cards)
{
    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (cards[i].beyond && !cards[i - 1].beyond) breaks.push_back(i);
    }
    return breaks;
}

NameStrip::NameStrip(const NameWatchPage::Strip& strip, Store store, const IconSource* icons,
                     QWidget* parent)
    : QWidget(parent), m_breaks(breaksOf(strip.cards))
{
    auto* column = BareLayout::column(this, 12);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    heading->addWidget(makeEyebrow(strip.countryName, this), 0, Qt::AlignBaseline);
    heading->addStretch(1);
    heading->addSpacing(12);
    auto* note = new ToneLabel(toQString(strip.note), Palette::graphite, this);
    note->setFont(Typeface::system(12.5));
    heading->addWidget(note, 0, Qt::AlignBaseline);
    column->addLayout(heading);

    column->addWidget(new TermChip(toQString(strip.term), this), 0, Qt::AlignLeft);

    column->addSpacing(6);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(10);
    for (std::size_t i = 0; i < strip.cards.size(); ++i) {
        if (std::find(m_breaks.begin(), m_breaks.end(), i) != m_breaks.end()) {
            auto* ellipsis = new ToneLabel(QStringLiteral("…"), Palette::graphite, this);
            ellipsis->setFont(Typeface::numeral(18));
            ellipsis->setAlignment(Qt::AlignCenter);
            ellipsis->setAccessibleName(QString());
            cards->addWidget(ellipsis, 0);
        }
        auto* card = new ResultCard(strip.cards[i], store, icons, this);
        m_cards.push_back(card);
        cards->addWidget(card, 1);
    }
    if (strip.cards.empty()) cards->addStretch(1);
    column->addLayout(cards);

    if (strip.absent) {
        auto* absent = new ToneLabel(toQString(*strip.absent), Palette::graphite, this);
        absent->setFont(Typeface::system(12.5));
        absent->setWordWrap(true);
        column->addWidget(absent);
    }
}

} // namespace tallisk
