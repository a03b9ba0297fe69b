/*
 * Builds the cards of the apps page once and redraws parts of them from the values last given and
 * from its own state of what is typed, running or reported. Most actions take one path: a check
 * refuses a second run or an empty callback, a flag is set and the controls redrawn, then a
 * coroutine awaits the callback, keeps the outcome, clears the flag and redraws. New facts come in
 * only through setValues. The screen may be destroyed during a wait, so the coroutines hold a
 * QPointer and test it before they touch a widget again.
 */
#include "AppsScreen/AppsScreen.h"

#include "AppsViews/AppSearchResults.h"
#include "AppsViews/AppsViews.h"
#include "AppsScreen/AstroCard.h"
#include "CatalogueSheet/CatalogueSheet.h"
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "FirstRun/AppReference.h"
#include "Instruments/Eyebrow.h"
#include "Strings/Apps.h"
#include "Strings/Catalogue.h"
#include "Strings/Devices.h"
#include "Strings/Work.h"
#include "Text/UnicodeText.h"
#include "Theme/Discard.h"
#include "Theme/PageTitle.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"
#include "Theme/PageScroll.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

using AppsViews::text;

// Spaces and tabs only: the models trim line breaks themselves, and refuse what is left blank.
bool appsBlank(const QString& typed)
{
    // An empty text has no character that fails the test, so it counts as blank too.
    return std::all_of(typed.begin(), typed.end(),
                       [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
}

// The text in UTF-8 and untrimmed.
std::string appsTyped(const QLineEdit& field)
{
    return field.text().toStdString();
}

// A card of the page: its content 16 points in on the surface, under a hairline.
std::pair<Panel*, QVBoxLayout*> appsCard(QWidget* parent)
{
    auto* panel = new Panel(16, parent);
    // The body starts without a parent and is handed to the panel; the cards reach it again
    // through the panel's content to parent their controls.
    auto* body = new QWidget;
    auto* column = static_cast<QVBoxLayout*>(AppsViews::column(body, 10));
    panel->setContent(body);
    return {panel, column};
}

CharterField* appsField(const QString& placeholder, QWidget* parent)
{
    auto* field = new CharterField(parent);
    field->setPlaceholderText(placeholder);
    return field;
}

// The width a field needs to show its whole placeholder: beside the text, the field's padding
// and the line edit's own margin and frame.
int placeholderWidth(const CharterField& field)
{
    constexpr int kLineEditInside = 8;
    const QFontMetricsF metrics(field.font());
    // Rounded up so that no part of a letter is cut: a placeholder 100.2 wide counts as 101, plus
    // both paddings and the 8 above.
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(field.placeholderText()))) +
           2 * CharterField::kHorizontalPadding + kLineEditInside;
}

// The title goes into a WorkLabel, and the button's own title stays empty. The label also comes
// back through the reference, so the refresh methods can switch it to busy later.
InkButton* appsInkButton(const QString& title, WorkLabel*& label, QWidget* parent)
{
    auto* button = new InkButton(QString(), true, parent);
    label = new WorkLabel(title, std::nullopt, false, toQString(Strings::Work::adding()));
    button->setLabel(label);
    return button;
}

// The key of a twin being added: the app's id (0 without one), "|", the store's raw value.
std::string appsTwinKey(const TrackedApp& app, Store store)
{
    // App 4 gives a key that starts with "4|". The store is part of it because one app can have
    // two twins on offer, and only the pressed button may show the work.
    return std::to_string(app.id.value_or(0)) + "|" + std::string(rawValue(store));
}

} // namespace

