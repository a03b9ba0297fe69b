/*
 * Draws the proposer screen from a snapshot of the model's state and hands the user's actions to
 * callbacks. Each new snapshot goes through show(), which throws the page's content away and
 * builds it again; no widget is updated in place. rebuild() empties the body, adds header and
 * tabs, then lets content() choose between waiting, message, ask and proposal stages. Member
 * pointers name the pieces of the current build and are null for those not shown. The scroll
 * position is carried over a rebuild by m_place, which rebuild() records and keepPlace() restores.
 */
#include "ProposerScreen/ProposerScreen.h"

#include "AppsViews/AppsViews.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Countries/StoreLocales.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/BareLayout.h"
#include "Layouts/FlowLayout.h"
#include "Layouts/ListingColumnsLayout.h"
#include "Motion/Reveal.h"
#include "NextSteps/PreparedProposal.h"
#include "ProposerScreen/ListingColumns.h"
#include "ProposerScreen/PrepareControls.h"
#include "Proposals/ProposalReport.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Strings/AIService.h"
#include "Strings/LanguageNames.h"
#include "Strings/Proposer.h"
#include "Strings/SideNav.h"
#include "Strings/TextHelpers.h"
#include "Theme/FocusInView.h"
#include "Theme/PageTitle.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"
#include "Working/Spinner.h"
#include "Working/WaitingSpinner.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace tallisk {

namespace {

constexpr double kTitleSize = 30;
constexpr double kTitleTracking = -0.72;

// Folds "no app" and "an app without an id" into the same empty value, so two missing apps compare
// as equal and the page goes on to its "choose an app" message instead of spinning.
std::optional<std::int64_t> idOf(const std::optional<TrackedApp>& app)
{
    return app ? app->id : std::nullopt;
}

QWidget* greySpinner(double size, QWidget* parent)
{
    auto* spinner = new Spinner(size, parent);
    setForegroundTone(*spinner, Palette::graphite);
    return spinner;
}

// A spinner in a row of its own, centred.
QWidget* centred(QWidget* child, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = BareLayout::row(holder, 0);
    // Callers create the child without a parent; taking it over here ties its lifetime to the
    // holder's.
    child->setParent(holder);
    row->addStretch(1);
    row->addWidget(child);
    row->addStretch(1);
    return holder;
}

// Shared by the ask panel and the footer, which pass their own sizes, so both waits look alike.
QWidget* waitingLine(double spinnerSize, double textSize, const std::string& text, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = BareLayout::row(line, 8);
    row->addWidget(greySpinner(spinnerSize, line), 0, Qt::AlignVCenter);
    row->addWidget(
        AppsViews::text(toQString(text), Palette::graphite, Typeface::system(textSize), line), 0,
        Qt::AlignVCenter);
    return line;
}

// One language tab: its flag, its countries and its locale, on the surface when selected.
class TabBox final : public QWidget {
public:
    // Used as the label of a tab's button. The selected look is fixed at construction, as a change
    // of selection arrives as a new state and with it new tabs.
    TabBox(const ProposalLanguage& language, bool selected, QWidget* parent)
        : QWidget(parent), m_selected(selected)
    {
        auto* row = BareLayout::row(this, 6);
        row->setContentsMargins(12, 8, 12, 8);
        row->addWidget(AppsViews::text(toQString(Strings::flag(language.country)), Palette::ink,
                                       Typeface::system(13), this));
        std::string countries;
        // The separator goes before each country but the first, so one country stands alone and
        // two read "A + B".
        for (const auto& country : language.countries)
            countries += (countries.empty() ? "" : " + ") + Strings::countryName(country);
        auto* names = AppsViews::text(
            toQString(countries), selected ? Palette::ink : Palette::graphite,
            Typeface::system(12.5, selected ? QFont::DemiBold : QFont::Normal), this);
        row->addWidget(names);
        row->addWidget(AppsViews::text(toQString(" · " + language.locale), Palette::graphite,
                                       Typeface::system(11.5), this));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen one pixel wide is drawn centred on its path, so the path is moved in by half a
        // pixel: in a box 100 wide it runs from 0.5 to 99.5 and the line fills the outermost
        // pixels, sharp and not cut off.
        const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(m_selected ? QBrush(resolve(Palette::surface, *this)) : Qt::NoBrush);
        QColor stroke = resolve(m_selected ? Palette::signal : Palette::rule, *this);
        if (m_selected) stroke.setAlphaF(0.55);
        painter.setPen(QPen(stroke, 1));
        painter.drawRoundedRect(inside, 8, 8);
    }

private:
    bool m_selected;
};

// The banner over a proposal made before the measures or the listing last changed.
class StaleBanner final : public QWidget {
public:
    explicit StaleBanner(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(resolve(Palette::amberWash, *this));
        painter.drawRoundedRect(rect(), 10, 10);
    }
};

} // namespace

