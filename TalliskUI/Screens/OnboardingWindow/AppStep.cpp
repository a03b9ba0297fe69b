/*
 * Shows the app search page from a snapshot of values and sends presses out through a set of
 * callbacks. setValues compares a new snapshot with the held one, rebuilds the store columns or
 * the panel for other apps if the change touches them, and refreshes the search bar in place.
 * Built on a model, the page takes a fresh snapshot at each changed signal, and its callbacks call
 * that model. Typed text and a chosen country enter the held snapshot before the model hears of
 * them. The catalogue sheet has a model of its own, and its picks return through setOtherApps.
 */
#include "OnboardingWindow/AppStep.h"

#include "AppsViews/AppSearchResults.h"
#include "AppsViews/AppsViews.h"
#include "CatalogueSheet/CatalogueSheet.h"
#include "Controls/ChoiceChip.h"
#include "Controls/CountryChooser.h"
#include "Controls/OutlineButton.h"
#include "Controls/StepHeading.h"
#include "Countries/OnboardingCountries.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Motion/OnboardingStill.h"
#include "Motion/Reveal.h"
#include "OnboardingWindow/StepViews.h"
#include "Theme/FieldFrame.h"
#include "Seals/MeasuringRing.h"
#include "Strings/Catalogue.h"
#include "Strings/Ideas.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Hairline.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ClampedText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "PanelRows/WatchRow.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace tallisk {

namespace {

using AppsViews::text;

GhostRows::Shape appGhosts()
{
    GhostRows::Shape shape;
    // The same 38 as the app icon in row, so the placeholders match the rows that replace them.
    shape.mark = 38;
    shape.widths = {{{132, 176}, {104, 150}, {118, 92}}};
    return shape;
}

QString countryText(const std::string& country)
{
    return toQString(Strings::flag(country) + "  " + Strings::countryName(country));
}

} // namespace

AppStep::Values AppStep::valuesOf(const OnboardingModel& model)
{
    Values values;
    values.query = model.query();
    values.searchCountry = model.searchCountry();
    values.searching = model.searching();
    values.answers = model.answers();
    values.mine = model.mine();
    // Each store in kColumns gets an entry, even an empty one. Values built elsewhere may lack a
    // store, which is why answer and rows look before they read.
    for (const auto store : kColumns)
        values.results[store] = model.results(store);
    values.otherApps = model.otherApps();
    values.adding = model.adding();
    return values;
}

// The callbacks hold the model by reference, so the model must outlive the page that uses them.
AppStep::Actions AppStep::actionsOn(OnboardingModel& model)
{
    Actions actions;
    actions.setQuery = [&model](std::string query) { model.setQuery(std::move(query)); };
    actions.setSearchCountry = [&model](std::string country) {
        model.setSearchCountry(std::move(country));
    };
    actions.search = [&model] { model.search(); };
    actions.toggleMine = [&model](const FoundApp& app) { model.toggleMine(app); };
    actions.setOtherApps = [&model](std::vector<CatalogueApp> apps) {
        model.setOtherApps(std::move(apps));
    };
    return actions;
}

// The page starts from one snapshot and takes a whole new one at each change; setValues sorts out
// what differs. The connection ends with the page, but its lambda also holds the model by
// reference.
AppStep::AppStep(OnboardingModel& model, StepPorts ports, QWidget* parent)
    : AppStep(valuesOf(model), actionsOn(model), std::move(ports), parent)
{
    connect(&model, &OnboardingModel::changed, this,
            [this, &model] { setValues(valuesOf(model)); });
}

