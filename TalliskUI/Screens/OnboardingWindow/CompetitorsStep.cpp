/*
 * Draws the page from a snapshot. valuesOf copies what the model says into a Values, and
 * rebuildTop and rebuildByHand clear their containers and fill them again from m_values. Clicks
 * and typing leave through Actions; the model's changed signal then brings a new snapshot to
 * setValues, which rebuilds if anything differs. The heading, the search field and its button are
 * built once in the constructor and outlive the rebuilds. The other widget pointers and the maps
 * of chips, columns and keyword lines are good until the next rebuild of their part.
 */
#include "OnboardingWindow/CompetitorsStep.h"

#include "AppsViews/AppsViews.h"
#include "Controls/ChoiceChip.h"
#include "Controls/OutlineButton.h"
#include "Controls/StepHeading.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Instruments/InstrumentText.h"
#include "Motion/OnboardingStill.h"
#include "Motion/Reveal.h"
#include "OnboardingWindow/StepViews.h"
#include "Theme/FieldFrame.h"
#include "Seals/MeasuringRing.h"
#include "Strings/Catalogue.h"
#include "Strings/Lists.h"
#include "Strings/Onboarding.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/BaselineRow.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Hairline.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Switches/StoreChoices.h"
#include "Theme/ClampedText.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "PanelRows/WatchRow.h"

#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallisk {

namespace {

using AppsViews::text;
using StepViews::padded;

// The mark is the same 38 as the app icon in rowView; change both together, or the placeholder
// rows stop matching the rows that replace them.
GhostRows::Shape competitorGhosts()
{
    GhostRows::Shape shape;
    shape.mark = 38;
    shape.widths = {{{124, 210}, {98, 180}, {112, 150}}};
    return shape;
}

QString storeTitle(Store store)
{
    return toQString(displayName(store));
}

// Spaces and tabs alone count as blank, and so does an empty string, where the search also ends in
// npos. " a" finds index 1 and is not blank; a line break counts as content.
bool blank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Takes the side before the type size, while waitingLine wants the size first. Both are numbers,
// so a swapped pair would still compile.
QWidget* busyLine(const QString& line, int side, double size, QWidget* parent)
{
    return StepViews::waitingLine(line, size, side, parent);
}

// A layout shows the widgets added to a shown parent only later, from the event loop. The page
// measured in between lacks them, and the scroll view around it, its page suddenly short, goes
// back up to its top: what a rebuild puts in place shows at once.
void showAtOnce(QLayout& layout)
{
    // Spacers and nested layouts have no widget and are passed over. Showing the direct children
    // is enough: Qt shows their descendants with them, except those hidden explicitly.
    for (int i = 0; i < layout.count(); ++i)
        if (QWidget* widget = layout.itemAt(i)->widget()) widget->show();
}

} // namespace

// Copies everything the page draws, so that the views never ask the model and two snapshots can be
// compared as a whole. A new thing to show has to be read here and be a member of Values, or its
// change would not cause a rebuild.
CompetitorsStep::Values CompetitorsStep::valuesOf(const OnboardingModel& model)
{
    Values values;
    for (const auto store : model.stores()) {
        Column column;
        column.store = store;
        column.standing = model.standing(store);
        for (auto& row : model.competitorRows(store)) {
            // The reason and the chosen state are asked for now and travel with the row; rowView
            // has no model to ask.
            Row shown{row, model.why(row), model.isCompetitor(row.app)};
            column.rows.push_back(std::move(shown));
        }
        column.full = model.competitorsFull(store);
        column.moreFound = model.moreFound(store);
        column.canShowLess = model.canShowLess(store);
        // Without a finder the count stays absent, which is not the same as zero: emptyColumn
        // reports a silent store only on a count that is there and is 0.
        if (const auto& finder = model.finder())
            column.searchedKeywords = finder->searchedKeywords(store);
        const auto answer = model.rivalAnswers().find(store);
        // A store with no entry keeps an absent answer, which rivalColumn does not treat as a
        // failure.
        if (answer != model.rivalAnswers().end()) column.rivalAnswer = answer->second;
        column.rivalResults = model.rivalResults(store);
        // Filled in step with rivalResults, so index i in both lists means the same app.
        for (const auto& app : column.rivalResults)
            column.rivalChosen.push_back(model.isCompetitor(app));
        values.columns.push_back(std::move(column));
    }
    values.nameChecks = model.nameChecks();
    const auto& countries = model.discoveryPlan().countries;
    values.discoveryCountries = countries.size();
    values.discovering = model.discovering();
    values.asked = model.asked();
    values.toAsk = model.toAsk();
    values.unanswered = model.finder() ? model.finder()->unanswered() : 0;
    values.rivalQuery = model.rivalQuery();
    values.rivalSearching = model.rivalSearching();
    values.rivalMessage = model.rivalMessage();
    values.adding = model.adding();
    values.rivalCountry = countries.empty() ? model.searchCountry() : countries.front();
    return values;
}

