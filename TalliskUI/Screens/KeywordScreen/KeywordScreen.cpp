/*
 * Builds the whole page once, in the constructor, from the read model in the inputs. page() stacks
 * the header, the rank panel, the lower row and the footnote, and the functions for those parts
 * read *m_inputs.model, so the model must not be null. While building they also fill the members
 * behind the accessors, which stay null for a part that is left out. The period switch moves its
 * own selection and hands the number of days to setDays; the rest of the page changes only by
 * being built again.
 */
#include "KeywordScreen/KeywordScreen.h"
#include "Theme/PageColumn.h"

#include "Figures/Readout.h"
#include "Instruments/Eyebrow.h"
#include "Instruments/StatusValue.h"
#include "KeywordCells/KeywordPanels.h"
#include "KeywordScreen/KeywordCards.h"
#include "KeywordScreen/KeywordNotesPanel.h"
#include "KeywordSwitches/KeywordSwitches.h"
#include "Layouts/BareLayout.h"
#include "Motion/Reveal.h"
#include "Popularity/PopularityShown.h"
#include "Seals/CountryChip.h"
#include "Strings/Keyword.h"
#include "Strings/Language.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/OrdinalFigure.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/PageScroll.h"

#include <QLayout>
#include <QPainter>
#include <QScrollArea>