// The order matters at the end: rebuildColumns needs the column bodies, rebuildOthers counts on
// the closing stretch being the page's last item, and refreshBar touches the field, the search
// button and the line about unlisted apps.
AppStep::AppStep(Values values, Actions actions, StepPorts ports, QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_actions(std::move(actions)),
      m_ports(std::move(ports))
{
    m_page = AppsViews::column(this, 24);
    m_page->addWidget(new StepHeading(OnboardingStep::app,
                                      toQString(Strings::Onboarding::appLead()), std::nullopt,
                                      StepHeading::kStepLeadWidth, this));

    auto* bar = new Panel(12, this);
    bar->setContent(searchBar());
    m_page->addWidget(bar);
    Reveal::apply(*bar, 0.08);

    auto* results = new QWidget(this);
    m_results = AppsViews::column(results, 12);
    auto* columns = new QWidget(results);
    auto* columnRow = AppsViews::row(columns, 20);
    for (const auto store : kColumns) {
        auto* panel = new Panel(20, columns);
        auto* body = new QWidget;
        auto* column = AppsViews::column(body, 0);
        column->addWidget(new PanelTitle(
            toQString(displayName(store)), toQString(Strings::Onboarding::inStoreOrder()), false,
            std::nullopt, store == Store::googlePlay ? Ph::googlePlayLogo : Ph::appStoreLogo,
            body));
        // The body now holds the title at 0 and the stretch at 1. rebuildColumns puts the answer
        // in at 1, which pushes the stretch down and keeps the rows at the top.
        column->addStretch(1);
        panel->setContent(body);
        panel->setObjectName(toQString(rawValue(store)));
        m_columnBodies[store] = column;
        columnRow->addWidget(panel, 1);
    }
    m_results->addWidget(columns);
    m_notListed = text(toQString(Strings::Onboarding::notListed()), Palette::graphite,
                       Typeface::system(12), results, true);
    m_results->addWidget(m_notListed);
    m_page->addWidget(results);
    Reveal::apply(*results, 0.12);
    m_page->addStretch(1);

    rebuildColumns();
    rebuildOthers();
    refreshBar();
}

QWidget* AppStep::searchBar()
{
    auto* bar = new QWidget;
    auto* row = AppsViews::row(bar, 12);

    auto* box = new FieldFrame(Palette::paper, 8, bar);
    box->setFixedHeight(36);
    auto* boxRow = AppsViews::row(box, 8);
    boxRow->setContentsMargins(12, 0, 12, 0);
    auto* glass = new PhIcon(Ph::magnifyingGlass, 16, PhWeight::bold, box);
    glass->setTone(Palette::graphite);
    boxRow->addWidget(glass);
    m_field = new QLineEdit(box);
    m_field->setFrame(false);
    m_field->setFont(Typeface::system(14));
    m_field->setPlaceholderText(toQString(Strings::Onboarding::appPlaceholder()));
    // A clear base lets the frame's paper show through the field.
    QPalette clearBase;
    clearBase.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(clearBase);
    m_field->setText(toQString(m_values.query));
    // textEdited fires for the user's typing and not for setText, so text written by setValues
    // does not come back as an edit. The query is stored before the callback: when the model
    // answers with the same text, setValues leaves the field alone and the cursor stays put.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& typed) {
        m_values.query = typed.toStdString();
        if (m_actions.setQuery) m_actions.setQuery(m_values.query);
        refreshBar();
    });
    // Return searches whatever the text: the model ignores a blank one.
    StepViews::keepReturn(*m_field);
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_actions.search) m_actions.search();
    });
    boxRow->addWidget(m_field, 1);
    // Takes the field's place in the row while the window holds still; refreshBar shows one or the
    // other.
    m_stillText = text(QString(), Palette::ink, Typeface::system(14), box);
    m_stillText->hide();
    boxRow->addWidget(m_stillText, 1);
    row->addWidget(box, 1);

    m_countryLabel = new QWidget;
    m_countryLabel->setFixedHeight(36);
    auto* faceRow = AppsViews::row(m_countryLabel, 6);
    faceRow->setContentsMargins(8, 0, 8, 0);
    m_countryText = text(countryText(m_values.searchCountry), Palette::ink, Typeface::system(13),
                         m_countryLabel);
    faceRow->addWidget(m_countryText);
    auto* caret = new PhIcon(Ph::caretUpDown, 12, PhWeight::bold, m_countryLabel);
    caret->setTone(Palette::graphite);
    faceRow->addWidget(caret);
    auto* chooser = new CountryChooser(
        OnboardingCountries::all(),
        [this](const std::string& country) {
            // The snapshot and the label change first, so the choice shows even if no callback is
            // set.
            m_values.searchCountry = country;
            m_countryText->setText(countryText(country));
            if (m_actions.setSearchCountry) m_actions.setSearchCountry(country);
        },
        m_countryLabel, bar);
    chooser->setToolTip(toQString(Strings::Ideas::country()));
    row->addWidget(chooser);

    m_searchButton = new OutlineButton(toQString(Strings::Catalogue::search()), false, bar);
    connect(m_searchButton, &QAbstractButton::clicked, this, [this] {
        if (m_actions.search) m_actions.search();
    });
    row->addWidget(m_searchButton);
    return bar;
}

bool AppStep::still() const
{
    return Motion::onboardingStill(*this);
}

// Only spaces and tabs count as blank: " \t" is refused, while " a" is allowed. A search under way
// or an app being added also blocks the button.
bool AppStep::searchAllowed(const Values& values)
{
    const auto first = values.query.find_first_not_of(" \t");
    return first != std::string::npos &&
           values.searching != OnboardingModel::Searching::searching && !values.adding;
}