// Copies the model field by field, so the screen can be drawn, or pictured in a gallery, without
// reading the model again. A field added to the state has to be copied here as well, or it keeps
// its default on the real page.
ProposerScreenState ProposerScreenState::of(const ProposerModel& model,
                                            std::optional<TrackedApp> screenApp)
{
    ProposerScreenState state;
    state.screenApp = std::move(screenApp);
    state.app = model.app();
    state.languages = model.languages();
    state.selected = model.selected();
    state.pack = model.pack();
    state.proposal = model.proposal();
    state.phase = model.phase();
    state.keepNote = model.keepNote();
    state.quota = model.quota();
    state.waitNote = model.waitNote();
    state.isReadingApp = model.isReadingApp();
    state.isStale = model.isStale();
    state.frozen = model.frozen();
    state.preparing = model.preparing();
    return state;
}

// Blocks a new ask while the model loads or already asks. A failed phase is not blocked, so the
// buttons stay usable for another try.
bool ProposerScreenState::cannotAsk() const
{
    using Kind = ProposerModel::Phase::Kind;
    return phase.kind == Kind::loading || phase.kind == Kind::asking;
}

// The model's app comes first, then the window's, which may be known earlier. With neither, App
// Store is the fallback, so callers always get a store to word their texts for.
Store ProposerScreenState::store() const
{
    if (app) return app->store;
    if (screenApp) return screenApp->store;
    return Store::appStore;
}

ProposerScreen::ProposerScreen(ProposerScreenState state, ProposerAsks asks, bool scrolls,
                               QWidget* parent)
    : QWidget(parent), m_state(std::move(state)), m_asks(std::move(asks))
{
    auto* outer = BareLayout::column(this, 0);
    auto* holder = new QWidget;
    auto* row = BareLayout::row(holder, 0);
    m_body = new QWidget(holder);
    m_body->setMaximumWidth(kMaxWidth);
    auto* column = BareLayout::column(m_body, 24);
    column->setContentsMargins(32, 32, 32, 48);
    // The body has nearly all of the stretch, so it takes the width until it reaches kMaxWidth;
    // past that the two outer stretches share the rest equally and keep it centred.
    row->addStretch(1);
    row->addWidget(m_body, 100);
    row->addStretch(1);
    // The first build runs before m_scroll is set, so it records no scroll position.
    rebuild();
    if (!scrolls) {
        outer->addWidget(holder, 1);
        return;
    }
    auto* scroll = new QScrollArea(this);
    FocusInView::follow(*scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Left unfilled so that the paper colour painted by this widget shows through the viewport.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);
    m_scroll = scroll;
    keepPlace();
}

// Restores the position noted by rebuild() as the range changes. With a place of 600, a range that
// first shrinks to 0 puts the bar at 0 and keeps the place; at 400 the bar goes to 400; at 900 the
// place is dropped and the bar returns to 600. actionTriggered comes from the user's scrolling and
// not from setValue(), so the restoring does not cancel itself.
void ProposerScreen::keepPlace()
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // The place a rebuild started from comes back as soon as the page is long enough again.
    connect(bar, &QAbstractSlider::rangeChanged, this, [this, bar](int, int maximum) {
        if (!m_place) return;
        // Copied out first, because the reset below may empty m_place before the value is used.
        const int place = *m_place;
        if (maximum >= place) m_place.reset();
        bar->setValue(std::min(place, maximum));
    });
    // The user scrolling meanwhile chooses another place.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this] { m_place.reset(); });
}

void ProposerScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

void ProposerScreen::show(ProposerScreenState state)
{
    m_state = std::move(state);
    rebuild();
}

// Names the store, then the app if it has a name: an iPad app called Fit Life gives "App Store ·
// iPad · Fit Life", and a missing or empty name leaves the store alone. Upper case is left to
// header().
std::string ProposerScreen::eyebrow(Store store, const std::optional<std::string>& appName)
{
    std::string line;
    switch (store) {
    case Store::appStore:
        line = "App Store";
        break;
    case Store::iPad:
        line = "App Store · iPad";
        break;
    case Store::mac:
        line = "Mac App Store";
        break;
    case Store::googlePlay:
        line = "Google Play";
        break;
    }
    if (appName && !appName->empty()) line += " · " + *appName;
    return line;
}

// Says in one string what a TabBox draws in pieces, without the flag. It serves as the tab
// button's accessible name, since the visible text sits in a child widget.
std::string ProposerScreen::tabLabel(const ProposalLanguage& language)
{
    std::string label;
    for (const auto& country : language.countries)
        label += (label.empty() ? "" : " + ") + Strings::countryName(country);
    return label + " · " + language.locale;
}

// Empties the body and clears the pointers into it. A build sets just the pointers of the pieces
// it shows, so one left out here would still name a piece of the previous page. A new widget
// pointer belongs in this list.
void ProposerScreen::reset()
{
    AppsViews::clear(*m_body->layout());
    m_eyebrow = nullptr;
    m_tabs.clear();
    m_sharedNote = m_alsoShown = m_message = m_failure = nullptr;
    m_spinner = nullptr;
    m_live = nullptr;
    m_proposalColumn = nullptr;
    m_why = nullptr;
    m_propose = m_again = m_another = m_prepare = nullptr;
    m_cost = m_wait = m_outcome = nullptr;
}

QLabel* ProposerScreen::line(const std::string& text, double size, Tone tone, QWidget* parent,
                             QFont::Weight weight)
{
    return AppsViews::text(toQString(text), tone, Typeface::system(size, weight), parent, true);
}

void ProposerScreen::rebuild()
{
    // A place still waiting to be restored is kept. If the user was at 600 and a first rebuild
    // left a short page with the bar at 0, a second rebuild would otherwise record 0 and the 600
    // would be lost.
    if (m_scroll != nullptr && !m_place) m_place = m_scroll->verticalScrollBar()->value();
    reset();
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    // Until the model has reached the window's app, the page is one spinner.
    if (idOf(m_state.app) != idOf(m_state.screenApp)) {
        m_spinner = centred(greySpinner(18, nullptr), m_body);
        column->addWidget(m_spinner, 1, Qt::AlignVCenter);
        return;
    }
    auto* top = header(m_body);
    column->addWidget(top);
    if (!m_state.languages.empty()) column->addWidget(tabRow(m_body));
    content(m_body);
    // The page keeps to the top through a trailing stretch rather than the column's alignment:
    // an aligned layout is laid out at its size hint's height, not at the height its width calls
    // for, which squeezes the panels of a page narrower than its hint (the chips' last row cut).
    column->addStretch(1);
}