// The lambdas hold the model by reference, so the model has to outlive the page and any copy of
// these actions.
CompetitorsStep::Actions CompetitorsStep::actionsOn(OnboardingModel& model)
{
    Actions actions;
    actions.toggle = [&model](const FoundApp& app) { model.toggleCompetitor(app); };
    actions.showMore = [&model](Store store) { model.showMore(store); };
    actions.showLess = [&model](Store store) { model.showLess(store); };
    actions.setRivalQuery = [&model](const std::string& query) { model.setRivalQuery(query); };
    actions.searchRival = [&model] { model.searchRival(); };
    return actions;
}

// The delegated constructor draws the first snapshot, and only then does the page start to listen.
// With the page as the connection's context, Qt drops the connection when the page is destroyed,
// so the lambda never runs on a dead page.
CompetitorsStep::CompetitorsStep(OnboardingModel& model, const IconSource* icons, QWidget* parent)
    : CompetitorsStep(valuesOf(model), actionsOn(model), icons, parent)
{
    connect(&model, &OnboardingModel::changed, this,
            [this, &model] { setValues(valuesOf(model)); });
}

// Builds the page without a model: it then changes only through setValues, setEveryKeyword and
// typing. Any action may be left empty, as each one is tested before it is called.
CompetitorsStep::CompetitorsStep(Values values, Actions actions, const IconSource* icons,
                                 QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_actions(std::move(actions)), m_icons(icons)
{
    auto* page = AppsViews::column(this, 24);
    page->addWidget(new StepHeading(OnboardingStep::competitors,
                                    toQString(Strings::Onboarding::competitorsLead()), std::nullopt,
                                    StepHeading::kStepLeadWidth, this));
    // A container of its own, so that rebuildTop can clear it without touching the heading above
    // or the search panel below.
    m_top = new QWidget(this);
    AppsViews::column(m_top, 24);
    page->addWidget(m_top);

    m_byHand = new Panel(12, this);
    auto* byHand = new QWidget;
    auto* column = AppsViews::column(byHand, 12);
    auto* line = new QWidget(byHand);
    auto* row = AppsViews::row(line, 12);
    auto* title = text(toQString(Strings::Onboarding::notListedTitle()), Palette::ink,
                       Typeface::system(13, QFont::DemiBold), line);
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(title);
    // fieldView also sets m_field and m_stillText, which refreshField uses without a null check.
    row->addWidget(fieldView(line), 1);
    m_searchButton = new OutlineButton(toQString(Strings::Catalogue::search()), false, line);
    connect(m_searchButton, &QAbstractButton::clicked, this, [this] {
        if (m_actions.searchRival) m_actions.searchRival();
    });
    row->addWidget(m_searchButton);
    column->addWidget(line);
    // Results sit apart from the line with the field, so clearing them leaves the field, its
    // cursor and its focus alone.
    m_results = new QWidget(byHand);
    AppsViews::column(m_results, 12);
    column->addWidget(m_results);
    m_byHand->setContent(byHand);
    page->addWidget(m_byHand);
    page->addStretch(1);
    Reveal::apply(*m_byHand, 0.12);
    // Must come last: it reaches into m_top, m_results, the field, the still text and the button,
    // all of which have to exist by now.
    rebuild();
}

// An equal snapshot stops here and keeps the widgets in place. That matters while typing: the
// field's handler has already put the new query into m_values, so a snapshot that brings back
// nothing but that query causes no rebuild.
void CompetitorsStep::setValues(Values values)
{
    if (values == m_values) return;
    m_values = std::move(values);
    rebuild();
}

// The fold is not part of Values, so it survives new snapshots. It affects the place panel alone,
// and the hand search and its results are left as they are.
void CompetitorsStep::setEveryKeyword(bool every)
{
    if (every == m_everyKeyword) return;
    m_everyKeyword = every;
    rebuildTop();
}

void CompetitorsStep::rebuild()
{
    rebuildTop();
    rebuildByHand();
}

// The standings are copied, so the result stays good after `values` is gone. It can be shorter
// than the column list, and when it is empty rebuildTop makes no place panel.
std::vector<std::pair<Store, Standing>> CompetitorsStep::standings(const Values& values)
{
    std::vector<std::pair<Store, Standing>> entries;
    for (const auto& column : values.columns)
        if (column.standing) entries.emplace_back(column.store, *column.standing);
    return entries;
}

// Goes through the stores in order and each store's places in order, and stops at the first hit.
// If the first store has no corrected keyword and the second has two, the earlier of those two is
// returned; if there are none, nothing is.
std::optional<std::pair<std::string, std::string>>
CompetitorsStep::correctedPair(const std::vector<std::pair<Store, Standing>>& standings)
{
    for (const auto& entry : standings) {
        for (const auto& place : entry.second.places) {
            if (place.place && place.place->kind == YourPlace::Kind::corrected)
                return std::pair(place.keyword, place.place->correction);
        }
    }
    return std::nullopt;
}

// The kind is tested first, so a place that is not ranked fails whatever its rank holds. Rank 3
// passes and rank 4 does not.
bool CompetitorsStep::nameCheckGood(const NameCheck& check)
{
    return check.place.kind == YourPlace::Kind::ranked && check.place.rank <= 3;
}

// Governs the button alone; the Return key does not consult it. An answered search does not stand
// in the way of the next one, as only a running search blocks.
bool CompetitorsStep::rivalSearchAllowed(const Values& values)
{
    return !blank(values.rivalQuery) && values.rivalSearching != Searching::searching &&
           !values.adding;
}

// Null for a store without a column. The pointer goes stale at the next rebuildTop, so ask again
// after new values.
Panel* CompetitorsStep::column(Store store) const
{
    const auto found = m_columns.find(store);
    return found == m_columns.end() ? nullptr : found->second;
}

PanelTitle* CompetitorsStep::columnTitle(Store store) const
{
    const auto found = m_columnTitles.find(store);
    return found == m_columnTitles.end() ? nullptr : found->second;
}

// A store without chips gets a shared empty list, so that a reference can be returned without
// adding an entry to the map. The list of a known store is dropped by the next rebuildTop.
const std::vector<std::pair<std::string, ChoiceChip*>>& CompetitorsStep::chips(Store store) const
{
    static const std::vector<std::pair<std::string, ChoiceChip*>> none;
    const auto found = m_chips.find(store);
    return found == m_chips.end() ? none : found->second;
}

// Entries exist only while the answered results are on show; in the other search states this gives
// the empty list for every store.
const std::vector<std::pair<std::string, ChoiceChip*>>&
CompetitorsStep::rivalChips(Store store) const
{
    static const std::vector<std::pair<std::string, ChoiceChip*>> none;
    const auto found = m_rivalChips.find(store);
    return found == m_rivalChips.end() ? none : found->second;
}

QWidget& CompetitorsStep::byHandPanel() const
{
    return *m_byHand;
}

void CompetitorsStep::rebuildTop()
{
    // The pointers and maps are emptied together with the widgets they point to. The maps must
    // start empty also because storeStanding and rowView append to them: without this, each
    // rebuild would add its lines and chips behind the old ones.
    m_placePanel = nullptr;
    m_placeTitle = nullptr;
    m_keywordLines.clear();
    m_columns.clear();
    m_columnTitles.clear();
    m_chips.clear();
    AppsViews::clear(*m_top->layout());

    // With no standing, m_placePanel and m_placeTitle stay null, and callers have to expect that.
    if (!standings(m_values).empty()) {
        m_placePanel = new Panel(20, m_top);
        m_placePanel->setContent(placeContent());
        m_top->layout()->addWidget(m_placePanel);
    }
    auto* columns = new QWidget(m_top);
    auto* row = AppsViews::row(columns, 20);
    for (const auto& column : m_values.columns) {
        auto* panel = new Panel(20, columns);
        // rivalColumn gives its holder the same object name, so a search by this name should start
        // from m_top or from the hand search panel, not from the whole page.
        panel->setObjectName(toQString(rawValue(column.store)));
        panel->setContent(columnContent(column));
        m_columns[column.store] = panel;
        row->addWidget(panel, 1);
    }
    m_top->layout()->addWidget(columns);
    showAtOnce(*m_top->layout());
}

QWidget* CompetitorsStep::placeContent()
{
    namespace Texts = Strings::Onboarding;
    const auto entries = standings(m_values);
    // One toggle serves all the stores, so the longest list decides whether it appears and which
    // number it names. With lists of 12 and 4 it offers to show all 12, and the list of 4 is whole
    // either way. With 5 as the longest there is no toggle.
    std::size_t widest = 0;
    for (const auto& entry : entries)
        widest = std::max(widest, entry.second.places.size());

    auto* content = new QWidget;
    auto* column = AppsViews::column(content, 0);
    std::optional<PanelToggle> toggle;
    if (widest > kFoldAbove) {
        // The label names what a click will do, not the present state: an unfolded list offers to
        // show less.
        toggle =
            PanelToggle{m_everyKeyword ? toQString(Strings::Lists::showLess())
                                       : toQString(Strings::Lists::showAll(std::int64_t(widest))),
                        std::nullopt, [this] { setEveryKeyword(!m_everyKeyword); }};
    }
    m_placeTitle = new PanelTitle(toQString(Texts::yourPlace()), toQString(Texts::oneSearchEach()),
                                  false, std::move(toggle), std::nullopt, content);
    column->addWidget(m_placeTitle);

    auto* stores = new QWidget(content);
    auto* row = AppsViews::row(stores, 24);
    for (const auto& entry : entries)
        row->addWidget(storeStanding(entry.first, entry.second, stores), 1, Qt::AlignTop);
    column->addWidget(stores);

    // One note for the whole panel, however many keywords were corrected; the others are still
    // marked by the amber text on their own lines.
    if (const auto pair = correctedPair(entries)) {
        auto* note = StepViews::glyphLabel(
            toQString(Texts::correctedNote(pair->first, pair->second)), Ph::arrowUUpRight, 15,
            PhWeight::bold, Typeface::system(12.5), Palette::amberInk, true, nullptr);
        note->setObjectName(QStringLiteral("correctedNote"));
        column->addWidget(padded(note, QMargins(0, 12, 0, 0), content));
    }
    std::string note = Texts::placeNote();
    // The 4 is one more than kSearchedCountries: with 3 countries the search covers the whole plan
    // and needs no remark, with 4 it covers the first 3 and says so. Change the two together.
    if (m_values.discoveryCountries >= 4) {
        note += " " + Texts::firstCountries(kSearchedCountries,
                                            std::int64_t(m_values.discoveryCountries));
    }
    auto* placeNote = StepViews::wrapping(toQString(note), Typeface::system(11.5),
                                          Palette::graphite, nullptr, 1.5);
    placeNote->setObjectName(QStringLiteral("placeNote"));
    column->addWidget(padded(placeNote, QMargins(0, 12, 0, 0), content));
    return content;
}

// Builds one store's part of the place panel: the head, the name check if there is one, three
// figures and the keyword lines. It also records the lines in m_keywordLines, so it should run
// once per store in a rebuild.
QWidget* CompetitorsStep::storeStanding(Store store, const Standing& standing, QWidget* parent)
{
    namespace Texts = Strings::Onboarding;
    auto* holder = new QWidget(parent);
    auto* column = AppsViews::column(holder, 12);

    auto* head = new BaselineRow(8, holder);
    // Every glyph but the Google Play one ends up as the App Store logo; a further store would
    // need a case here.
    auto* glyph = new PhIcon(StoreChoices::glyph(store) == Ph::googlePlayLogo ? Ph::googlePlayLogo
                                                                              : Ph::appStoreLogo,
                             16, PhWeight::regular, head);
    glyph->setTone(Palette::ink);
    head->addGlyph(glyph, 16, 3);
    head->addText(
        new WrappedText(storeTitle(store), Typeface::system(13, QFont::DemiBold), Palette::ink),
        false);
    head->addText(new WrappedText(toQString(Texts::keywordsSearched(standing.searched())),
                                  Typeface::system(11.5), Palette::graphite),
                  false);
    head->addSpacer(0);
    column->addWidget(head);

    // A store whose name was not checked simply has no such line.
    if (const auto check = m_values.nameChecks.find(store); check != m_values.nameChecks.end()) {
        const bool good = nameCheckGood(check->second);
        auto* line = StepViews::glyphLabel(
            toQString(Texts::nameCheck(check->second.name, check->second.place)),
            good ? Ph::checkCircle : Ph::warning, 15, PhWeight::fill, Typeface::system(12.5),
            good ? Palette::ink : Palette::amberInk, true, holder);
        // The glyph alone takes the check's own colour.
        for (auto* child : line->findChildren<QWidget*>())
            if (auto* icon = dynamic_cast<PhIcon*>(child))
                icon->setTone(good ? Palette::gain : Palette::amber);
        line->setObjectName(QStringLiteral("nameLine"));
        column->addWidget(line);
    }

    auto* figures = new QWidget(holder);
    auto* figureRow = AppsViews::row(figures, 24);
    // The three figures split the searched keywords without overlap. With 12 searched, 7 ranked
    // and 4 of those in the top ten they read 4, 3 and 5, which add up to 12. This relies on
    // topTen <= ranked <= searched; otherwise a figure would go negative.
    const std::pair<std::int64_t, std::string_view> shown[] = {
        {standing.topTen(), Texts::inTopTen()},
        {standing.ranked() - standing.topTen(), Texts::furtherDown()},
        {standing.searched() - standing.ranked(), Texts::notFoundShort()}};
    for (const auto& [value, label] : shown) {
        auto* figure = new QWidget(figures);
        auto* figureColumn = AppsViews::column(figure, 1);
        auto* number = text(QString::number(value), Palette::ink, Typeface::numeral(30), figure);
        number->setObjectName(QStringLiteral("figure"));
        figureColumn->addWidget(number);
        figureColumn->addWidget(
            text(toQString(label), Palette::graphite, Typeface::system(12, QFont::Medium), figure));
        figureRow->addWidget(figure, 0, Qt::AlignBottom);
    }
    figureRow->addStretch(1);
    column->addWidget(figures);

    auto* list = new QWidget(holder);
    auto* lines = AppsViews::column(list, 0);
    // 12 places fold to 5 lines, while 5 or fewer are shown whole. The loop indexes `places`
    // without a check, so kFolded may be at most kFoldAbove + 1, the shortest list that folds.
    const bool folds = !m_everyKeyword && standing.places.size() > kFoldAbove;
    const std::size_t count = folds ? kFolded : standing.places.size();
    auto& shownLines = m_keywordLines[store];
    for (std::size_t i = 0; i < count; ++i) {
        const auto& place = standing.places[i];
        auto* line = new QWidget(list);
        line->setFixedHeight(28);
        auto* lineRow = AppsViews::row(line, 12);
        auto* keyword = text(toQString(place.keyword), Palette::ink,
                             Typeface::system(12.5, QFont::Medium), line);
        // The keyword's own width is ignored, so a long one cannot widen the column or push the
        // place off the line.
        keyword->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lineRow->addWidget(keyword, 1);
        lineRow->addSpacing(8);
        // A keyword may have no place at all; placeText takes the optional as it is, and the tests
        // below look for a value before reading its kind.
        const QString label = toQString(Texts::placeText(place.place, store));
        if (place.place && place.place->kind == YourPlace::Kind::ranked) {
            auto* flag = text(toQString(Strings::flag(place.country.value_or(""))), Palette::ink,
                              Typeface::system(12), line);
            lineRow->addWidget(flag);
            // A negative spacer takes back part of the row's gap: 12 - 7 leaves 5 between the flag
            // and the rank. The 12 repeats the row's spacing and has to follow it.
            lineRow->addSpacing(5 - 12);
            // Rank 10 still gets the signal tone, rank 11 is plain ink.
            auto* rank = text(label, place.place->rank <= 10 ? Palette::signal : Palette::ink,
                              Typeface::numeral(15), line);
            rank->setObjectName(QStringLiteral("place"));
            lineRow->addWidget(rank);
        } else {
            const bool corrected = place.place && place.place->kind == YourPlace::Kind::corrected;
            auto* other = text(label, corrected ? Palette::amberInk : Palette::graphite,
                               Typeface::system(12), line);
            // Has the same object name as the rank above, so each keyword line holds exactly one
            // "place", whatever its kind.
            other->setObjectName(QStringLiteral("place"));
            lineRow->addWidget(other);
        }
        if (i > 0) Hairline::over(*line);
        lines->addWidget(line);
        shownLines.push_back(line);
    }
    column->addWidget(list);
    return holder;
}

QWidget* CompetitorsStep::columnContent(const Column& column)
{
    namespace Texts = Strings::Onboarding;
    auto* content = new QWidget;
    auto* layout = AppsViews::column(content, 0);
    std::optional<PanelToggle> toggle;
    // Copied for the toggle's lambdas. `column` refers into m_values, which the next snapshot
    // replaces, so the lambdas must not hold on to it.
    const Store store = column.store;
    // No toggle while the search is running. Afterwards showing more goes before showing less, so
    // less is offered only once nothing further is left to unfold.
    if (!m_values.discovering) {
        if (column.moreFound >= 1) {
            toggle = PanelToggle{toQString(Strings::Steps::showMore(column.moreFound)),
                                 toQString(Texts::moreFound(column.moreFound)), [this, store] {
                                     if (m_actions.showMore) m_actions.showMore(store);
                                 }};
        } else if (column.canShowLess) {
            toggle =
                PanelToggle{toQString(Strings::Lists::showLess()), std::nullopt, [this, store] {
                                if (m_actions.showLess) m_actions.showLess(store);
                            }};
        }
    }
    const QString detail = m_values.discovering
                               ? toQString(Texts::searchingProgress(m_values.asked, m_values.toAsk))
                               : toQString(Texts::aheadInYourSearches());
    auto* title = new PanelTitle(storeTitle(store), detail, false, std::move(toggle),
                                 StoreChoices::glyph(store), content);
    m_columnTitles[store] = title;
    layout->addWidget(title);

    if (column.rows.empty()) {
        layout->addWidget(emptyColumn(column, content));
    } else {
        auto* rows = new QWidget(content);
        auto* rowsLayout = AppsViews::column(rows, 0);
        bool first = true;
        for (const auto& row : column.rows) {
            rowsLayout->addWidget(rowView(column, row, first, rows));
            first = false;
        }
        layout->addWidget(rows);
        // Rows can arrive before the search ends; this line says that the list may still grow. A
        // column still without rows gets its waiting state from emptyColumn instead.
        if (m_values.discovering) {
            layout->addWidget(
                padded(busyLine(toQString(Texts::stillSearching()), 12, 11.5, nullptr),
                       QMargins(0, 8, 0, 0), content));
        }
        if (column.full) {
            auto* cap = StepViews::wrapping(
                toQString(Texts::capPerStore(std::int64_t(OnboardingModel::competitorsPerStore))),
                Typeface::system(11.5), Palette::graphite, nullptr);
            cap->setObjectName(QStringLiteral("capPerStore"));
            layout->addWidget(padded(cap, QMargins(0, 4, 0, 0), content));
        }
    }
    // Takes up the spare height, so that a short column keeps its rows at the top beside a taller
    // one.
    layout->addStretch(1);
    return content;
}

// Tells three reasons for an empty column apart, in this order: the search is still running, the
// store gave no answer, or it answered and nobody was found.
QWidget* CompetitorsStep::emptyColumn(const Column& column, QWidget* parent)
{
    namespace Texts = Strings::Onboarding;
    if (m_values.discovering) {
        auto* holder = new QWidget(parent);
        // Both widgets go into the same grid cell, so they overlap. The strip is created after the
        // ghosts and therefore lies on top of them, as Qt stacks later siblings above earlier
        // ones.
        auto* grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* ghosts = new GhostRows(competitorGhosts(), 0.6, holder);
        grid->addWidget(ghosts, 0, 0);
        auto* strip = new SurfaceStrip(holder);
        auto* stripRow = AppsViews::row(strip, 0);
        stripRow->setContentsMargins(0, 8, 0, 8);
        stripRow->addWidget(busyLine(toQString(Texts::searchingKeywords()), 16, 12.5, strip));
        grid->addWidget(strip, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        return holder;
    }
    // `unanswered` is one number for the whole search, so the store's own zero is needed to tell
    // that this store was the silent one. With 3 unanswered, a store at 0 shows the warning, while
    // a store that answered 4 keywords gets the plain note, and so does one without a tally.
    if (column.searchedKeywords && *column.searchedKeywords == 0 && m_values.unanswered > 0) {
        return new WatchRow(Ph::wifiX, Palette::amber, toQString(Texts::noAnswer(column.store)),
                            toQString(Texts::addThemBelow()), parent);
    }
    return new EmptyNote(Ph::magnifyingGlass, toQString(Texts::noOneElse(column.store)), parent);
}

// Serves both the found rows and the hand search results. A click only reports the app: the chip's
// new state comes back with the next snapshot, which builds new chips.
ChoiceChip* CompetitorsStep::followChip(const FoundApp& app, bool chosen, bool full,
                                        QWidget* parent)
{
    namespace Texts = Strings::Onboarding;
    ChoiceChip::Values values;
    values.title = toQString(Texts::follow());
    values.chosenTitle = toQString(Texts::following());
    values.chosen = chosen;
    values.enabled = !full;
    values.help = toQString(Texts::followHelp());
    auto* chip = new ChoiceChip(values, parent);
    // The app is captured by value, since the callers pass a reference into m_values and setValues
    // may replace that while the chip still exists.
    connect(chip, &QAbstractButton::clicked, this, [this, app] {
        if (m_actions.toggle) m_actions.toggle(app);
    });
    return chip;
}

// Besides building the row it files the chip in m_chips, so calling it in row order is what keeps
// chips() in row order. `first` leaves out the hairline above the top row.
QWidget* CompetitorsStep::rowView(const Column& column, const Row& row, bool first, QWidget* parent)
{
    const auto& app = row.row.app;
    auto* line = new QWidget(parent);
    auto* layout = AppsViews::row(line, 12);
    layout->setContentsMargins(0, 9, 0, 9);
    layout->addWidget(new AppIconView(m_icons, app.store, app.storeID, toQString(app.name), 38,
                                      std::nullopt, line),
                      0, Qt::AlignTop);
    auto* texts = new QWidget(line);
    auto* textColumn = AppsViews::column(texts, 3);
    auto* head = new QWidget(texts);
    auto* headRow = AppsViews::row(head, 8);
    // A name longer than the line ends with "…" and is whole in its tooltip.
    auto* name = new ClampedText(toQString(app.name), Typeface::system(13.5, QFont::DemiBold),
                                 Palette::ink, 1, head);
    // The name takes the width that the chip leaves over, whatever its own length, but never less
    // than the 40 set below.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setMinimumWidth(40);
    headRow->addWidget(name, 1);
    headRow->addSpacing(8);
    auto* chip = followChip(app, row.chosen, column.full, head);
    headRow->addWidget(chip);
    m_chips[column.store].emplace_back(app.id(), chip);
    textColumn->addWidget(head);
    // The rating on a line of its own under the name, whole at any column width.
    if (const auto rating = Strings::rating(app.face)) {
        auto* shown =
            text(toQString(*rating), Palette::graphite, Typeface::system(11.5), texts, true);
        shown->setObjectName(QStringLiteral("rating"));
        textColumn->addWidget(shown);
    }
    auto* why = StepViews::wrapping(toQString(row.why), Typeface::system(12.5, QFont::Medium),
                                    Palette::ink, texts);
    why->setObjectName(QStringLiteral("why"));
    textColumn->addWidget(why);
    // Two levels can be absent, the find itself and its lead; without either the row ends with the
    // reason.
    if (row.row.found && row.row.found->lead) {
        textColumn->addWidget(StepViews::wrapping(
            toQString(Strings::Onboarding::lead(*row.row.found->lead, app.store)),
            Typeface::system(12), Palette::graphite, texts));
    }
    layout->addWidget(texts, 1);
    if (!first) Hairline::over(*line);
    return line;
}

// Called once, from the constructor. The editable field and the still text share the box, and
// refreshField shows one of the two.
QWidget* CompetitorsStep::fieldView(QWidget* parent)
{
    auto* box = new FieldFrame(Palette::paper, 8, parent);
    box->setFixedHeight(32);
    auto* row = AppsViews::row(box, 8);
    row->setContentsMargins(12, 0, 12, 0);
    auto* glass = new PhIcon(Ph::magnifyingGlass, 15, PhWeight::bold, box);
    glass->setTone(Palette::graphite);
    row->addWidget(glass);
    m_field = new QLineEdit(box);
    m_field->setFrame(false);
    m_field->setFont(Typeface::system(13));
    m_field->setPlaceholderText(toQString(Strings::Onboarding::rivalPlaceholder()));
    // The line edit paints no background of its own, so the frame's paper colour shows through.
    QPalette clearBase;
    clearBase.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(clearBase);
    m_field->setText(toQString(m_values.rivalQuery));
    // textEdited fires for the user's typing but not for setText, so refreshField can write to the
    // field without coming back here. The query is stored before the action runs, so a snapshot
    // arriving during that call already finds it in m_values.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& typed) {
        m_values.rivalQuery = typed.toStdString();
        if (m_actions.setRivalQuery) m_actions.setRivalQuery(m_values.rivalQuery);
        // Needed here because an equal snapshot skips the rebuild, and the button would otherwise
        // keep its old enabled state.
        refreshField();
    });
    // Return searches whatever the button says: the model ignores a blank query.
    StepViews::keepReturn(*m_field);
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_actions.searchRival) m_actions.searchRival();
    });
    row->addWidget(m_field, 1);
    m_stillText = text(QString(), Palette::ink, Typeface::system(13), box);
    m_stillText->hide();
    row->addWidget(m_stillText, 1);
    return box;
}

