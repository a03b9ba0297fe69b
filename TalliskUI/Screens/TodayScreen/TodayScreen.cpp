/*
 * Lays out one app's day as a single column of widgets from a model it keeps for itself. The
 * constructor stores the model and the actions, then page() builds the sections from top to
 * bottom, keeping pointers to the ones the accessors hand out. Presses go straight to the
 * functions in the inputs. The sections are built once, so another day needs another screen. The
 * figures given to Reveal grow down the page, from 0 at the eyebrow to 0.4 at the grid; a section
 * put in between needs one that fits the order.
 */
#include "TodayScreen/TodayScreen.h"

#include "Attention/AttentionItems.h"
#include "Attention/AttentionPanel.h"
#include "Figures/GraduatedRule.h"
#include "Grid/GridView.h"
#include "Instruments/Eyebrow.h"
#include "Instruments/ReadingStrip.h"
#include "Instruments/Trace.h"
#include "Layouts/BareLayout.h"
#include "Links/UrlOpener.h"
#include "Motion/DrawProgress.h"
#include "Motion/HoverWash.h"
#include "Motion/Reveal.h"
#include "DayPanels/CountryLadder.h"
#include "DayPanels/RivalsPanel.h"
#include "Records/Store.h"
#include "Seals/CountryChip.h"
#include "Seals/SealView.h"
#include "Strings/TextHelpers.h"
#include "Strings/Today.h"
#include "Theme/Hairline.h"
#include "Theme/PageTitle.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "PanelRows/WatchRow.h"
#include "Theme/PageScroll.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tallisk {