std::string AppStep::secondLine(const FoundApp& app)
{
    return AppSearchResults::detail(app);
}

void AppStep::setValues(Values values)
{
    // The model may signal changes that do not concern this page; an equal snapshot stops here and
    // spares the rows from being rebuilt.
    if (values == m_values) return;
    // Both tests must run before the new values are moved in, since they compare against the old
    // ones. The query is in neither, so typing rebuilds no rows.
    const bool columns = values.searching != m_values.searching ||
                         values.answers != m_values.answers || values.mine != m_values.mine ||
                         values.results != m_values.results ||
                         values.searchCountry != m_values.searchCountry;
    // The panel depends only on whether any app is marked and on how many others are picked.
    // Marking an app in a second store leaves it alone, and so does swapping one pick for another,
    // because its text shows just the count.
    const bool others = values.mine.empty() != m_values.mine.empty() ||
                        values.otherApps.size() != m_values.otherApps.size();
    m_values = std::move(values);
    // setText moves the cursor to the end, so it is called only when the text really differs.
    if (m_field->text() != toQString(m_values.query)) m_field->setText(toQString(m_values.query));
    m_countryText->setText(countryText(m_values.searchCountry));
    if (columns) rebuildColumns();
    if (others) rebuildOthers();
    refreshBar();
}

// Updates the standing widgets without rebuilding any, so it can run after each keystroke and each
// time the page is shown.
void AppStep::refreshBar()
{
    const bool holdsStill = still();
    m_field->setVisible(!holdsStill);
    m_stillText->setVisible(holdsStill);
    // The label plays both of the field's parts: with no query it shows the placeholder in
    // graphite, otherwise the query in ink.
    m_stillText->setText(m_values.query.empty() ? toQString(Strings::Onboarding::appPlaceholder())
                                                : toQString(m_values.query));
    m_stillText->setTone(m_values.query.empty() ? Palette::graphite : Palette::ink);
    m_searchButton->setEnabled(searchAllowed(m_values));
    m_notListed->setVisible(m_values.searching == OnboardingModel::Searching::answered);
    // The button exists only while the panel for other apps does.
    if (m_catalogueButton) m_catalogueButton->setEnabled(!holdsStill);
}

QWidget* AppStep::column(Store store) const
{
    // Looks the store up without adding it; before the first rebuildColumns the result is null.
    const auto found = m_answers.find(store);
    return found == m_answers.end() ? nullptr : found->second;
}

void AppStep::rebuildColumns()
{
    for (const auto store : kColumns) {
        auto* body = m_columnBodies.at(store);
        AppsViews::discard(m_answers[store]);
        auto* shown = answer(store, body->parentWidget());
        // Index 1 is just under the title and above the stretch.
        body->insertWidget(1, shown);
        m_answers[store] = shown;
    }
}