// Brings the field, the still text and the button in line with m_values without rebuilding them.
// It runs on each keystroke and at each rebuildByHand.
void CompetitorsStep::refreshField()
{
    const bool still = Motion::onboardingStill(*this);
    m_field->setVisible(!still);
    m_stillText->setVisible(still);
    const bool empty = m_values.rivalQuery.empty();
    m_stillText->setText(empty ? toQString(Strings::Onboarding::rivalPlaceholder())
                               : toQString(m_values.rivalQuery));
    m_stillText->setTone(empty ? Palette::graphite : Palette::ink);
    // setText moves the cursor to the end, so it is called only when the texts differ. Without the
    // test, typing in the middle of a word would throw the cursor to its end at every key.
    if (m_field->text() != toQString(m_values.rivalQuery))
        m_field->setText(toQString(m_values.rivalQuery));
    m_searchButton->setEnabled(rivalSearchAllowed(m_values));
}

// Replaces the message and the results, but only refreshes the field, so a search that starts or
// ends does not interrupt typing.
void CompetitorsStep::rebuildByHand()
{
    namespace Texts = Strings::Onboarding;
    m_rivalChips.clear();
    AppsViews::clear(*m_results->layout());
    refreshField();
    // Shown in any search state, above whatever the switch adds.
    if (const auto& message = m_values.rivalMessage) {
        auto* line = StepViews::wrapping(toQString(*message), Typeface::system(12),
                                         Palette::amberInk, m_results);
        line->setObjectName(QStringLiteral("rivalMessage"));
        m_results->layout()->addWidget(line);
    }
    // There is no default case, so a compiler can warn when a new Searching value is not handled
    // here.
    switch (m_values.rivalSearching) {
    case Searching::idle:
        break;
    case Searching::searching: {
        auto* line = busyLine(toQString(Texts::storesAnswering()), 14, 12, m_results);
        line->setObjectName(QStringLiteral("storesAnswering"));
        m_results->layout()->addWidget(line);
        break;
    }
    case Searching::answered: {
        auto* columns = new QWidget(m_results);
        auto* row = AppsViews::row(columns, 20);
        for (const auto& column : m_values.columns)
            row->addWidget(rivalColumn(column, columns), 1, Qt::AlignTop);
        m_results->layout()->addWidget(columns);
        break;
    }
    }
    showAtOnce(*m_results->layout());
    // When idle without a message there is nothing to show; hiding the empty container also
    // removes the gap the column would keep above it.
    m_results->setVisible(m_results->layout()->count() > 0);
}