// Takes the name from the model's app, not the window's; without an app the eyebrow shows the
// store alone.
QWidget* ProposerScreen::header(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* column = BareLayout::column(block, 8);
    const auto name =
        m_state.app ? std::optional<std::string>(m_state.app->displayName()) : std::nullopt;
    QFont engraved = Typeface::engraved(10);
    engraved.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    m_eyebrow = AppsViews::text(toQString(eyebrow(m_state.store(), name)).toUpper(),
                                Palette::graphite, engraved, block);
    column->addWidget(m_eyebrow);
    QFont title = pageTitleFont(kTitleSize);
    title.setLetterSpacing(QFont::AbsoluteSpacing, kTitleTracking);
    column->addWidget(AppsViews::text(toQString(Strings::SideNav::writeYourListing()), Palette::ink,
                                      title, block));
    column->addWidget(line(std::string(Strings::Proposer::intro()), 13, Palette::graphite, block));
    return block;
}

QWidget* ProposerScreen::tabRow(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* column = BareLayout::column(block, 8);
    auto* holder = new QWidget(block);
    auto* flow = new FlowLayout(8, std::nullopt, holder);
    for (const ProposalLanguage& language : m_state.languages) {
        // An empty selection equals no language, so then no tab is marked.
        const bool selected = m_state.selected == language;
        auto* button = new PlainHandButton(holder);
        button->setLabel(new TabBox(language, selected, button));
        button->setCheckable(true);
        button->setChecked(selected);
        button->setAccessibleName(toQString(tabLabel(language)));
        // The language is captured by value, because m_state and its list are replaced by the next
        // show(). ProposerPage queues that show(), so the button is not removed while its own
        // click is still being handled.
        connect(button, &QAbstractButton::clicked, this, [this, language] {
            if (m_asks.select) m_asks.select(language);
        });
        flow->addWidget(button);
        m_tabs.push_back(button);
    }
    column->addWidget(holder);
    if (m_state.selected) {
        if (const auto note = m_state.selected->sharedNote()) {
            m_sharedNote = line(*note, 12, Palette::graphite, block);
            column->addWidget(m_sharedNote);
        }
        // The note on further languages is for Apple's stores. It is left out when the country is
        // not in the table or lists no additional languages.
        if (m_state.store() != Store::googlePlay) {
            const auto storefront = StoreLocales::appStore(m_state.selected->country);
            if (storefront && !storefront->additional.empty()) {
                std::string names;
                for (const auto& locale : storefront->additional)
                    names += (names.empty() ? "" : ", ") + Strings::languageName(locale);
                m_alsoShown =
                    line(Strings::Proposer::alsoShown(names), 12, Palette::graphite, block);
                m_alsoShown->setToolTip(
                    plainToolTip(toQString(Strings::Proposer::alsoShownHelp())));
                column->addWidget(m_alsoShown);
            }
        }
    }
    return block;
}

// Picks what stands under the tabs by a chain of early returns, and the order matters. The app
// comes first, then the reading, the languages, the pack and the proposal, so comparison() and
// footer() can dereference the pack and the proposal without testing them again. A failure fills
// the place of a missing pack, but once there is a pack it is added below the rest, so an
// unsuccessful ask does not take away what was already shown.
void ProposerScreen::content(QWidget* parent)
{
    using Kind = ProposerModel::Phase::Kind;
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    const bool failed = m_state.phase.kind == Kind::failed;
    auto failure = [&] {
        m_failure = line(m_state.phase.message, 13, Palette::loss, parent, QFont::Medium);
        column->addWidget(m_failure);
    };
    if (!m_state.app) {
        m_message =
            line(std::string(Strings::Proposer::chooseApp()), 13, Palette::graphite, parent);
        column->addWidget(m_message);
        return;
    }
    if (m_state.isReadingApp) {
        auto* waiting = new WaitingSpinner(18, nullptr);
        setForegroundTone(*waiting, Palette::graphite);
        m_spinner = centred(waiting, parent);
        column->addWidget(m_spinner);
        return;
    }
    // Tested after isReadingApp, so a list that is empty during the reading does not show as an
    // app without keywords.
    if (m_state.languages.empty()) {
        m_message = line(std::string(m_state.store() == Store::googlePlay
                                         ? Strings::Proposer::noKeywordPlay()
                                         : Strings::Proposer::noKeywordAppStore()),
                         13, Palette::graphite, parent);
        column->addWidget(m_message);
        return;
    }
    if (!m_state.pack) {
        if (failed) {
            failure();
            return;
        }
        m_spinner = centred(greySpinner(18, nullptr), parent);
        column->addWidget(m_spinner);
        return;
    }
    if (!m_state.proposal) {
        column->addWidget(comparison(parent));
        column->addWidget(askPanel(parent));
        if (failed) failure();
        return;
    }
    if (m_state.isStale) column->addWidget(staleBanner(*m_state.proposal, parent));
    column->addWidget(comparison(parent));
    column->addWidget(footer(*m_state.proposal, parent));
    m_outcome = PrepareControls::outcome(*m_state.proposal, m_state.preparing, parent);
    if (m_outcome) column->addWidget(m_outcome);
    if (failed) failure();
}