// The page reads the values and actions while it is built, so both are set before the body runs.
// The refreshes come last: they give the buttons their first enabled state and need the cards to
// exist.
AppsScreen::AppsScreen(AppsValues values, AppsActions actions, bool scrolls,
                       const IconSource* icons, QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_actions(std::move(actions)), m_icons(icons)
{
    auto* column = AppsViews::column(this, 0);
    QWidget* content = page();
    placePage(*column, content, scrolls);
    refreshFind();
    refreshDraft();
    refreshTrack();
}

void AppsScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

// The rows of tracked apps live in a holder of their own, m_list, so they can be rebuilt without
// touching what is typed in the cards around them.
QWidget* AppsScreen::page()
{
    auto* page = new QWidget;
    auto* column = static_cast<QVBoxLayout*>(AppsViews::column(page, 22));
    column->setContentsMargins(24, 24, 24, 24);
    auto* title = new ToneLabel(toQString(Strings::Apps::title()), Palette::ink, page);
    title->setFont(pageTitleFont(26));
    column->addWidget(title);
    column->addWidget(findCard(page));

    auto [astroPanel, astroColumn] = appsCard(page);
    // Both import steps show the card as busy before their work starts, and runAstro ends that
    // state. A press while busy does nothing. Cancelling goes straight to its callback, with no
    // busy state.
    m_astro = new AstroCard({[this] {
                                 if (!m_actions.chooseAstro || m_astro->busy()) return;
                                 m_astro->show(m_values.astroPreview, m_values.astroOutcome, true);
                                 static_cast<void>(runAstro(m_actions.chooseAstro));
                             },
                             [this] {
                                 if (!m_actions.importAstro || m_astro->busy()) return;
                                 m_astro->show(m_values.astroPreview, m_values.astroOutcome, true);
                                 static_cast<void>(runAstro(m_actions.importAstro));
                             },
                             [this] {
                                 if (m_actions.cancelAstro) m_actions.cancelAstro();
                             }},
                            astroPanel->content());
    m_astro->show(m_values.astroPreview, m_values.astroOutcome, false);
    astroColumn->addWidget(m_astro);
    column->addWidget(astroPanel);

    column->addWidget(notOutCard(page));
    m_list = new QWidget(page);
    AppsViews::column(m_list, 0);
    column->addWidget(m_list);
    rebuildList();
    column->addWidget(trackCard(page));
    column->addStretch(1);
    return page;
}

// -- Finding and adding apps.

QWidget* AppsScreen::findCard(QWidget* parent)
{
    auto [panel, column] = appsCard(parent);
    QWidget* body = panel->content();
    // Kept because the message line and the results are put into this column later, under the
    // heading at index 0 and the entry row at index 1.
    m_findColumn = column;

    auto* heading = new QWidget(body);
    auto* headingRow = AppsViews::row(heading, 12);
    headingRow->addWidget(makeEyebrow(Strings::Apps::addApp(), heading), 0, Qt::AlignVCenter);
    headingRow->addStretch(1);
    if (m_actions.readCatalogue) {
        auto* catalogue = new OutlineButton(toQString(Strings::Catalogue::open()), true, heading);
        catalogue->setToolTip(toQString(Strings::Catalogue::openHelp()).toHtmlEscaped());
        connect(catalogue, &QAbstractButton::clicked, this, [this] { openCatalogue(); });
        headingRow->addWidget(catalogue);
    }
    column->addWidget(heading);

    auto* entry = new QWidget(body);
    auto* entryRow = AppsViews::row(entry, 8);
    m_link = appsField(toQString(Strings::Catalogue::searchPlaceholder()), entry);
    m_label = appsField(toQString(Strings::Apps::shortName()), entry);
    m_label->setFixedWidth(180);
    m_mine = new QCheckBox(toQString(Strings::Apps::itsMine()), entry);
    m_submit = appsInkButton(toQString(Strings::Catalogue::search()), m_submitLabel, entry);
    entryRow->addWidget(m_link, 1);
    entryRow->addWidget(m_label);
    entryRow->addWidget(m_mine);
    entryRow->addWidget(m_submit);
    column->addWidget(entry);

    // The text decides both the button's word and whether it can be pressed, so each edit
    // refreshes the button.
    connect(m_link, &QLineEdit::textChanged, this, [this] { refreshSubmit(); });
    connect(m_link, &QLineEdit::returnPressed, this, [this] { submit(); });
    connect(m_label, &QLineEdit::returnPressed, this, [this] { submit(); });
    connect(m_submit, &QAbstractButton::clicked, this, [this] { submit(); });
    return panel;
}

std::string AppsScreen::searchCountry() const
{
    // A country picked on the results wins over the one in the values from then on.
    return m_searchCountry.value_or(m_values.storeCountry);
}

// The button and Return in either field all end here. A text that reads as a reference to an app
// is added directly; other text is taken as a name to search for.
void AppsScreen::submit()
{
    if (AppReference::parsing(appsTyped(*m_link))) {
        add();
    } else {
        search();
    }
}

// Picking a country in the results also calls this, so it checks the name itself: blanks, a search
// still running or no callback leave everything as it was. The flag is set before the refresh, so
// the button and the results show the search from its start.
void AppsScreen::search()
{
    const std::string name(trimmedWhitespace(appsTyped(*m_link)));
    if (name.empty() || m_searching || !m_actions.findApps) return;
    m_searching = true;
    m_message.reset();
    refreshFind();
    // A QCoro task starts at once and runs on after its handle is dropped; the cast only says that
    // nobody waits for it here. The other actions start their coroutines the same way.
    static_cast<void>(runSearch(name, searchCountry()));
}

// Name and country are taken by value, because the coroutine outlives the call that passed them.
// The old answers stay in place during the wait and are then replaced as a whole.
QCoro::Task<> AppsScreen::runSearch(std::string name, std::string country)
{
    const QPointer<AppsScreen> guard(this);
    auto answers = co_await m_actions.findApps(std::move(name), std::move(country));
    // From here on the members are used, so a destroyed screen has to end the coroutine first.
    if (!guard) co_return;
    m_answers = std::move(answers);
    m_searching = false;
    refreshFind();
}

void AppsScreen::add()
{
    if (m_adding || appsBlank(m_link->text()) || !m_actions.addApp) return;
    m_adding = true;
    refreshFind();
    static_cast<void>(runAdd());
}

QCoro::Task<> AppsScreen::runAdd()
{
    const QPointer<AppsScreen> guard(this);
    // The inputs are read before the wait, so edits made while the work runs do not change what is
    // added.
    auto outcome =
        co_await m_actions.addApp(appsTyped(*m_link), m_mine->isChecked(), appsTyped(*m_label));
    if (!guard) co_return;
    // A failure leaves both fields as typed, for another try. Clearing the link field fires
    // refreshSubmit while the adding flag is still set; the refreshFind at the end draws the final
    // state.
    if (outcome.succeeded) {
        m_link->clear();
        m_label->clear();
    }
    m_message = std::move(outcome);
    m_adding = false;
    refreshFind();
}

void AppsScreen::addFound(const FoundApp& app)
{
    if (m_addingFound || !m_actions.addFound) return;
    // One found app is added at a time: this id blocks the next one and goes to the results as the
    // mark of the app being added.
    m_addingFound = app.id();
    refreshResults();
    static_cast<void>(runAddFound(app));
}

// The tick and short name of the entry row count for a found app too. After a success only the
// short name is cleared; the search text and the answers stay, so another app can be added from
// them.
QCoro::Task<> AppsScreen::runAddFound(FoundApp app)
{
    const QPointer<AppsScreen> guard(this);
    auto outcome = co_await m_actions.addFound(std::move(app), m_mine->isChecked(),
                                               appsTyped(*m_label), searchCountry());
    if (!guard) co_return;
    if (outcome.succeeded) m_label->clear();
    m_message = std::move(outcome);
    m_addingFound.reset();
    refreshFind();
}

void AppsScreen::refreshFind()
{
    refreshSubmit();
    showLine(*m_findColumn, m_findLine, m_message, 2);
    refreshResults();
}

// The button's word follows the text, so it gets a new label each time instead of a busy switch
// like the other ink buttons. While work runs, the search flag picks the busy word, not the text,
// which may have been edited since.
void AppsScreen::refreshSubmit()
{
    const bool isLink = AppReference::parsing(appsTyped(*m_link)).has_value();
    const bool busy = m_adding || m_searching;
    m_submitLabel = new WorkLabel(
        toQString(isLink ? Strings::Apps::add() : Strings::Catalogue::search()), std::nullopt, busy,
        toQString(m_searching ? Strings::Work::searching() : Strings::Work::adding()));
    m_submit->setLabel(m_submitLabel);
    setWorking(*m_submit, busy);
    m_submit->setEnabled(!busy && !appsBlank(m_link->text()));
}

// Replaces the results with new ones built from the members, so a change of answers, country,
// tracked apps or running add shows only after a call to this. Nothing stands before the first
// search; during a search the results stand even without answers.
void AppsScreen::refreshResults()
{
    if (m_results) m_findColumn->removeWidget(m_results);
    AppsViews::discard(m_results);
    m_results = nullptr;
    if (!m_searching && m_answers.empty()) return;
    // Each entry joins the store's raw value, a colon and the store ID, so one ID tracked in two
    // stores makes two entries.
    std::set<std::string> here;
    for (const auto& app : m_values.apps)
        here.insert(std::string(rawValue(app.store)) + ":" + app.storeID);
    m_results = new AppSearchResults(
        {m_answers, m_searching, searchCountry(), std::move(here), m_addingFound, m_icons},
        [this](const FoundApp& app) { addFound(app); },
        [this](const std::string& country) {
            // The search does nothing when the field is blank or another search runs, so the
            // results are built again here to take on the picked country in that case too.
            m_searchCountry = country;
            search();
            refreshResults();
        },
        m_findColumn->parentWidget());
    m_results->setContentsMargins(0, 8, 0, 0);
    m_findColumn->addWidget(m_results);
}

// Swaps the message line of a card: the old one goes, and a new one is made only for an outcome.
// The line is the caller's member and has to be null after the discard, or the next call would
// remove a widget that is gone. The index is the number of widgets above it: 2 in the find card
// (heading, entry row), 3 in the draft card (heading, note, form).
void AppsScreen::showLine(QVBoxLayout& layout, OutcomeLine*& line,
                          const std::optional<ActionOutcome>& outcome, int index)
{
    if (line) layout.removeWidget(line);
    AppsViews::discard(line);
    line = nullptr;
    if (!outcome) return;
    line = new OutcomeLine(toQString(outcome->message), outcome->succeeded, layout.parentWidget());
    layout.insertWidget(index, line);
}

void AppsScreen::openCatalogue()
{
    // Both callbacks are needed, as the sheet's choice goes back through commitCatalogue. The
    // sheet opens before the lists are there, and runCatalogueRead fills it when they arrive.
    if (!m_actions.readCatalogue || !m_actions.addCatalogue) return;
    discard(m_catalogue);
    auto model =
        std::make_shared<CatalogueModel>(m_values.yourAppKeys, false, std::set<std::string>{});
    m_catalogue = new CatalogueSheet(
        model, [this](std::vector<CatalogueApp> apps) { return commitCatalogue(std::move(apps)); },
        m_icons, this);
    // The member is cleared so that the next press starts with a new sheet; deleteLater lets the
    // signal's handlers return before the sheet is destroyed.
    connect(m_catalogue, &QDialog::finished, this, [this] {
        if (m_catalogue) m_catalogue->deleteLater();
        m_catalogue = nullptr;
    });
    m_catalogue->open();
    static_cast<void>(runCatalogueRead());
}

QCoro::Task<> AppsScreen::runCatalogueRead()
{
    // Follows the sheet that asked, not the screen: lists that arrive after it is gone are dropped
    // and do not land in a newer sheet.
    const QPointer<CatalogueSheet> sheet(m_catalogue);
    auto lists = co_await m_actions.readCatalogue();
    if (!sheet) co_return;
    sheet->model().land(std::move(lists));
    sheet->refresh();
}

QCoro::Task<std::optional<ActionOutcome>>
AppsScreen::commitCatalogue(std::vector<CatalogueApp> apps)
{
    // A failure goes back to the sheet without touching a member, so the guard matters only for a
    // success.
    const QPointer<AppsScreen> guard(this);
    auto outcome = co_await m_actions.addCatalogue(std::move(apps));
    if (!outcome.succeeded) co_return outcome;
    // A success closes the sheet and shows under the find field.
    if (guard) {
        m_message = std::move(outcome);
        refreshFind();
    }
    co_return std::nullopt;
}

// -- Apps not out yet.

QWidget* AppsScreen::notOutCard(QWidget* parent)
{
    auto [panel, column] = appsCard(parent);
    QWidget* body = panel->content();
    m_draftColumn = column;
    column->addWidget(makeEyebrow(Strings::Devices::notOutTitle(), body));
    column->addWidget(text(toQString(Strings::Devices::notOutNote()), Palette::graphite,
                           Typeface::system(12), body, true));

    m_draftName = appsField(toQString(Strings::Devices::name()), body);
    m_draftName->setFixedWidth(200);
    m_draftStore = new QComboBox(body);
    for (const Store store : {Store::appStore, Store::iPad, Store::mac, Store::googlePlay}) {
        // The store travels as the item's integer data, which runAddDraft casts back, so each item
        // must carry a Store value.
        m_draftStore->addItem(toQString(displayName(store)), static_cast<int>(store));
        m_draftStore->setItemData(m_draftStore->count() - 1, toQString(displayName(store)),
                                  Qt::ToolTipRole);
    }
    m_draftStore->setAccessibleName(toQString(Strings::Devices::store()));
    // The picker is labelled, the label inside its 220 points.
    auto* storePicker = new QWidget(body);
    auto* storeRow = AppsViews::row(storePicker, 8);
    storeRow->addWidget(text(toQString(Strings::Devices::store()), Palette::ink,
                             Typeface::system(13), storePicker));
    m_draftStore->setParent(storePicker);
    storeRow->addWidget(m_draftStore, 1);
    storePicker->setFixedWidth(220);
    m_draftID = appsField(toQString(Strings::Devices::storeID()), body);
    m_draftID->setMinimumWidth(200);
    m_draftID->setToolTip(toQString(Strings::Devices::storeIDHelp()).toHtmlEscaped());
    QSizePolicy growing = m_draftID->sizePolicy();
    growing.setHorizontalStretch(1);
    m_draftID->setSizePolicy(growing);
    auto* mineAndAdd = new QWidget(body);
    auto* mineRow = AppsViews::row(mineAndAdd, 8);
    m_draftMine = new QCheckBox(toQString(Strings::Apps::itsMine()), mineAndAdd);
    // Ticked from the start, unlike the tick in the find card.
    m_draftMine->setChecked(true);
    m_draftAdd = appsInkButton(toQString(Strings::Apps::add()), m_draftLabel, mineAndAdd);
    mineRow->addWidget(m_draftMine);
    mineRow->addWidget(m_draftAdd);
    column->addWidget(new FittingForm({m_draftName, storePicker}, {m_draftID, mineAndAdd}, body));

    connect(m_draftName, &QLineEdit::textChanged, this, [this] { refreshDraft(); });
    connect(m_draftName, &QLineEdit::returnPressed, this, [this] { addDraft(); });
    connect(m_draftID, &QLineEdit::returnPressed, this, [this] { addDraft(); });
    connect(m_draftAdd, &QAbstractButton::clicked, this, [this] { addDraft(); });
    return panel;
}

void AppsScreen::addDraft()
{
    // Only the name is required; a blank store ID is handed on as it is. Return gets here even
    // while the button is disabled, so the conditions are checked again.
    if (appsBlank(m_draftName->text()) || m_draftAdding || !m_actions.addUnreleased) return;
    m_draftAdding = true;
    refreshDraft();
    static_cast<void>(runAddDraft());
}

QCoro::Task<> AppsScreen::runAddDraft()
{
    const QPointer<AppsScreen> guard(this);
    const auto store = static_cast<Store>(m_draftStore->currentData().toInt());
    auto outcome = co_await m_actions.addUnreleased(
        appsTyped(*m_draftName), store, appsTyped(*m_draftID), m_draftMine->isChecked());
    if (!guard) co_return;
    // The chosen store and the tick stay for the next app; after a failure the typed text stays
    // too.
    if (outcome.succeeded) {
        m_draftName->clear();
        m_draftID->clear();
    }
    m_draftMessage = std::move(outcome);
    m_draftAdding = false;
    refreshDraft();
}

// The button's word is the same throughout, so its label is kept and only switched to busy and
// back.
void AppsScreen::refreshDraft()
{
    m_draftLabel->setBusy(m_draftAdding);
    setWorking(*m_draftAdd, m_draftAdding);
    m_draftAdd->setEnabled(!m_draftAdding && !appsBlank(m_draftName->text()));
    showLine(*m_draftColumn, m_draftLine, m_draftMessage, 3);
}

// -- The tracked apps.

std::vector<Store> AppsScreen::twins(const TrackedApp& app, const std::vector<TrackedApp>& apps)
{
    if (!app.isMine || app.store == Store::googlePlay || app.isDraft()) return {};
    // Gathers the Apple stores that already have a row with this store ID. The app's own store is
    // added separately, so it counts even when the list does not contain the app.
    std::set<Store> siblings;
    for (const auto& other : apps) {
        if (other.storeID == app.storeID && isApple(other.store)) siblings.insert(other.store);
    }
    siblings.insert(app.store);
    // Rows that share a store ID could all offer the same twins; only the one that appleHolder
    // returns does.
    if (!(app.appleHolder(apps) == app)) return {};
    std::vector<Store> offered;
    // The App Store itself is never offered. A lone App Store row gets iPad and Mac; once an iPad
    // row has the same ID, only Mac is left.
    for (const Store store : {Store::iPad, Store::mac}) {
        if (!siblings.contains(store)) offered.push_back(store);
    }
    return offered;
}

// A row reads its state only when it is built, so each change of a busy mark or row message must
// end in a call to this. The link fields go with the old rows, and their text comes back from
// m_linkText.
void AppsScreen::rebuildList()
{
    auto* column = static_cast<QBoxLayout*>(m_list->layout());
    AppsViews::clear(*column);
    auto* heading = makeEyebrow(Strings::Apps::trackedApps(), m_list);
    heading->setContentsMargins(0, 0, 0, 8);
    column->addWidget(heading);
    column->addWidget(AppsViews::divider(m_list));
    for (const auto& app : m_values.apps) {
        column->addWidget(appRow(app, m_list));
        column->addWidget(AppsViews::divider(m_list));
    }
}

QWidget* AppsScreen::appRow(const TrackedApp& app, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = AppsViews::row(row, 12);
    line->setContentsMargins(0, 8, 0, 8);
    auto* store = AppsViews::storeLabel(app.store, 13, Typeface::system(11, QFont::Medium),
                                        Palette::graphite, row);
    auto* storeBox = new QWidget(row);
    storeBox->setFixedWidth(124);
    AppsViews::row(storeBox, 0)->addWidget(store, 0, Qt::AlignLeft | Qt::AlignVCenter);
    line->addWidget(storeBox);

    auto* names = new QWidget(row);
    auto* nameColumn = AppsViews::column(names, 2);
    auto* nameLine = new QWidget(names);
    auto* nameRow = AppsViews::row(nameLine, 8);
    nameRow->addWidget(
        text(toQString(app.name), Palette::ink, Typeface::system(13, QFont::DemiBold), nameLine));
    if (app.id && m_values.unreleased.contains(*app.id))
        nameRow->addWidget(new NotOutBadge(nameLine));
    nameRow->addStretch(1);
    nameColumn->addWidget(nameLine);
    // An app without an id skips both look-ups and reads as an empty role and 0 keywords.
    const auto role = app.id ? m_values.roles.find(*app.id) : m_values.roles.end();
    const auto count = app.id ? m_values.phraseCounts.find(*app.id) : m_values.phraseCounts.end();
    // An app with ID 987654321 and 5 keywords shows the ID, its role and the text for 5, joined by
    // dots. A draft shows words in place of its ID.
    const std::string detail =
        (app.isDraft() ? std::string(Strings::Devices::notOut()) : app.storeID) + " · " +
        (role == m_values.roles.end() ? std::string() : role->second) + " · " +
        Strings::Apps::keywordsTracked(count == m_values.phraseCounts.end() ? 0 : count->second);
    nameColumn->addWidget(
        text(toQString(detail), Palette::graphite, Typeface::system(11.5), names));
    // One outcome is kept for the whole list, so a newer one for another app takes this line away
    // at the next rebuild.
    if (m_rowMessage && app.id == m_rowMessage->first) {
        nameColumn->addWidget(new OutcomeLine(toQString(m_rowMessage->second.message),
                                              m_rowMessage->second.succeeded, names));
    }
    line->addWidget(names, 1);

    if (app.isDraft()) line->addWidget(linkField(app, row));
    for (const Store twin : twins(app, m_values.apps)) {
        // Only the pressed button says that it is adding, but the twin buttons of all rows are off
        // meanwhile, because a single key is kept.
        const bool busy = m_twinning == appsTwinKey(app, twin);
        auto* button = new OutlineButton(
            toQString(busy ? Strings::Work::adding() : Strings::Devices::alsoOn(twin)), true, row);
        setWorking(*button, busy);
        button->setEnabled(!m_twinning);
        connect(button, &QAbstractButton::clicked, this,
                [this, app, twin] { alsoMeasure(app, twin); });
        line->addWidget(button);
    }
    // The id is tested first because two empty optionals compare equal: otherwise an app without
    // an id would look as if it were being removed whenever nothing is.
    const bool removing = app.id && m_removingID == app.id;
    auto* remove = new OutlineButton(
        toQString(removing ? Strings::Work::removing() : Strings::Apps::remove()), false, row);
    setWorking(*remove, removing);
    remove->setEnabled(!removing);
    connect(remove, &QAbstractButton::clicked, this, [this, app] { askToRemove(app); });
    line->addWidget(remove);
    return row;
}

QWidget* AppsScreen::linkField(const TrackedApp& app, QWidget* parent)
{
    // Apps without an id share the key -1 for their text; link refuses them.
    const std::int64_t key = app.id.value_or(-1);
    auto* holder = new QWidget(parent);
    auto* line = AppsViews::row(holder, 8);
    auto* input = appsField(toQString(Strings::Devices::linkPlaceholder()), holder);
    input->setFixedWidth(200);
    // Puts back what was typed before the last rebuild. The signal is connected further down, so
    // this does not run its handler.
    input->setText(m_linkText[key]);
    const bool busy = m_linking && m_linking == app.id;
    auto* button = new OutlineButton(
        toQString(busy ? Strings::Work::adding() : Strings::Devices::link()), true, holder);
    button->setToolTip(toQString(Strings::Devices::itsOut()).toHtmlEscaped());
    setWorking(*button, busy);
    button->setEnabled(!m_linking && !appsBlank(input->text()));
    // Each edit is stored, since a rebuild can come at any moment. The button is switched
    // directly, because rebuilding the list would replace the field being typed in.
    connect(input, &QLineEdit::textChanged, this, [this, key, button](const QString& text) {
        m_linkText[key] = text;
        button->setEnabled(!m_linking && !appsBlank(text));
    });
    connect(input, &QLineEdit::returnPressed, this, [this, app] { link(app); });
    connect(button, &QAbstractButton::clicked, this, [this, app] { link(app); });
    line->addWidget(input);
    line->addWidget(button);
    return holder;
}

void AppsScreen::link(const TrackedApp& app)
{
    // Return comes here even while the button is off, so its conditions are checked again. The id
    // is checked as well, since runLink uses it without a test.
    if (!app.id || m_linking || !m_actions.linkDraft) return;
    const auto text = m_linkText.find(*app.id);
    if (text == m_linkText.end() || appsBlank(text->second)) return;
    m_linking = app.id;
    rebuildList();
    static_cast<void>(runLink(app, text->second.toStdString()));
}

QCoro::Task<> AppsScreen::runLink(TrackedApp app, std::string text)
{
    const QPointer<AppsScreen> guard(this);
    auto outcome = co_await m_actions.linkDraft(app, std::move(text));
    if (!guard) co_return;
    // After a failure the text stays in the map, and the rebuild shows it again for another try.
    if (outcome.succeeded) m_linkText.erase(*app.id);
    m_rowMessage = std::pair{*app.id, std::move(outcome)};
    m_linking.reset();
    rebuildList();
}

void AppsScreen::alsoMeasure(const TrackedApp& app, Store store)
{
    if (m_twinning || !m_actions.alsoMeasure) return;
    m_twinning = appsTwinKey(app, store);
    rebuildList();
    static_cast<void>(runAlsoMeasure(app, store));
}

QCoro::Task<> AppsScreen::runAlsoMeasure(TrackedApp app, Store store)
{
    const QPointer<AppsScreen> guard(this);
    auto outcome = co_await m_actions.alsoMeasure(app, store);
    if (!guard) co_return;
    // Without an id no row could show the outcome, so it is dropped; the busy mark is cleared all
    // the same.
    if (app.id) m_rowMessage = std::pair{*app.id, std::move(outcome)};
    m_twinning.reset();
    rebuildList();
}

// Nothing is removed until the destructive button is pressed. The box opens without blocking, so
// the answer arrives by signal, and the handler keeps its own copy of the app in case the list
// changes meanwhile.
void AppsScreen::askToRemove(const TrackedApp& app)
{
    discard(m_removal);
    m_removal = new QMessageBox(
        QMessageBox::Warning, toQString(Strings::Apps::removeQuestion(app.name)),
        toQString(Strings::Apps::removeQuestion(app.name)), QMessageBox::Cancel, this);
    // The question contains the app's name, which must show as written even if it looks like
    // markup.
    m_removal->setTextFormat(Qt::PlainText);
    m_removal->setInformativeText(toQString(Strings::Apps::removeMessage()));
    QPushButton* remove = m_removal->addButton(toQString(Strings::Apps::removeWithHistory()),
                                               QMessageBox::DestructiveRole);
    connect(remove, &QAbstractButton::clicked, this, [this, app] {
        if (m_actions.removeApp && app.id) {
            m_removingID = app.id;
            rebuildList();
            static_cast<void>(runRemove(app));
        }
    });
    connect(m_removal, &QDialog::finished, this, [this] {
        if (m_removal) m_removal->deleteLater();
        m_removal = nullptr;
    });
    m_removal->open();
}

QCoro::Task<> AppsScreen::runRemove(TrackedApp app)
{
    const QPointer<AppsScreen> guard(this);
    co_await m_actions.removeApp(app);
    if (!guard) co_return;
    // Other rows can still be removed during the wait. If app 4 was started while app 1 was going,
    // the mark now belongs to 4 and must stay when 1 is done.
    if (m_removingID == app.id) m_removingID.reset();
    // This redraws from the current values; the app leaves the list only when setValues brings one
    // without it.
    rebuildList();
}

// -- Tracking a keyword.

QWidget* AppsScreen::trackCard(QWidget* parent)
{
    auto [panel, column] = appsCard(parent);
    QWidget* body = panel->content();
    m_trackColumn = column;
    column->addWidget(makeEyebrow(Strings::Apps::trackKeyword(), body));

    m_trackApp = new QComboBox(body);
    m_trackApp->setAccessibleName(QStringLiteral("App"));
    m_trackApp->setFixedWidth(256);
    m_concept = appsField(toQString(Strings::Apps::meaningPlaceholder()), body);
    // At least 190 wide, and more when the placeholder needs it.
    m_concept->setMinimumWidth(std::max(190, placeholderWidth(*m_concept)));
    QSizePolicy growing = m_concept->sizePolicy();
    growing.setHorizontalStretch(1);
    m_concept->setSizePolicy(growing);
    auto* place = new QWidget(body);
    auto* placeRow = AppsViews::row(place, 8);
    m_country = appsField(toQString(Strings::Apps::country()), place);
    m_country->setFixedWidth(76);
    m_language = appsField(toQString(Strings::Apps::playLanguage()), place);
    m_language->setFixedWidth(132);
    m_phrase = appsField(toQString(Strings::Apps::wordTyped()), place);
    // Its placeholder is the field's only label: never cut.
    m_phrase->setMinimumWidth(std::max(130, placeholderWidth(*m_phrase)));
    m_track = appsInkButton(toQString(Strings::Apps::track()), m_trackLabel, place);
    placeRow->addWidget(m_country);
    placeRow->addWidget(m_language);
    placeRow->addWidget(m_phrase, 1);
    placeRow->addWidget(m_track);
    place->setSizePolicy(growing);
    column->addWidget(new FittingForm({m_trackApp, m_concept}, {place}, body));
    column->addWidget(text(toQString(Strings::Apps::meaningNote()), Palette::graphite,
                           Typeface::system(11.5), body, true));

    refreshTrackApps();
    connect(m_trackApp, &QComboBox::currentIndexChanged, this, [this] { refreshTrack(); });
    connect(m_track, &QAbstractButton::clicked, this, [this] { track(); });
    return panel;
}

void AppsScreen::refreshTrackApps()
{
    // The choice is kept by app id, since positions shift when apps come or go.
    const QVariant chosen = m_trackApp->currentData();
    // Refilling would otherwise report passing choices. Because the picker stays quiet, the
    // callers have to run refreshTrack afterwards.
    const QSignalBlocker quiet(m_trackApp);
    m_trackApp->clear();
    // This first item carries no data, and an invalid value is how the other methods tell that no
    // app is chosen.
    m_trackApp->addItem(toQString(Strings::Apps::choose()));
    for (const auto& app : m_values.apps) {
        if (!app.id) continue;
        m_trackApp->addItem(
            toQString(app.displayName() + " · " + std::string(displayName(app.store))),
            QVariant::fromValue<qint64>(*app.id));
    }
    // A chosen app that is gone gives -1, which the lower bound turns into 0, the item for no
    // choice.
    const int index = chosen.isValid() ? m_trackApp->findData(chosen) : 0;
    m_trackApp->setCurrentIndex(std::max(index, 0));
}

// Looks the app up again in the current values, so its facts are the latest; none when the id is
// no longer listed.
std::optional<TrackedApp> AppsScreen::chosenTrackApp() const
{
    const QVariant chosen = m_trackApp->currentData();
    if (!chosen.isValid()) return std::nullopt;
    const auto id = chosen.value<qint64>();
    const auto found = std::find_if(m_values.apps.begin(), m_values.apps.end(),
                                    [&](const TrackedApp& app) { return app.id == id; });
    return found == m_values.apps.end() ? std::nullopt : std::optional(*found);
}

void AppsScreen::track()
{
    // Only the app must be chosen; blank fields go to the callback as they are.
    if (m_tracking || !m_actions.track) return;
    const auto app = chosenTrackApp();
    if (!app) return;
    m_tracking = true;
    refreshTrack();
    static_cast<void>(runTrack(*app));
}

// The action is a copy held by the coroutine, so it lives through the wait. The card is then drawn
// from the values of that moment, which setValues may have replaced.
QCoro::Task<> AppsScreen::runAstro(std::function<QCoro::Task<>()> action)
{
    const QPointer<AppsScreen> guard(this);
    co_await action();
    if (!guard) co_return;
    m_astro->show(m_values.astroPreview, m_values.astroOutcome, false);
}

QCoro::Task<> AppsScreen::runTrack(TrackedApp app)
{
    const QPointer<AppsScreen> guard(this);
    auto outcome =
        co_await m_actions.track(std::move(app), appsTyped(*m_concept), appsTyped(*m_country),
                                 appsTyped(*m_language), appsTyped(*m_phrase));
    if (!guard) co_return;
    // Only the word is cleared; app, meaning, country and language stay for the next one.
    if (outcome.succeeded) m_phrase->clear();
    m_trackMessage = std::move(outcome);
    m_tracking = false;
    refreshTrack();
}

void AppsScreen::refreshTrack()
{
    m_trackLabel->setBusy(m_tracking);
    setWorking(*m_track, m_tracking);
    m_track->setEnabled(!m_tracking && m_trackApp->currentData().isValid());
    // Index 2 puts the line between the form and the note below it.
    showLine(*m_trackColumn, m_trackLine, m_trackMessage, 2);
}

// -- The values.

void AppsScreen::setValues(AppsValues values)
{
    if (values == m_values) return;
    // Compared before the move replaces the old values. These four are what the rows show; other
    // changes leave the list, and a link field in use, alone.
    const bool appsChanged =
        values.apps != m_values.apps || values.unreleased != m_values.unreleased ||
        values.phraseCounts != m_values.phraseCounts || values.roles != m_values.roles;
    m_values = std::move(values);
    // Passing the card's own busy state back keeps an import step marked as running when new
    // values arrive in the middle of it.
    m_astro->show(m_values.astroPreview, m_values.astroOutcome, m_astro->busy());
    if (!appsChanged) return;
    rebuildList();
    // The picker is refilled first, because refreshTrack reads the choice it ends up with. The
    // results follow since they hold the set of tracked apps.
    refreshTrackApps();
    refreshTrack();
    refreshResults();
}

} // namespace tallisk
