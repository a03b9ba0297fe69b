/*
 * Builds a two-column table of clickable country lines once, in the constructor. The list is split
 * by columns, and line turns each entry into a button with a flag, a name, a bar and counts,
 * adding it to m_lines as it goes. A click passes the country's code to the callback given at
 * construction. Fixed widths around the bar make the bars of a column start and end at the same
 * places.
 */
#include "DayPanels/CountryLadder.h"

#include "Glyphs/PhIcon.h"
#include "Icons/BandBar.h"
#include "Layouts/BareLayout.h"
#include "Motion/DrawProgress.h"
#include "Motion/HoverWash.h"
#include "Strings/TextHelpers.h"
#include "Strings/Today.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

namespace tallisk {

namespace {

constexpr int kLadderPadding = 20;
constexpr int kLadderItemSpacing = 12;
constexpr int kLadderBarHeight = 6;
constexpr double kLadderBarSeconds = 0.8;
constexpr double kLadderBarDelay = 0.4;

ToneLabel* ladderText(const QString& text, const QFont& font, Tone tone, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    return label;
}

// "3" large, then "/12" smaller, on one baseline.
QWidget* ladderCounts(const Bands& bands, QWidget* parent)
{
    auto* counts = new QWidget(parent);
    auto* row = BareLayout::row(counts, 0);
    // The stretch pushes both numbers to the right end of the fixed width, so they end at the same
    // edge in each line.
    row->addStretch(1);
    auto* top = ladderText(QString::number(bands.top10), Typeface::numeral(20),
                           bands.top10 > 0 ? Palette::signal : Palette::graphite, counts);
    auto* total = ladderText(QStringLiteral("/") + QString::number(bands.total()),
                             Typeface::numeral(14), Palette::graphite, counts);
    row->addWidget(top, 0, Qt::AlignBaseline);
    row->addWidget(total, 0, Qt::AlignBaseline);
    counts->setFixedWidth(48);
    return counts;
}

} // namespace

std::array<std::vector<CountryBands>, 2>
CountryLadder::columns(const std::vector<CountryBands>& all)
{
    // Rounding up gives the first column the odd one: 5 countries make (5 + 1) / 2 = 3, then 2. An
    // empty list gives two empty columns.
    const std::size_t first = (all.size() + 1) / 2;
    return {std::vector<CountryBands>(all.begin(), all.begin() + std::ptrdiff_t(first)),
            std::vector<CountryBands>(all.begin() + std::ptrdiff_t(first), all.end())};
}

CountryLadder::CountryLadder(std::vector<CountryBands> countries,
                             std::function<void(const std::string&)> onOpen, QWidget* parent)
    : QWidget(parent), m_onOpen(std::move(onOpen))
{
    auto* frame = BareLayout::column(this, 0);
    auto* panel = new Panel(kLadderPadding, this);
    panel->setBleed(kBleed);
    frame->addWidget(panel);
    auto* body = new QWidget(panel);
    auto* column = BareLayout::column(body, 0);
    auto* heading = new QWidget(body);
    auto* inset = BareLayout::row(heading, 0);
    // The same inset that line gives its content, so the heading stays in line with the texts and
    // not with the wider washes.
    inset->setContentsMargins(kBleed, 0, kBleed, 0);
    inset->addWidget(new PanelTitle(toQString(Strings::Today::byCountry()),
                                    toQString(Strings::Today::inTheTop10()), heading));
    column->addWidget(heading);

    auto* table = new QWidget(body);
    // The columns' gap is measured between the texts, not between the washes that reach past them.
    auto* pair = BareLayout::row(table, kColumnSpacing - 2 * kBleed);
    for (const auto& countriesOfColumn : columns(countries)) {
        auto* lines = new QWidget(table);
        auto* stack = BareLayout::column(lines, 0);
        for (const CountryBands& country : countriesOfColumn) {
            QAbstractButton* button = line(country, lines);
            // Tested before the button is added, so the first line of a column gets no rule above
            // it.
            if (stack->count() > 0) Hairline::over(*button, kBleed);
            stack->addWidget(button);
        }
        // Takes up the height a shorter second column leaves, so its lines stay at the top, level
        // with those of the first.
        stack->addStretch(1);
        pair->addWidget(lines, 1);
    }
    column->addWidget(table);
    panel->setContent(body);
}

QAbstractButton* CountryLadder::line(const CountryBands& country, QWidget* parent)
{
    auto* button = new PlainHandButton(parent);
    auto* label = new QWidget(button);
    auto* row = BareLayout::row(label, kLadderItemSpacing);
    // Two columns' widgets stand 32 - 2 * 12 = 8 apart; with this inset of 12 on either side of
    // the gap, their contents stand 32 apart.
    row->setContentsMargins(kBleed, 0, kBleed, 0);

    auto* flag = ladderText(toQString(Strings::flag(country.country)), Typeface::system(13),
                            Palette::ink, label);
    flag->setAlignment(Qt::AlignCenter);
    flag->setFixedWidth(16);
    row->addWidget(flag, 0, Qt::AlignVCenter);
    const QString name = toQString(Strings::countryName(country.country));
    auto* named = ladderText(name, Typeface::system(13, QFont::Medium), Palette::ink, label);
    named->setFixedWidth(104);
    row->addWidget(named, 0, Qt::AlignVCenter);

    const Bands bands = country.bands;
    // The painter function keeps its own copy of the bands, because country belongs to a temporary
    // list that is gone after construction. The label it takes colours from is the bar's parent,
    // so it is there whenever the bar paints.
    auto* bar = new DrawProgress(
        kLadderBarSeconds, kLadderBarDelay,
        [bands, label](QPainter& painter, const QRectF& bounds, double progress) {
            BandBar::draw(painter, bounds, bands, progress, *label);
        },
        label);
    bar->setFixedHeight(kLadderBarHeight);
    row->addWidget(bar, 1, Qt::AlignVCenter);
    row->addWidget(ladderCounts(bands, label), 0, Qt::AlignVCenter);
    auto* chevron = new PhIcon(Ph::caretRight, 12, PhWeight::bold, label);
    chevron->setTone(Palette::graphite);
    chevron->setOpacity(0.6);
    row->addWidget(chevron, 0, Qt::AlignVCenter);

    label->setFixedHeight(kLineHeight);
    static_cast<PlainHandButton*>(button)->setLabel(label);
    HoverWash::apply(*button, 8);
    button->setToolTip(plainToolTip(
        toQString(Strings::Today::countryHelp(name.toStdString(), bands.top10, bands.total()))));
    button->setAccessibleName(name);
    // Copied for the click handler, which runs long after the list behind country is gone.
    const std::string code = country.country;
    connect(button, &QAbstractButton::clicked, this, [this, code] {
        if (m_onOpen) m_onOpen(code);
    });
    // Appending here gives lines() its order, since the constructor finishes the first column
    // before it starts the second.
    m_lines.push_back(button);
    return button;
}

} // namespace tallisk