// Picks what stands under a store's title, testing in this order: a search under way, no answer
// yet, a failed answer, a real answer. The search comes first, so rows and notes from an earlier
// search give way to placeholders while it runs.
QWidget* AppStep::answer(Store store, QWidget* parent)
{
    const auto results =
        m_values.results.count(store) ? m_values.results.at(store) : std::vector<FoundApp>{};
    if (m_values.searching == OnboardingModel::Searching::searching) {
        // The placeholders faded, the answering strip over their top left.
        auto* answering = new QWidget(parent);
        auto* grid = new QGridLayout(answering);
        grid->setContentsMargins(0, 0, 0, 0);
        // The placeholders and the strip share cell 0, 0. The strip is created later, so it is
        // painted on top.
        grid->addWidget(new GhostRows(appGhosts(), 0.6, answering), 0, 0);
        auto* strip = new SurfaceStrip(answering);
        auto* stripRow = AppsViews::row(strip, 0);
        stripRow->setContentsMargins(0, 8, 0, 8);
        auto* line = new QWidget(strip);
        auto* lineRow = AppsViews::row(line, 10);
        auto* ring = new MeasuringRing(Palette::graphite, line);
        ring->setFixedSize(16, 16);
        lineRow->addWidget(ring);
        lineRow->addWidget(text(toQString(Strings::Onboarding::storesAnswering()),
                                Palette::graphite, Typeface::system(12.5), line));
        stripRow->addWidget(line);
        grid->addWidget(strip, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        return answering;
    }
    const auto found = m_values.answers.find(store);
    if (found == m_values.answers.end()) {
        // A store can have rows before it has answered, for instance a marked app. They are shown
        // in place of the placeholders.
        if (!results.empty()) return rows(store, parent);
        return new GhostRows(appGhosts(), 1, parent);
    }
    if (!found->second.answered) {
        auto* noAnswer =
            new WatchRow(Ph::wifiX, Palette::amber, toQString(Strings::Onboarding::noAnswer(store)),
                         toQString(Strings::Onboarding::tryAgain()), parent);
        if (results.empty()) return noAnswer;
        // The app marked on this store (a linked one) stands above the note, where it can be
        // seen and unmarked.
        auto* holder = new QWidget(parent);
        auto* column = AppsViews::column(holder, 0);
        column->addWidget(rows(store, holder));
        noAnswer->setParent(holder);
        column->addWidget(noAnswer);
        return holder;
    }
    // With no results, rows gives an empty list and the note below it fills the column. A
    // corrected search term is reported last, whether or not anything was found.
    auto* holder = new QWidget(parent);
    auto* column = AppsViews::column(holder, 0);
    column->addWidget(rows(store, holder));
    if (results.empty()) {
        column->addWidget(new EmptyNote(
            Ph::magnifyingGlass,
            toQString(Strings::Onboarding::nothingFound(store, m_values.searchCountry)), holder));
    }
    if (const auto& term = found->second.correctedTo) {
        column->addSpacing(12);
        column->addWidget(StepViews::glyphLabel(
            toQString(Strings::Onboarding::corrected(store, *term)), Ph::arrowUUpRight, 14,
            PhWeight::regular, Typeface::system(12), Palette::amberInk, true, holder));
    }
    return holder;
}

QWidget* AppStep::rows(Store store, QWidget* parent)
{
    auto* list = new QWidget(parent);
    auto* column = AppsViews::column(list, 0);
    const auto found = m_values.results.find(store);
    if (found == m_values.results.end()) return list;
    int n = 0;
    for (const auto& app : found->second) {
        auto* line = row(app, list);
        // The line goes over each row but the first, so it separates rows and does not double up
        // under the title.
        if (n > 0) Hairline::over(*line);
        column->addWidget(line);
        // The value grows by 0.06 a row: 0.04 for the first, 0.10 for the second, 0.16 for the
        // third.
        Reveal::apply(*line, 0.04 + 0.06 * n);
        ++n;
    }
    return list;
}

QWidget* AppStep::row(const FoundApp& app, QWidget* parent)
{
    const auto marked = m_values.mine.find(app.store);
    // At most one app is marked per store, so the row is the user's own only if the id kept for
    // its store matches.
    const bool mine = marked != m_values.mine.end() && marked->second.id() == app.id();
    auto* line = new QWidget(parent);
    line->setObjectName(toQString(app.id()));
    auto* row = AppsViews::row(line, 12);
    row->setContentsMargins(0, 8, 0, 8);
    row->addWidget(new AppIconView(m_ports.icons, app.store, app.storeID, toQString(app.name), 38,
                                   mine ? std::optional(Palette::ink) : std::nullopt, line));
    auto* names = new QWidget(line);
    auto* nameColumn = AppsViews::column(names, 2);
    // Names stay on one line: a long one ends with "…" (the whole of it in its tooltip) rather
    // than pushing the chip away or losing its last letters.
    nameColumn->addWidget(new ClampedText(
        toQString(app.name), Typeface::system(13.5, QFont::DemiBold), Palette::ink, 1, names));
    nameColumn->addWidget(new ClampedText(toQString(secondLine(app)), Typeface::system(12),
                                          Palette::graphite, 1, names));
    names->setMinimumWidth(0);
    // An ignored width keeps a long name from asking for room: the names take what the icon and
    // the chip leave over.
    names->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(names, 1);
    row->addSpacing(8);
    ChoiceChip::Values chip;
    chip.title = toQString(Strings::Onboarding::myApp());
    chip.chosen = mine;
    chip.help = toQString(Strings::Onboarding::myAppHelp());
    auto* toggle = new ChoiceChip(chip, line);
    // The app is captured by copy. The reference passed in points into m_values, which setValues
    // replaces, while the chip may be pressed long after.
    connect(toggle, &QAbstractButton::clicked, this, [this, app] {
        if (m_actions.toggleMine) m_actions.toggleMine(app);
    });
    row->addWidget(toggle);
    return line;
}

void AppStep::rebuildOthers()
{
    AppsViews::discard(m_others);
    // Both pointers are cleared before the early return, so refreshBar and the accessors do not
    // meet a discarded panel or button.
    m_others = nullptr;
    m_catalogueButton = nullptr;
    if (m_values.mine.empty()) return;
    auto* panel = new Panel(20, this);
    auto* body = new QWidget;
    auto* row = AppsViews::row(body, 12);
    auto* texts = new QWidget(body);
    auto* column = AppsViews::column(texts, 2);
    column->addWidget(text(toQString(Strings::Catalogue::othersTitle()), Palette::ink,
                           Typeface::system(13.5, QFont::DemiBold), texts));
    // The count alone chooses the text: the general note at 0, the number kept from 1 up.
    const auto kept = static_cast<std::int64_t>(m_values.otherApps.size());
    column->addWidget(
        StepViews::wrapping(toQString(kept == 0 ? std::string(Strings::Catalogue::othersNote())
                                                : Strings::Catalogue::othersKept(kept)),
                            Typeface::system(12), Palette::graphite, texts));
    row->addWidget(texts, 1);
    row->addSpacing(12);
    m_catalogueButton = new OutlineButton(toQString(Strings::Catalogue::open()), true, body);
    auto* label = new QWidget;
    auto* labelRow = AppsViews::row(label, 6);
    auto* stack = new PhIcon(Ph::stack, 14, PhWeight::regular, label);
    labelRow->addWidget(stack);
    labelRow->addWidget(text(toQString(Strings::Catalogue::open()), Palette::ink,
                             m_catalogueButton->font(), label));
    m_catalogueButton->setLabel(label);
    m_catalogueButton->setToolTip(toQString(Strings::Catalogue::openHelp()));
    connect(m_catalogueButton, &QAbstractButton::clicked, this, [this] { openCatalogue(); });
    row->addWidget(m_catalogueButton, 0, Qt::AlignVCenter);
    panel->setContent(body);
    m_others = panel;
    // Under the results, above the page's closing stretch.
    m_page->insertWidget(m_page->count() - 1, panel);
    // During construction the page may not yet sit in its window; showEvent asks again through
    // refreshBar.
    m_catalogueButton->setEnabled(!still());
}

// Opens the sheet at once and fills it when the read lands. The marked apps go two ways: as
// records to the read, and as ids, joined with the keys the port supplies, to the sheet's model.
void AppStep::openCatalogue()
{
    // One sheet at a time. It deletes itself on closing, which sets this pointer to null and lets
    // the next press open a new one.
    if (m_catalogue) return;
    std::vector<TrackedApp> yours;
    std::set<std::string> here;
    for (const auto& [store, app] : m_values.mine) {
        TrackedApp own;
        own.store = app.store;
        own.storeID = app.storeID;
        own.name = app.name;
        own.isMine = true;
        yours.push_back(own);
        here.insert(app.id());
    }
    if (m_ports.yourAppKeys) here.merge(m_ports.yourAppKeys());
    std::set<std::string> chosen;
    // The earlier picks go into the new model, so opening the sheet again does not start from
    // nothing.
    for (const auto& app : m_values.otherApps)
        chosen.insert(app.id());
    auto model = std::make_shared<CatalogueModel>(std::move(here), true, std::move(chosen));

    // The picks are only kept: they come in when measuring starts.
    CatalogueSheet::Commit commit =
        [this, guard = QPointer<AppStep>(this)](
            std::vector<CatalogueApp> apps) -> QCoro::Task<std::optional<ActionOutcome>> {
        // The guard is tested first because m_actions is reached through this page, which may be
        // gone by the time the sheet commits.
        if (guard && m_actions.setOtherApps) m_actions.setOtherApps(std::move(apps));
        co_return std::nullopt;
    };
    m_catalogue = new CatalogueSheet(model, std::move(commit), m_ports.icons, this);
    m_catalogue->setAttribute(Qt::WA_DeleteOnClose);
    m_catalogue->open();

    // With nothing to read from, the model is put in its empty state here, as no later result will
    // change it.
    if (!m_ports.readCatalogue) {
        model->state = CatalogueModel::State::nothing;
        m_catalogue->refresh();
        return;
    }
    auto read = m_ports.readCatalogue(std::move(yours));
    const QPointer<CatalogueSheet> sheet(m_catalogue);
    // The read may finish after the sheet has closed. The shared pointer keeps the model alive for
    // the lists to land in, and the guarded sheet is refreshed only if it still exists.
    std::function<void(std::vector<CatalogueList>)> land =
        [model, sheet](std::vector<CatalogueList> lists) {
            model->land(std::move(lists));
            if (sheet) sheet->refresh();
        };
    read.then(std::move(land));
}

void AppStep::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Whether the window holds still is known once the page sits in it.
    refreshBar();
    // Focus is offered on the first showing only, so coming back to the page does not pull it into
    // the field. A first showing that holds still uses up that one chance.
    if (m_appeared) return;
    m_appeared = true;
    if (!still()) m_field->setFocus();
}

} // namespace tallisk