// Needs a pack. Without a proposal the panel holds the live column alone; with one it holds five
// children, the live, proposal and reason columns with a divider between neighbours.
QWidget* ProposerScreen::comparison(QWidget* parent)
{
    auto* panel = new Panel(20, parent);
    auto* columns = new QWidget;
    auto* layout = new ListingColumnsLayout(300, 20, 860, columns);
    LiveColumn::Frozen frozen = [this](ListingSlot slot) {
        FieldBox::Freeze freeze;
        // The field box reads the value as it was at this build. Its setter changes nothing here
        // but passes the wish on, and the new value shows once a later state brings a rebuild.
        const bool isFrozen = m_state.frozen.contains(slot);
        freeze.get = [isFrozen] { return isFrozen; };
        freeze.set = [this, slot](bool value) {
            if (m_asks.freeze) m_asks.freeze(slot, value);
        };
        return freeze;
    };
    m_live = new LiveColumn(*m_state.pack, std::move(frozen), columns);
    layout->addWidget(m_live);
    if (m_state.proposal) {
        auto rule = [columns] {
            auto* divider = AppsViews::divider(columns);
            return divider;
        };
        layout->addWidget(rule());
        m_proposalColumn = new ProposalColumn(*m_state.pack, *m_state.proposal, columns);
        layout->addWidget(m_proposalColumn);
        layout->addWidget(rule());
        m_why = new WhyColumn(*m_state.proposal, m_state.keepNote, columns);
        layout->addWidget(m_why);
    }
    panel->setContent(columns);
    return panel;
}