namespace tallisk {

namespace {

constexpr int kSideWidth = 400;

// The day of the best rank, short, with its year when that is not the year of the page's day.
std::string bestRankDay(const KeywordDetailModel& model)
{
    // model.best must be set: it is read here without a check, and dialsRow calls this only after
    // testing it.
    const Day day = model.best->day;
    // The year to compare with comes from the current day, or else from the last day of the
    // series. With neither, the date is written without a year.
    const std::optional<Day> shown =
        model.currentDay
            ? model.currentDay
            : (model.series.empty() ? std::nullopt : std::optional(model.series.back().day));
    const std::string written = Strings::shortDay(day);
    // A best day in 2024 on a page whose day is in 2025 gets its year, after a space or, in
    // French, after a slash. In the same year the short date stands alone.
    if (!shown || shown->year == day.year) return written;
    return written + (Strings::language() == UILanguage::fr ? "/" : " ") + std::to_string(day.year);
}
// The header promises this height to whoever supplies MakeChart, so the two have to change
// together.
constexpr int kChartHeight = 260;

ToneLabel* label(const QString& text, Tone tone, const QFont& font, QWidget* parent,
                 bool wraps = false)
{
    auto* made = new ToneLabel(text, tone, parent);
    made->setFont(font);
    made->setWordWrap(wraps);
    return made;
}

// The period of the page: 30 days, 90 days or all of it.
class PeriodSwitch final : public SegmentTrack {
public:
    PeriodSwitch(int days, std::function<void(int)> choose, QWidget* parent) : SegmentTrack(parent)
    {
        namespace Texts = Strings::Keyword;
        // The numbers are what setDays receives, and 3650 stands for all. A `days` that matches
        // none of them leaves every tab unselected.
        const std::pair<int, std::string_view> options[] = {
            {30, Texts::thirtyDays()}, {90, Texts::ninetyDays()}, {3650, Texts::all()}};
        for (const auto& [value, title] : options) {
            auto* tab = new SegmentTab(toQString(title), this);
            tab->setSelected(value == days);
            // tabs() is read at the click, so the handler of the first tab also reaches the tabs
            // added after it. The selection moves before `choose` runs, since that call can lead
            // to the page being built again.
            QObject::connect(tab, &QAbstractButton::clicked, this, [this, tab, choose, value] {
                for (SegmentTab* each : tabs())
                    each->setSelected(each == tab);
                if (choose) choose(value);
            });
            addTab(tab);
        }
        setAccessibleName(toQString(Texts::period()));
        setMinimumWidth(240);
    }
};

// A panel around a column of parts, `spacing` apart.
Panel* cardOf(const std::vector<QWidget*>& parts, int spacing, QWidget* parent)
{
    // The parts may come without a parent, as those from KeywordCards do here; the body takes them
    // over, so they are deleted with the panel's content.
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* column = BareLayout::column(body, spacing);
    for (QWidget* part : parts) {
        part->setParent(body);
        column->addWidget(part);
    }
    // Takes up the spare height, so the parts stay together at the top.
    column->addStretch(1);
    panel->setContent(body);
    return panel;
}

QWidget* placeholderFigure(QWidget* parent)
{
    return label(QStringLiteral("\u2014"), Palette::hatch, Typeface::numeral(22), parent);
}

} // namespace

// The inputs are moved into the member before page() runs, because the functions it calls read
// m_inputs and not the parameter.
KeywordScreen::KeywordScreen(Inputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    auto* column = BareLayout::column(this, 0);
    QWidget* content = page();
    placePage(*column, content, m_inputs.scrolls);
}

// Both conditions must hold: searches still under way and a measured rank. A measured rank of 12
// with samples so far gives 12; the same rank without them, or a reading of another kind, gives
// nothing, so the chart gets no provisional point.
std::optional<std::int64_t> KeywordScreen::provisional(const KeywordDetailModel& model)
{
    if (!model.currentSamplesSoFar || !model.current) return std::nullopt;
    if (const auto* measured = model.current->as<ObservationStatus::Measured>())
        return measured->rank;
    return std::nullopt;
}

QString KeywordScreen::device(Store store)
{
    switch (store) {
    case Store::appStore:
        return QStringLiteral("iPhone");
    case Store::iPad:
        return QStringLiteral("iPad");
    case Store::mac:
        return QStringLiteral("Mac");
    // Google Play leaves the switch for the return below, which also gives the function a result
    // on every path.
    case Store::googlePlay:
        break;
    }
    return QStringLiteral("Google Play");
}

QWidget* KeywordScreen::page()
{
    auto* page = new QWidget;
    auto* row = BareLayout::row(page, 0);
    row->setContentsMargins(32, 32, 32, 48);
    auto* body = new QWidget(page);
    // The 64 is the left and right margin of 32 each, so body and margins together are at most
    // kPageMaxWidth wide.
    body->setMaximumWidth(kPageMaxWidth - 64);
    auto* column = BareLayout::column(body, 24);
    column->addWidget(header(body));
    column->addWidget(rankPanel(body));
    column->addWidget(lowerRow(body));
    column->addWidget(label(toQString(Strings::Keyword::footnote()), Palette::graphite,
                            Typeface::system(11), body, true));
    column->addStretch(1);
    // The body has the only stretch factor, so it grows first. Once it is at its maximum width,
    // the two spacers share what is left and keep it in the middle.
    row->addStretch(0);
    row->addWidget(body, 1);
    row->addStretch(0);
    return page;
}

QWidget* KeywordScreen::header(QWidget* parent)
{
    const KeywordDetailModel& model = *m_inputs.model;
    auto* header = new QWidget(parent);
    auto* column = BareLayout::column(header, 16);

    auto* eyebrowRow = new QWidget(header);
    auto* eyebrowLine = BareLayout::row(eyebrowRow, 8);
    eyebrowLine->addWidget(
        makeEyebrow(Strings::Keyword::eyebrow(Strings::countryName(model.phrase.market.country),
                                              device(model.phrase.market.store).toStdString()),
                    eyebrowRow),
        0, Qt::AlignVCenter);
    eyebrowLine->addStretch(1);
    // A page that doesn't scroll has no switch, and periodSwitch() then returns null.
    if (m_inputs.scrolls) {
        m_period = new PeriodSwitch(m_inputs.days, m_inputs.setDays, eyebrowRow);
        eyebrowLine->addWidget(m_period, 0, Qt::AlignVCenter);
    }
    // The numbers given to Reveal rise down the page: 0, 0.08 and 0.12 here, 0.18 for the rank
    // panel, then 0.26 to 0.38 in the lower row. A new part should take a number that fits its
    // place.
    Reveal::apply(*eyebrowRow, 0);
    column->addWidget(eyebrowRow);

    auto* titleRow = new QWidget(header);
    auto* titleLine = BareLayout::row(titleRow, 32);
    auto* titles = new QWidget(titleRow);
    auto* titleColumn = BareLayout::column(titles, 6);
    auto* title =
        label(toQString(model.phrase.text), Palette::ink, pageTitleFont(34), titles, true);
    titleColumn->addWidget(title);
    // The meaning is left out when it would only repeat the title: "Photo Editor" and "photo
    // editor" count as the same.
    if (lowercased(model.concept_) != lowercased(model.phrase.text)) {
        titleColumn->addWidget(label(toQString(Strings::Keyword::meaning(model.concept_)),
                                     Palette::graphite, Typeface::system(13), titles, true));
    }
    if (model.currentSamplesSoFar) {
        titleColumn->addWidget(
            label(toQString(Strings::Keyword::provisional(*model.currentSamplesSoFar)),
                  Palette::graphite, Typeface::system(12), titles, true));
    }
    if (m_inputs.makeLocalWord) {
        // Two things can be absent: the function itself, and the line it returns for this phrase.
        if (QWidget* line = m_inputs.makeLocalWord(titles)) titleColumn->addWidget(line);
    }
    titleLine->addWidget(titles, 0, Qt::AlignTop);
    m_reading = readingView(titleRow);
    titleLine->addWidget(m_reading, 0, Qt::AlignTop);
    titleLine->addStretch(1);
    Reveal::apply(*titleRow, 0.08);
    column->addWidget(titleRow);

    QWidget* dials = dialsRow(header);
    Reveal::apply(*dials, 0.12);
    column->addWidget(dials);
    return header;
}

// Picks the large figure by the kind of the current reading. Measured, not ranked and corrected
// readings have their own form; other kinds, and no reading at all, go to StatusValue.
QWidget* KeywordScreen::readingView(QWidget* parent)
{
    const KeywordDetailModel& model = *m_inputs.model;
    if (model.current) {
        if (const auto* measured = model.current->as<ObservationStatus::Measured>()) {
            // The rank is drawn in graphite instead of ink while samples are still coming in, in
            // step with the provisional line under the title.
            return new Readout(measured->rank, std::nullopt, 84,
                               model.currentSamplesSoFar ? Palette::graphite : Palette::ink,
                               parent);
        }
        if (const auto* notRanked = model.current->as<ObservationStatus::NotRanked>()) {
            // The limit comes from the observation itself, not from searchCap: a cap of 200 reads
            // ">200".
            return new Readout(std::nullopt, QStringLiteral(">") + QString::number(notRanked->cap),
                               56, Palette::graphite, parent);
        }
        if (const auto* corrected = model.current->as<ObservationStatus::Corrected>())
            return new Readout(std::nullopt, toQString(corrected->to), 40, Palette::amber, parent);
    }
    return new StatusValue(model.current, searchCap(model.phrase.market.store), 64, false, parent);
}

QWidget* KeywordScreen::dialsRow(QWidget* parent)
{
    namespace Texts = Strings::Keyword;
    const KeywordDetailModel& model = *m_inputs.model;
    auto* row = new QWidget(parent);
    auto* line = BareLayout::row(row, 12);
    // Each call appends to m_dials and to the row alike, so the order of the calls is the order on
    // screen and in dials(). The equal stretch gives the dials equal widths as far as their
    // minimums allow.
    auto add = [&](std::string_view caption, QWidget* content, const QString& help) {
        auto* dial = new Dial(toQString(caption), content, row);
        if (!help.isEmpty()) dial->setToolTip(plainToolTip(help));
        m_dials.push_back(dial);
        line->addWidget(dial, 1);
    };

    add(Texts::over7Days(),
        model.delta7 ? static_cast<QWidget*>(new DeltaLabel(*model.delta7))
                     : placeholderFigure(nullptr),
        {});

    QWidget* best = nullptr;
    if (model.best) {
        // This `line` hides the row's layout of the same name inside the block; `add` still holds
        // the outer one.
        auto* line = new BaselineRow(0);
        auto* rank = new OrdinalFigure(Typeface::ordinal(model.best->rank, 22), Palette::ink);
        line->addFixed(rank, rank->baseline());
        auto* day = new ToneLabel(toQString(Texts::onDay(bestRankDay(model))), Palette::graphite);
        day->setFont(Typeface::system(11.5));
        line->addLabel(day);
        best = line;
    } else {
        best = placeholderFigure(nullptr);
    }
    add(Texts::bestRank(), best, {});

    QWidget* popularity = nullptr;
    // Without a drawn popularity the estimate is dereferenced unchecked, so model.estimate must be
    // set whenever KeywordCards::popularity returns nothing.
    if (const auto drawn = KeywordCards::popularity(model)) {
        popularity = new CellView(*drawn);
    } else {
        popularity = new EstimateFigure(*model.estimate, model.phrase.text,
                                        model.phrase.market.store, true, true);
    }
    add(Texts::popularity(), popularity, KeywordCards::popularityHelp(model));
    auto* competition = new FittingCell(KeywordCards::competitionForms(model));
    add(Texts::competition(), competition, KeywordCards::competitionHelp(model));
    // The difficulty reads in four pieces, its review count included ("· 179 reviews"): its dial
    // takes the width they need from the others, which hold shorter figures.
    const QMargins padding = m_dials.back()->content()->parentWidget()->layout()->contentsMargins();
    // back() is the competition dial only until the next add, so this has to stay before the
    // correction dial. A hint of 180 with paddings of 16 on each side gives a minimum width of
    // 212.
    m_dials.back()->setMinimumWidth(competition->sizeHint().width() + padding.left() +
                                    padding.right());
    add(Texts::correction(), new CellView(KeywordCards::correction(model)),
        toQString(Texts::correctionHelp()));
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return row;
}

QWidget* KeywordScreen::rankPanel(QWidget* parent)
{
    const KeywordDetailModel& model = *m_inputs.model;
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* column = BareLayout::column(body, 10);
    column->addWidget(new PanelTitle(toQString(Strings::Keyword::rankOverTime()),
                                     toQString(Strings::Keyword::rankOneAtTop()), body));
    // The rank chart is a view of its own, handed in by the window; without one its room stays.
    QWidget* chart = m_inputs.makeChart
                         ? m_inputs.makeChart(model, m_inputs.calendar, provisional(model), body)
                         : new QWidget(body);
    chart->setFixedHeight(kChartHeight);
    column->addWidget(chart);
    panel->setContent(body);
    Reveal::apply(*panel, 0.18);
    return panel;
}

QWidget* KeywordScreen::lowerRow(QWidget* parent)
{
    const KeywordDetailModel& model = *m_inputs.model;
    auto* row = new QWidget(parent);
    auto* line = BareLayout::row(row, 20);
    Panel* results = cardOf(KeywordCards::topTen(model, m_inputs.icons, nullptr), 0, row);
    Reveal::apply(*results, 0.26);
    // The results take all the width that the side column, fixed at kSideWidth, leaves over. Both
    // are aligned to the top, so the shorter one isn't stretched to the height of the other.
    line->addWidget(results, 1, Qt::AlignTop);

    m_side = new QWidget(row);
    m_side->setFixedWidth(kSideWidth);
    auto* side = BareLayout::column(m_side, 20);
    // Without a notes model there is no panel, notesPanel() stays null and the experiment card
    // moves to the top of the column.
    if (m_inputs.notes != nullptr) {
        auto* notesPanel = new Panel(20, m_side);
        m_notesPanel = new KeywordNotesPanel(*m_inputs.notes, model.phrase.conceptID,
                                             model.concept_, model.phrase.text);
        notesPanel->setContent(m_notesPanel);
        Reveal::apply(*notesPanel, 0.3);
        side->addWidget(notesPanel);
    }
    Panel* experiment = cardOf(KeywordCards::experimentCard(model, nullptr), 10, m_side);
    Reveal::apply(*experiment, 0.32);
    side->addWidget(experiment);
    Panel* provenance = cardOf(KeywordCards::provenanceCard(model, nullptr), 6, m_side);
    Reveal::apply(*provenance, 0.38);
    side->addWidget(provenance);
    side->addStretch(1);
    line->addWidget(m_side, 0, Qt::AlignTop);
    return row;
}

void KeywordScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is resolved against this widget at each paint rather than kept in a member.
    painter.fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