namespace {

constexpr int kMargin = 32;
constexpr int kBottomMargin = 48;
constexpr int kPageSpacing = 24;
constexpr int kHeaderSpacing = 16;
constexpr int kTodayPanelPadding = 20;
// Used three times for the movers: as the panel's bleed, as the side margins of a row and as the
// inset of the title. They have to agree for the title and the phrases to start on the same line.
constexpr int kRowBleed = 12;
constexpr int kRowPadding = 8;
constexpr double kHeadlineSize = 28;
constexpr double kGridRowHeight = 52;
constexpr double kGridHeaderHeight = 32;
constexpr double kGridInset = 20;
constexpr double kRuleOpacity = 0.35;

// One of the biggest moves: the phrase and its country, its trace, the new rank and the change. A
// click opens the phrase.
class MoverRow final : public QWidget {
public:
    MoverRow(const MoveRow& row, std::size_t index, std::function<void(std::int64_t)> open,
             QWidget* parent)
        : QWidget(parent), m_phraseID(row.move.phraseID), m_open(std::move(open))
    {
        HoverWash::apply(*this, 8);
        auto* line = BareLayout::row(this, 12);
        line->setContentsMargins(kRowBleed, kRowPadding, kRowBleed, kRowPadding);
        auto* names = new QWidget(this);
        auto* stack = BareLayout::column(names, 3);
        auto* phrase = new ToneLabel(toQString(row.move.phrase), Palette::ink, names);
        phrase->setFont(Typeface::system(14, QFont::Medium));
        auto* country = new ToneLabel(toQString(Strings::countryName(row.move.country)),
                                      Palette::graphite, names);
        country->setFont(Typeface::system(11.5));
        stack->addWidget(phrase);
        stack->addWidget(country);
        line->addWidget(names);
        line->addStretch(1);

        // Only a negative change takes the loss colour; a move with a change of zero is drawn in
        // the gain colour.
        const Tone tone = row.move.delta() < 0 ? Palette::loss : Palette::gain;
        // The second figure grows with the row: 0.35, 0.41, 0.47. The points are copied into the
        // painter function because `row` is only a reference to the caller's data, while painting
        // goes on for as long as the widget lives. The tones are resolved at each paint, not
        // stored as colours.
        auto* trace = new DrawProgress(
            0.8, 0.35 + 0.06 * double(index),
            [this, points = row.trace, tone](QPainter& painter, const QRectF& bounds,
                                             double progress) {
                // Trace::draw gets a size and no position, so the origin is moved to the corner of
                // the bounds first.
                painter.translate(bounds.topLeft());
                Trace::draw(painter, bounds.size(), points, resolve(tone, *this),
                            resolve(Palette::hatch, *this), progress);
            },
            this);
        trace->setFixedSize(int(TodayScreen::kTraceWidth), int(TodayScreen::kTraceHeight));
        line->addWidget(trace);

        auto* rank = new ToneLabel(QString::number(row.move.to), Palette::ink, this);
        rank->setFont(Typeface::numeral(30));
        // Fixed widths for the trace, the rank and the change keep them in columns from row to
        // row, whatever the length of the phrase or the number of digits. The stretch after the
        // names takes up the difference.
        rank->setFixedWidth(52);
        rank->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(rank);

        auto* delta = new QWidget(this);
        delta->setFixedWidth(44);
        auto* deltaLine = BareLayout::row(delta, 0);
        deltaLine->addStretch(1);
        deltaLine->addWidget(new DeltaLabel(row.move.delta(), delta));
        line->addWidget(delta);
        // A line between rows only: the first row has none above it.
        if (index > 0) Hairline::over(*this, kRowBleed);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on release and only inside the row, so a press can be taken back by dragging off
        // it. An empty function is allowed and makes the row do nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_open)
            m_open(m_phraseID);
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::int64_t m_phraseID;
    std::function<void(std::int64_t)> m_open;
};

// Content kept `bleed` points in from both sides, in line with the text of rows that bleed.
QWidget* inset(QWidget* content, int bleed, QWidget* parent)
{
    // The callers pass content without a parent; the holder owns it from here on.
    auto* holder = new QWidget(parent);
    auto* line = BareLayout::row(holder, 0);
    line->setContentsMargins(bleed, 0, bleed, 0);
    content->setParent(holder);
    line->addWidget(content);
    return holder;
}

UrlOpener& inertOpener()
{
    class Inert final : public UrlOpener {
    public:
        void open(const QUrl&) override {}
    };
    // One instance for the whole program, so the reference stays valid however long a panel keeps
    // it.
    static Inert inert;
    return inert;
}

// Takes content made without a parent and returns the panel itself, so that the caller can still
// set its bleed.
Panel* inPanel(QWidget* content, int padding, double reveal, QWidget* parent)
{
    auto* panel = new Panel(padding, parent);
    panel->setContent(content);
    Reveal::apply(*panel, reveal);
    return panel;
}

} // namespace

TodayScreen::TodayScreen(TodayModel model, bool scrolls, TodayInputs inputs, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_inputs(std::move(inputs))
{
    auto* column = BareLayout::column(this, 0);
    // page() reads m_model and m_inputs, so both must be in place before this call. It returns a
    // widget without a parent, which placePage() puts into the column.
    QWidget* content = page();
    if (scrolls) content->setAutoFillBackground(false);
    placePage(*column, content, scrolls);
}

Bands TodayScreen::bands(const TodayModel& model)
{
    // Each cell adds one status, failed and suspect ones and those of an earlier day included. A
    // country a row has no cell for adds nothing, so six rows in four countries can give 16
    // statuses, not 24.
    std::vector<std::optional<ObservationStatus>> statuses;
    for (const auto& row : model.grid.rows)
        for (const auto& [country, cell] : row.cells)
            statuses.push_back(cell.status);
    return Bands(statuses);
}

void TodayScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

QWidget* TodayScreen::page()
{
    auto* page = new QWidget;
    // The block has all the stretch and takes the width up to its maximum; only what is left
    // beyond that goes to the empty space on both sides, in equal parts.
    auto* centred = BareLayout::row(page, 0);
    auto* block = new QWidget(page);
    block->setMaximumWidth(kMaxWidth);
    auto* column = BareLayout::column(block, kPageSpacing);
    column->setContentsMargins(kMargin, kMargin, kMargin, kBottomMargin);
    centred->addStretch(0);
    centred->addWidget(block, 1);
    centred->addStretch(0);

    column->addWidget(header(block));
    m_strip = new ReadingStrip(bands(m_model), searchCap(m_model.app.store), block);
    Reveal::apply(*m_strip, 0.16);
    column->addWidget(m_strip);

    // The two panels share the row and end on the same line, whichever is taller.
    auto* pair = new QWidget(block);
    auto* row = BareLayout::row(pair, 20);
    auto* movers = inPanel(moversPanel(nullptr), kTodayPanelPadding, 0.22, pair);
    // The bleed has to match the inset used inside the panel's content: kRowBleed in
    // moversPanel(), ToWatchRow::kBleed in watchPanel().
    movers->setBleed(kRowBleed);
    auto* watch = inPanel(watchPanel(nullptr), kTodayPanelPadding, 0.28, pair);
    watch->setBleed(ToWatchRow::kBleed);
    // Equal stretch for both, so that neither panel grows wider at the other's cost when there is
    // room.
    row->addWidget(movers, 1);
    row->addWidget(watch, 1);
    column->addWidget(pair);

    // The preview opens nothing: the store pages of the apps ahead go nowhere.
    m_rivals =
        new RivalsPanel(m_model.rivals, m_model.app.store, m_model.followed, m_inputs.followState,
                        m_inputs.onFollow, nullptr, inertOpener(), nullptr, block);
    Reveal::apply(*m_rivals, 0.32);
    column->addWidget(m_rivals);
    m_ladder = new CountryLadder(m_model.countries, m_inputs.onOpenCountry, block);
    Reveal::apply(*m_ladder, 0.36);
    column->addWidget(m_ladder);
    m_grid = new GridView(m_model.grid, m_model.app.store, m_model.day, m_inputs.onOpenKeyword,
                          kGridRowHeight, kGridHeaderHeight, kGridInset);
    // No padding here, because the grid is given an inset of its own, 20, the same as the padding
    // of the two panels above.
    column->addWidget(inPanel(m_grid, 0, 0.4, block));
    // Takes the spare height of a tall window, so the sections stay together at the top.
    column->addStretch(1);
    return page;
}

QWidget* TodayScreen::header(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* column = BareLayout::column(header, kHeaderSpacing);
    auto* eyebrow = makeEyebrow(Strings::Today::eyebrow(Strings::longDay(m_model.day),
                                                        m_model.phraseCount, m_model.countryCount),
                                header);
    Reveal::apply(*eyebrow, 0);
    column->addWidget(eyebrow);

    auto* seal = new SealView(m_model.seal, toQString(m_model.sealText), header);
    Reveal::apply(*seal, 0.06);
    // Aligned left, the seal keeps its own width; without it the column would stretch it across
    // the page.
    column->addWidget(seal, 0, Qt::AlignLeft);

    auto* headline = new ToneLabel(toQString(m_model.headline), Palette::ink, header);
    headline->setFont(pageTitleFont(kHeadlineSize));
    headline->setWordWrap(true);
    headline->setMaximumWidth(kHeadlineWidth);
    Reveal::apply(*headline, 0.12);
    // Comes on top of the column's spacing, so the headline stands a little further from the seal
    // than the other parts do from each other.
    column->addSpacing(4);
    column->addWidget(headline);

    // Only the graphite is thinned to 0.35; the signal colour is passed on as it resolves. Both
    // are looked up on the header, which owns the rule and so outlives its painter function.
    auto* rule = new DrawProgress(
        0.9, 0.18,
        [header](QPainter& painter, const QRectF& bounds, double progress) {
            QColor colour = resolve(Palette::graphite, *header);
            colour.setAlphaF(float(kRuleOpacity));
            GraduatedRule::draw(painter, bounds, progress, colour,
                                resolve(Palette::signal, *header));
        },
        header);
    rule->setFixedHeight(GraduatedRule::kHeight);
    column->addWidget(rule);
    return header;
}

QWidget* TodayScreen::moversPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    // This is the panel's content, not the framed Panel around it; movers() returns it, and the
    // gallery scrolls to its top.
    m_movers = panel;
    auto* column = BareLayout::column(panel, 0);
    column->addWidget(inset(new PanelTitle(toQString(Strings::Today::whatMoved()),
                                           toQString(Strings::Today::sevenDays())),
                            kRowBleed, panel));
    // Without moves one row gives the reason: if the seal says there was no run today, that moves
    // come after the first; otherwise, that two days are needed. The list below is then empty.
    if (m_model.moves.empty()) {
        const bool noRun = std::holds_alternative<SealState::NoRunToday>(m_model.seal.value);
        column->addWidget(
            inset(new WatchRow(Ph::ruler, Palette::graphite, toQString(Strings::Today::noMoveYet()),
                               toQString(noRun ? Strings::Today::movesAfterFirst()
                                               : Strings::Today::twoDaysNeeded())),
                  kRowBleed, panel));
    }
    auto* rows = new QWidget(panel);
    auto* list = BareLayout::column(rows, 0);
    for (std::size_t i = 0; i < m_model.moves.size(); ++i) {
        auto* row = new MoverRow(m_model.moves[i], i, m_inputs.onOpenKeyword, rows);
        // A row's figure stays below that of its own trace: the fourth row has 0.45 here and 0.53
        // for the trace.
        Reveal::apply(*row, 0.3 + 0.05 * double(i));
        list->addWidget(row);
    }
    column->addWidget(rows);
    // The two panels are equally tall, so the shorter one keeps its rows at the top and leaves the
    // rest empty.
    column->addStretch(1);
    return panel;
}

QWidget* TodayScreen::watchPanel(QWidget* parent)
{
    // A lookup that finds no keyword for any phrase. The test below and the panel are given the
    // same one, so that both work from the same model and lookup.
    const AttentionItems::KeywordLookup none = [](std::string_view, std::string_view) {
        return std::optional<std::int64_t>();
    };
    if (!AttentionItems::items(m_model, none).empty()) {
        m_watchlist = new AttentionPanel(
            m_model, none, m_inputs.onOpenKeyword, [](const std::string&) {}, std::nullopt, parent);
        return m_watchlist;
    }
    auto* panel = new QWidget(parent);
    // Set on both paths, since watchlist() dereferences the pointer without a check.
    m_watchlist = panel;
    auto* column = BareLayout::column(panel, 0);
    column->addWidget(inset(new PanelTitle(toQString(Strings::Today::toWatch()), std::nullopt),
                            ToWatchRow::kBleed, panel));
    column->addWidget(inset(new WatchRow(Ph::checkCircle, Palette::graphite,
                                         toQString(Strings::Today::nothingToReport()),
                                         toQString(Strings::Today::quiet())),
                            ToWatchRow::kBleed, panel));
    column->addStretch(1);
    return panel;
}

} // namespace tallisk
