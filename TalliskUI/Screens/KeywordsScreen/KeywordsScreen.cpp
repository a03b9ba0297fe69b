/*
 * Shows an app's keywords as a header, controls, a tag bar and a table or grid, or as an empty
 * panel when the app has none. The filter, country, tag, search text, sort and layout are held
 * here, and each setter stores its value and then refreshes just the parts that depend on it. The
 * controls and the rows are computed afresh from the overview and the notes each time, while the
 * tag bar and the list are rebuilt inside holders that stay in place. Choices made in the controls
 * are also reported through the actions, so that an owner can store them.
 */
#include "KeywordsScreen/KeywordsScreen.h"
#include "Theme/PageColumn.h"

#include "Controls/InkButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "KeywordCells/KeywordPanels.h"
#include "KeywordsScreen/KeywordControls.h"
#include "KeywordsScreen/KeywordTable.h"
#include "Controls/OutlineButton.h"
#include "Layouts/BareLayout.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "Records/KeywordNotes.h"
#include "Records/Store.h"
#include "Strings/Estimate.h"
#include "Strings/Keywords.h"
#include "Strings/Overview.h"
#include "Tags/TagViews.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/WorkLabel.h"
#include "Theme/PageScroll.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tallisk {

namespace {

constexpr int kSideMargin = 32;

ToneLabel* wrappedLabel(const QString& text, Tone tone, const QFont& font, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// An empty holder for a part of the page that is rebuilt on its own.
QWidget* slot(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    BareLayout::column(holder, 0);
    return holder;
}

// Clears a holder; its widgets go once the event that led here has returned (a click of theirs,
// often).
void clear(QWidget& holder)
{
    // Taking index 0 until nothing is left empties the layout. Each widget is hidden at once, so
    // it does not show beside its replacement while it waits to be deleted.
    while (QLayoutItem* item = holder.layout()->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // Taking an item out hands it to the caller, and deleting it leaves its widget alone.
        delete item;
    }
}

} // namespace

KeywordsScreen::KeywordsScreen(std::shared_ptr<const OverviewModel> overview,
                               std::shared_ptr<const TodayModel> today, KeywordFilter filter,
                               std::optional<std::string> country, KeywordsLayout layout,
                               KeywordNotesModel* notes, Actions actions, bool scrolls,
                               QWidget* parent)
    : QWidget(parent), m_overview(std::move(overview)), m_today(std::move(today)),
      m_filter(std::move(filter)), m_country(std::move(country)), m_layout(layout), m_notes(notes),
      m_actions(std::move(actions))
{
    // Has to come before page(), which builds the tag bar from this list.
    m_tagsHere = tagsHere();
    auto* column = BareLayout::column(this, 0);
    QWidget* content = page();
    placePage(*column, content, scrolls);
    if (m_notes) {
        // With this screen as the context object, the connection ends when the screen is deleted,
        // even if the notes model lives on.
        QObject::connect(m_notes, &KeywordNotesModel::changed, this,
                         [this](KeywordNotesModel::Field field) {
                             if (field == KeywordNotesModel::Field::notes) notesChanged();
                         });
    }
}

const KeywordNotes* KeywordsScreen::notes() const
{
    // The model is held by plain pointer and not owned, so it must outlive the refreshes that read
    // it.
    return m_notes ? &m_notes->notes() : nullptr;
}

std::vector<std::string> KeywordsScreen::countries() const
{
    return KeywordRowOrder::countries(m_overview->rows);
}

// The chosen country, but only if the app has a keyword there. With "fr" chosen and rows in us and
// de alone, this gives none, yet the choice itself stays stored in m_country.
std::optional<std::string> KeywordsScreen::countryInView() const
{
    if (!m_country) return std::nullopt;
    const auto codes = countries();
    if (std::find(codes.begin(), codes.end(), *m_country) == codes.end()) return std::nullopt;
    return m_country;
}

// The rows the tab counts are made from, narrowed by country and tag only. Leaving out the rank
// filter keeps the other tabs' counts steady while one is chosen. Without a notes model the tag
// narrows nothing.
std::vector<KeywordRow> KeywordsScreen::inCountry() const
{
    const auto country = countryInView();
    const KeywordNotes* held = notes();
    std::vector<KeywordRow> rows;
    for (const KeywordRow& row : m_overview->rows) {
        if (country && row.country != *country) continue;
        if (held != nullptr && !held->matches(row.phraseID, m_tag)) continue;
        rows.push_back(row);
    }
    return rows;
}

// Collected from all of the app's rows, whatever the filter or country, so the tag bar does not
// change as the list is narrowed.
std::vector<std::string> KeywordsScreen::tagsHere() const
{
    const KeywordNotes* held = notes();
    if (held == nullptr) return {};
    std::vector<std::int64_t> phrases;
    phrases.reserve(m_overview->rows.size());
    for (const KeywordRow& row : m_overview->rows)
        phrases.push_back(row.phraseID);
    return held->tags(phrases);
}

// The rows of the table, with all five choices applied in one call. The search text has its effect
// only here.
std::vector<KeywordRow> KeywordsScreen::shown() const
{
    return KeywordRowOrder::shown(m_overview->rows, {m_filter, m_country, m_tag, m_query, m_sort},
                                  notes());
}

bool KeywordsScreen::showsGrid() const
{
    // A grid choice that can't be met falls back to the table and leaves m_layout as it is.
    return m_layout == KeywordsLayout::grid && m_today && m_actions.makeGrid;
}

QWidget* KeywordsScreen::page()
{
    auto* page = new QWidget;
    auto* row = BareLayout::row(page, 0);
    row->setContentsMargins(kSideMargin, 32, kSideMargin, 48);
    auto* body = new QWidget(page);
    // The two side margins are taken off, so body and margins together are at most kPageMaxWidth
    // wide.
    body->setMaximumWidth(kPageMaxWidth - 2 * kSideMargin);
    m_column = BareLayout::column(body, 20);
    m_column->addWidget(header(body));
    if (m_overview->rows.empty()) {
        m_empty = emptyPanel(body);
        m_column->addWidget(m_empty);
    } else {
        KeywordControls::Actions actions;
        actions.filter = [this](const KeywordFilter& filter) {
            // The screen changes first and the owner is told after. When the owner's model sends
            // the same filter back, setFilter finds it equal and stops, which ends the round trip.
            setFilter(filter);
            if (m_actions.setFilter) m_actions.setFilter(filter);
        };
        actions.country = [this](std::optional<std::string> country) {
            // This call takes a copy, since the value is moved away in the next line.
            setCountry(country);
            if (m_actions.setCountry) m_actions.setCountry(std::move(country));
        };
        actions.query = [this](const QString& text) { setQuery(text.toStdString()); };
        actions.layout = [this](KeywordsLayout layout) {
            setLayoutChoice(layout);
            if (m_actions.setLayout) m_actions.setLayout(layout);
        };
        const bool gridExists = m_today && m_actions.makeGrid;
        // No layout is passed when there is no grid to switch to.
        m_controls =
            new KeywordControls(countries(), gridExists ? std::optional(m_layout) : std::nullopt,
                                std::move(actions), body);
        m_column->addWidget(m_controls);
        m_tagSlot = slot(body);
        m_column->addWidget(m_tagSlot);
        const auto& rows = m_overview->rows;
        // One row with a figure is enough to rule the hint out. It is decided once, as the page is
        // built, and the refreshes leave it alone.
        const bool noFigure = std::none_of(rows.begin(), rows.end(),
                                           [](const KeywordRow& r) { return r.popularity; });
        if (noFigure && hasAppleAdsPopularity(m_overview->app.store)) {
            const bool estimated = std::any_of(rows.begin(), rows.end(),
                                               [](const KeywordRow& r) { return r.estimate; });
            auto* hint =
                new PopularityHint(toQString(estimated ? Strings::Estimate::hint()
                                                       : Strings::Keywords::popularityHint()),
                                   body);
            QObject::connect(&hint->button(), &QAbstractButton::clicked, hint, [this] {
                if (m_actions.connect) m_actions.connect();
            });
            m_hint = hint;
            m_column->addWidget(m_hint);
        }
        m_listSlot = slot(body);
        m_column->addWidget(m_listSlot);
        m_column->addWidget(wrappedLabel(toQString(Strings::Keywords::measuredHow()),
                                         Palette::graphite, Typeface::system(12), body));
        // Called only now that the controls and both holders exist, because each refresh returns
        // early without its part. For the same reason the setters do no more than store their
        // value when the app has no keywords.
        refreshControls();
        refreshTagBar();
        refreshList();
    }
    m_column->addStretch(1);
    // The body has the only stretch factor, so it takes the width first, up to its maximum. What
    // is left goes to the two sides and centres it.
    row->addStretch(0);
    row->addWidget(body, 1);
    row->addStretch(0);
    return page;
}

// Used by both the header and the empty panel, so adding keywords is offered with or without rows.
QWidget* KeywordsScreen::findButton(QWidget* parent)
{
    auto* button = new InkButton(QString(), false, parent);
    button->setLabel(new WorkLabel(toQString(Strings::Keywords::findAndAdd()),
                                   Ph::magnifyingGlassPlus, false, QString()));
    QObject::connect(button, &QAbstractButton::clicked, this, [this] {
        if (m_actions.findKeywords) m_actions.findKeywords();
    });
    return button;
}

QWidget* KeywordsScreen::header(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = BareLayout::row(header, 16);
    auto* texts = new QWidget(header);
    auto* column = BareLayout::column(texts, 8);
    const OverviewModel& overview = *m_overview;
    // The counts come from the overview's totals, not from the rows on show, so they do not follow
    // the filter.
    const QString eyebrow =
        toQString(displayName(overview.app.store)) + QStringLiteral(" · ") +
        toQString(Strings::Overview::keywordsIn(overview.keywords, overview.countries));
    column->addWidget(makeEyebrow(eyebrow.toStdString(), texts));
    auto* title = new ToneLabel(toQString(Strings::Keywords::title()), Palette::ink, texts);
    title->setFont(pageTitleFont(30));
    column->addWidget(title);
    column->addWidget(wrappedLabel(toQString(Strings::Keywords::lead()), Palette::graphite,
                                   Typeface::system(13.5), texts));
    row->addWidget(texts, 1, Qt::AlignTop);
    row->addSpacing(16);
    row->addWidget(findButton(header), 0, Qt::AlignTop);
    return header;
}

QWidget* KeywordsScreen::emptyPanel(QWidget* parent)
{
    auto* panel = new Panel(24, parent);
    auto* body = new QWidget;
    auto* column = BareLayout::column(body, 16);
    auto* icon = new PhIcon(Ph::listMagnifyingGlass, 28, PhWeight::regular, body);
    icon->setTone(Palette::graphite);
    column->addWidget(icon, 0, Qt::AlignLeft);
    column->addWidget(wrappedLabel(toQString(Strings::Keywords::noKeyword()), Palette::ink,
                                   Typeface::system(14), body));
    column->addWidget(findButton(body), 0, Qt::AlignLeft);
    panel->setContent(body);
    return panel;
}

void KeywordsScreen::setFilter(KeywordFilter filter)
{
    // Stopping at an equal value spares a rebuild of the list and ends the echo of a choice made
    // here.
    if (filter == m_filter) return;
    m_filter = std::move(filter);
    refreshControls();
    refreshList();
}

void KeywordsScreen::setCountry(std::optional<std::string> country)
{
    if (country == m_country) return;
    m_country = std::move(country);
    // The counts on the tabs depend on the country, so the controls are refreshed along with the
    // list.
    refreshControls();
    refreshList();
}

void KeywordsScreen::setLayoutChoice(KeywordsLayout layout)
{
    if (layout == m_layout) return;
    m_layout = layout;
    if (m_controls) m_controls->setLayoutChoice(layout);
    // The grid has no tag bar, so a switch removes it or brings it back. The chosen tag is kept
    // meanwhile and still narrows the tab counts.
    refreshTagBar();
    refreshList();
}

void KeywordsScreen::setQuery(std::string query)
{
    if (query == m_query) return;
    m_query = std::move(query);
    // The counts do not follow the search text: only the rows change.
    refreshList();
}

void KeywordsScreen::setTag(std::optional<std::string> tag)
{
    if (tag == m_tag) return;
    m_tag = std::move(tag);
    // The tags themselves are unchanged, so the bar is updated in place and not rebuilt.
    if (m_tagBar) m_tagBar->setChosen(m_tag);
    refreshControls();
    refreshList();
}

void KeywordsScreen::chooseSort(KeywordColumn column)
{
    m_sort = m_sort.choosing(column);
    // The click comes from a title in the table being replaced. That title lives until the click
    // has returned, because clear puts off the deletion.
    refreshList();
}

void KeywordsScreen::notesChanged()
{
    std::vector<std::string> tags = tagsHere();
    if (tags != m_tagsHere) {
        m_tagsHere = std::move(tags);
        // A chosen tag that no keyword of the app carries any more, in any letter case, goes.
        if (m_tag && std::none_of(m_tagsHere.begin(), m_tagsHere.end(), [&](const auto& each) {
                // If "Quick Win" is chosen and the tags now hold "quick win", the choice stays.
                return KeywordTags::same(each, *m_tag);
            }))
            m_tag.reset();
    }
    // Runs even when the tags are the same, since a keyword may have gained or lost a tag or note.
    // The outdated choice is dropped before this, so that the three refreshes agree.
    refreshControls();
    refreshTagBar();
    refreshList();
}

void KeywordsScreen::refreshControls()
{
    if (!m_controls) return;
    const std::vector<KeywordRow> rows = inCountry();
    m_controls->setTabs(m_filter, KeywordControlValues::counts(rows),
                        KeywordControlValues::segmentTab(m_filter, rows, m_overview->app.store));
    // Gives the country in view, not the stored one, so the control is not set to a country
    // without rows.
    m_controls->setCountry(countryInView());
}

void KeywordsScreen::refreshTagBar()
{
    if (!m_tagSlot) return;
    const bool wanted = !showsGrid() && !m_tagsHere.empty();
    clear(*m_tagSlot);
    // Cleared along with the holder, or setTag would reach a bar that is about to be deleted.
    m_tagBar = nullptr;
    if (!wanted) return;
    m_tagBar = new TagFilterBar(
        m_tagsHere, m_tag, [this](std::optional<std::string> tag) { setTag(std::move(tag)); },
        m_tagSlot);
    m_tagSlot->layout()->addWidget(m_tagBar);
}

void KeywordsScreen::refreshList()
{
    if (!m_listSlot) return;
    clear(*m_listSlot);
    // Both are reset because the old view is on its way out and only one of them is set again
    // below.
    m_table = nullptr;
    m_grid = nullptr;
    auto* panel = new Panel(0, m_listSlot);
    const Store store = m_overview->app.store;
    if (showsGrid()) {
        m_grid = m_actions.makeGrid(*m_today, m_actions.openKeyword, nullptr);
        panel->setContent(m_grid);
    } else {
        const KeywordNotes* held = notes();
        std::vector<KeywordLine> lines;
        // The cells are made here from the notes as they now stand, which is why a changed note
        // needs a new list.
        for (const KeywordRow& row : shown())
            lines.push_back(KeywordLine::of(row, store, held));
        m_table = new KeywordTable(std::move(lines), m_sort, store, m_actions.openKeyword,
                                   [this](KeywordColumn column) { chooseSort(column); });
        panel->setContent(m_table);
    }
    m_listSlot->layout()->addWidget(panel);
}

void KeywordsScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is looked up for this widget at each paint, so none is stored.
    painter.fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