// Shown while there is a pack but no proposal. The wait line takes the button's place during an
// ask, so m_propose is null then; during loading the button stays but is disabled.
QWidget* ProposerScreen::askPanel(QWidget* parent)
{
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* row = BareLayout::row(body, 16);
    auto* texts = new QWidget(body);
    auto* column = BareLayout::column(texts, 4);
    const std::string language =
        Strings::languageName(m_state.selected ? m_state.selected->locale : std::string());
    column->addWidget(
        line(Strings::Proposer::noProposalYet(language), 14, Palette::ink, texts, QFont::DemiBold));
    column->addWidget(
        line(std::string(Strings::Proposer::askIntro()), 12.5, Palette::graphite, texts));
    if (m_state.quota)
        column->addWidget(
            line(Strings::AIService::left(*m_state.quota), 12, Palette::graphite, texts));
    row->addWidget(texts, 1);
    row->addSpacing(16);
    if (m_state.phase.kind == ProposerModel::Phase::Kind::asking) {
        m_wait = waitingLine(
            12, 12.5, m_state.waitNote.value_or(std::string(Strings::Proposer::thinkingAWhile())),
            body);
        row->addWidget(m_wait, 0, Qt::AlignVCenter);
    } else {
        auto* button = new InkButton(toQString(Strings::Proposer::propose()), false, body);
        button->setEnabled(!m_state.cannotAsk());
        connect(button, &QAbstractButton::clicked, this, [this] {
            // A first proposal passes false; the stale banner and the footer, which replace an
            // existing one, pass true.
            if (m_asks.propose) m_asks.propose(false);
        });
        m_propose = button;
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    panel->setContent(body);
    return panel;
}

// Names the day the proposal was made, in the current calendar, and offers a new ask. The proposal
// below stays usable: the banner neither hides nor locks it.
QWidget* ProposerScreen::staleBanner(const Proposal& proposal, QWidget* parent)
{
    auto* banner = new StaleBanner(parent);
    auto* row = BareLayout::row(banner, 12);
    row->setContentsMargins(12, 12, 12, 12);
    auto* icon = new PhIcon(Ph::arrowsClockwise, 15, PhWeight::bold, banner);
    icon->setTone(Palette::amber);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    const Day day = Day::of(proposal.createdAt, Calendar::current());
    row->addWidget(line(Strings::Proposer::stale(Strings::shortDay(day)), 13, Palette::ink, banner),
                   1, Qt::AlignVCenter);
    auto* again = new OutlineButton(toQString(Strings::Proposer::proposeAgain()), false, banner);
    again->setEnabled(!m_state.cannotAsk());
    connect(again, &QAbstractButton::clicked, this, [this] {
        if (m_asks.propose) m_asks.propose(true);
    });
    m_again = again;
    row->addWidget(again, 0, Qt::AlignVCenter);
    return banner;
}

// The row under a proposal: another ask on the left, cost and note in the middle, prepare on the
// right. Unlike in the ask panel, the button stays in place during an ask, disabled, and the wait
// line joins it.
QWidget* ProposerScreen::footer(const Proposal& proposal, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = BareLayout::row(bar, 12);
    auto* another = new OutlineButton(toQString(Strings::Proposer::another()), false, bar);
    another->setEnabled(!m_state.cannotAsk());
    connect(another, &QAbstractButton::clicked, this, [this] {
        if (m_asks.propose) m_asks.propose(true);
    });
    m_another = another;
    row->addWidget(another, 0, Qt::AlignVCenter);
    if (m_state.phase.kind == ProposerModel::Phase::Kind::asking) {
        m_wait = waitingLine(
            11, 12, m_state.waitNote.value_or(std::string(Strings::Proposer::thinking())), bar);
        row->addWidget(m_wait, 0, Qt::AlignVCenter);
    }
    row->addSpacing(16);

    auto* right = new QWidget(bar);
    auto* lines = BareLayout::column(right, 2);
    // Three cases for the cost line: with a quota it tells what is left, whatever made the
    // proposal; without one it tells the proposal's own cost; and a proposal from the next steps
    // without a quota gets no line, so m_cost stays null. The tooltip gives the cost in both cases
    // that have a line.
    const bool fromSteps = proposal.model == Proposer::nextStepsSource;
    if (!(fromSteps && !m_state.quota)) {
        auto* cost =
            AppsViews::text(toQString(m_state.quota ? Strings::AIService::left(*m_state.quota)
                                                    : ProposalText::costLine(proposal)),
                            Palette::graphite, Typeface::system(12), right, true);
        cost->setAlignment(Qt::AlignRight);
        cost->setToolTip(plainToolTip(toQString(ProposalText::cost(proposal))));
        lines->addWidget(cost);
        m_cost = cost;
    }
    auto* note = AppsViews::text(toQString(PrepareControls::note(proposal, m_state.store())),
                                 Palette::graphite, Typeface::system(11.5), right, true);
    note->setAlignment(Qt::AlignRight);
    lines->addWidget(note);
    // The notes take the room left and wrap, so a narrow window keeps the button in view.
    row->addWidget(right, 1, Qt::AlignVCenter);

    // Asking is passed apart from the preparing state because the two are separate activities of
    // the model, and either one has to keep the button from starting a flow.
    m_prepare = PrepareControls::button(
        proposal, m_state.store(), m_state.preparing,
        m_state.phase.kind == ProposerModel::Phase::Kind::asking,
        [this] {
            if (m_asks.prepare) m_asks.prepare();
        },
        bar);
    row->addWidget(m_prepare, 0, Qt::AlignVCenter);
    return bar;
}

} // namespace tallisk