QWidget* CompetitorsStep::rivalColumn(const Column& column, QWidget* parent)
{
    namespace Texts = Strings::Onboarding;
    auto* holder = new QWidget(parent);
    holder->setObjectName(toQString(rawValue(column.store)));
    auto* layout = AppsViews::column(holder, 0);
    QFont engraved = Typeface::engraved(9.5);
    engraved.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    auto* title =
        new WrappedText(upperInLanguage(displayName(column.store)), engraved, Palette::ink);
    title->setOpacity(0.78);
    layout->addWidget(padded(title, QMargins(0, 0, 0, 4), holder));

    // Only an answer that is present and says "not answered" counts as a failure. An absent one
    // falls through to the next test and reads as nothing found if there are no results.
    if (column.rivalAnswer && !column.rivalAnswer->answered) {
        layout->addWidget(new WatchRow(Ph::wifiX, Palette::amber,
                                       toQString(Texts::noAnswer(column.store)),
                                       toQString(Texts::tryAgain()), holder));
    } else if (column.rivalResults.empty()) {
        auto* note =
            StepViews::wrapping(toQString(Texts::nothingFound(column.store, m_values.rivalCountry)),
                                Typeface::system(12), Palette::graphite, holder);
        note->setObjectName(QStringLiteral("nothingFound"));
        layout->addWidget(note);
    }
    // Creates the store's entry even if it has no results. The list fills in the order of the
    // results.
    auto& chips = m_rivalChips[column.store];
    for (std::size_t i = 0; i < column.rivalResults.size(); ++i) {
        const auto& app = column.rivalResults[i];
        auto* line = new QWidget(holder);
        auto* row = AppsViews::row(line, 12);
        row->setContentsMargins(0, 5, 0, 5);
        row->addWidget(new AppIconView(m_icons, app.store, app.storeID, toQString(app.name), 28,
                                       std::nullopt, line));
        auto* texts = new QWidget(line);
        auto* textColumn = AppsViews::column(texts, 1);
        auto* name =
            text(toQString(app.name), Palette::ink, Typeface::system(12.5, QFont::DemiBold), texts);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        textColumn->addWidget(name);
        // There is always a second line: the subtitle if the app has one, else its rating, else
        // its store ID.
        const std::string detail =
            app.subtitle ? *app.subtitle : Strings::rating(app.face).value_or(app.storeID);
        auto* under = text(toQString(detail), Palette::graphite, Typeface::system(11.5), texts);
        under->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        textColumn->addWidget(under);
        row->addWidget(texts, 1);
        row->addSpacing(8);
        // The bounds test covers Values put together by hand with a shorter rivalChosen; results
        // beyond its end count as not chosen.
        const bool chosen = i < column.rivalChosen.size() && column.rivalChosen[i];
        // Uses the same `full` as the found rows, so the limit per store holds for both ways of
        // adding a competitor.
        auto* chip = followChip(app, chosen, column.full, line);
        row->addWidget(chip);
        chips.emplace_back(app.id(), chip);
        if (i > 0) Hairline::over(*line);
        layout->addWidget(line);
    }
    layout->addStretch(1);
    return holder;
}

} // namespace tallisk
