/*
 * Draws the competitors page from a measured model it owns and a set of inputs: a header with
 * follow actions, the recent changes if there are any, and the ranked list. The constructor ranks
 * the competitors once and builds everything through page(). After that only parts are replaced:
 * setShowsAll() builds a new list body, while setFollow() swaps the action row and updates the row
 * buttons where they stand. Presses leave through the callbacks in the inputs; a follow shows up
 * as done only when its owner calls setFollow() with a new state.
 */
#include "CompetitorsScreen/CompetitorsScreen.h"

#include "PanelRows/EmptyNote.h"
#include "Theme/Hairline.h"
#include "PanelRows/PanelTitle.h"
#include "Layouts/BareLayout.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Instruments/Eyebrow.h"
#include "Motion/Reveal.h"
#include "RecentChangesPanel/ElidedLine.h"
#include "RecentChangesPanel/SettleIn.h"
#include "Controls/FollowButton.h"
#include "Strings/Competitors.h"
#include "Strings/Lists.h"
#include "Strings/Sidebar.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"
#include "Strings/Work.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "TheirKeywords/TheirKeywordsButton.h"
#include "Trends/CompetitorRating.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"
#include "Theme/PageScroll.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tallisk {

namespace {

constexpr int kCompetitorsMaxWidth = 1080;
constexpr int kCompetitorsLeadWidth = 720;
// Durations for settleIn(): the first for the action row when a run starts, moves on or ends, the
// second for the list after it is cut or opened.
constexpr int kActionsMilliseconds = 200;
constexpr int kShowAllMilliseconds = 250;

ToneLabel* competitorsText(const QString& text, Tone tone, double size, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(Typeface::system(size));
    label->setWordWrap(true);
    return label;
}

// What stands where a follow button stood once its work is done: a check and the text.
QWidget* followedMark(const QString& text, QWidget* parent)
{
    auto* mark = new QWidget(parent);
    auto* row = BareLayout::row(mark, 6);
    row->setContentsMargins(0, 7, 0, 7);
    auto* check = new PhIcon(Ph::check, 13, PhWeight::bold, mark);
    check->setTone(Palette::graphite);
    row->addWidget(check, 0, Qt::AlignVCenter);
    auto* label = new ToneLabel(text, Palette::graphite, mark);
    label->setFont(Typeface::system(13, QFont::Medium));
    row->addWidget(label, 0, Qt::AlignVCenter);
    return mark;
}

// Takes the list by value and thins out that copy; the order of those that remain is kept, so a
// ranking stays a ranking.
std::vector<FoundCompetitor> notFollowedYet(std::vector<FoundCompetitor> list,
                                            const CompetitorsScreen& screen)
{
    std::erase_if(list, [&](const FoundCompetitor& c) { return screen.following(c); });
    return list;
}

} // namespace

// The ranking is read from m_model and not from the `model` parameter, which has been moved from
// by then; m_model must therefore be initialised before m_ranked. The ranking is not computed
// again during the screen's life.
CompetitorsScreen::CompetitorsScreen(MeasuredCompetitors model, Day day, CompetitorsInputs inputs,
                                     Preferences* preferences, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_day(day), m_inputs(std::move(inputs)),
      m_showsAll(preferences, kShowsAllKey), m_preferences(preferences), m_ranked(m_model.found())
{
    auto* column = BareLayout::column(this, 0);
    // page() reads the inputs, the ranking and the remembered show-all choice, so all of them must
    // be set before this call.
    QWidget* content = page();
    m_scroll = placePage(*column, content, m_inputs.scrolls, Qt::ScrollBarAlwaysOn);
}

void CompetitorsScreen::paintEvent(QPaintEvent*)
{
    // The colour is resolved on each paint instead of being stored.
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

bool CompetitorsScreen::following(const FoundCompetitor& competitor) const
{
    // Two sources are joined. `followed` is a snapshot taken with the measurement and does not
    // know of later follows; `added` brings in those made since. An app in either one counts as
    // followed.
    const auto& id = competitor.app.storeID;
    return m_model.followed.contains(id) || m_inputs.followState.added.contains(id);
}

std::vector<FoundCompetitor> CompetitorsScreen::rows() const
{
    // Works on a copy, so cutting it leaves m_ranked whole for the counts and for opening the list
    // again. A list of exactly kShownRows is not cut.
    auto rows = m_ranked;
    if (!m_showsAll.on() && rows.size() > kShownRows) rows.resize(kShownRows);
    return rows;
}

std::vector<FoundCompetitor> CompetitorsScreen::topToFollow() const
{
    // These are the model's best picks less those already followed. The result is empty both when
    // there are no picks and when each pick is followed, which is why actions() also looks at the
    // picks themselves.
    return notFollowedYet(m_model.best(), *this);
}

std::vector<FoundCompetitor> CompetitorsScreen::allToFollow() const
{
    // Starts from close(), not from the ranked list on screen, so the number on the follow-all
    // button need not equal the number of rows without a follow.
    return notFollowedYet(m_model.close(), *this);
}

void CompetitorsScreen::setShowsAll(bool on)
{
    // The choice must be stored before buildList(), which reads it to cut the list and to word the
    // toggle. settleIn() comes last because buildList() puts a new widget in m_listBody.
    m_showsAll.set(on);
    buildList();
    settleIn(*m_listBody, kShowAllMilliseconds);
}

void CompetitorsScreen::setFollow(FollowState state, std::optional<FollowProgress> run)
{
    const bool runChanged = run != m_inputs.run;
    const bool stateChanged = state != m_inputs.followState;
    // An unchanged state leaves the widgets alone, so a repeated signal does not replace a button
    // under the pointer.
    if (!runChanged && !stateChanged) return;
    m_inputs.followState = std::move(state);
    m_inputs.run = run;
    // Done before the slot is checked, and it works on rows that already exist, so the list is not
    // rebuilt and the page keeps its scroll position.
    refreshFollowButtons();
    // header() makes the slot only when there are competitors; without any there is no action row
    // to replace.
    if (m_actionsSlot == nullptr) return;
    // The button that asked may be inside the row being replaced: it goes once its click is over.
    if (m_actions != nullptr) {
        // Hidden at once because deletion waits for the event loop: a hidden widget takes no room
        // in the layout, so the old and new rows never show one above the other.
        m_actions->hide();
        m_actions->deleteLater();
    }
    m_actions = actions(m_actionsSlot);
    m_actionsSlot->layout()->addWidget(m_actions);
    // Only a change in the run brings motion. Following a single app outside a run replaces the
    // row without it.
    if (runChanged) settleIn(*m_actions, kActionsMilliseconds);
}

QWidget* CompetitorsScreen::page()
{
    auto* page = new QWidget;
    auto* row = BareLayout::row(page, 0);
    row->setContentsMargins(32, 32, 32, 48);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kCompetitorsMaxWidth);
    auto* column = BareLayout::column(body, 24);
    column->addWidget(header(body));
    // Without changes the panel is left out altogether and m_changes is not set here.
    if (m_model.changes) {
        auto* panel = new Panel(20, body);
        m_changes = new RecentChangesPanel(*m_model.changes, m_preferences, m_inputs.readHistory,
                                           m_inputs.icons);
        panel->setContent(m_changes);
        Reveal::apply(*panel, 0.07);
        column->addWidget(panel);
    }
    m_list = new Panel(20, body);
    auto* holder = new QWidget;
    // The holder needs its layout before buildList() runs, since that adds the list body through
    // holder->layout(). The holder stays for the screen's life, while the bodies inside it come
    // and go.
    BareLayout::column(holder, 0);
    m_list->setContent(holder);
    Reveal::apply(*m_list, 0.08);
    buildList();
    column->addWidget(m_list);
    column->addStretch(1);
    row->addStretch(0);
    // The body takes all the width up to its maximum, and the two stretches share what is left. On
    // a page 1400 wide, 1336 remain within the margins; the body gets 1080 and each side 128.
    row->addWidget(body, 1);
    row->addStretch(0);
    return page;
}

QWidget* CompetitorsScreen::header(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* column = BareLayout::column(header, 12);
    const TrackedApp& app = m_model.app;
    // A day is named only when something was measured on it: an app never measured has none.
    std::string eyebrowText = std::string(displayName(app.store)) + " · " + app.displayName();
    if (!m_model.days.empty())
        eyebrowText +=
            " · " + Strings::Competitors::measuredOn(Strings::shortDay(*m_model.days.rbegin()));
    auto* eyebrow = makeEyebrow(eyebrowText, header);
    // The second argument to Reveal::apply() grows down the page, from 0 here to 0.08 for the
    // list, so the parts enter from top to bottom.
    Reveal::apply(*eyebrow, 0);
    column->addWidget(eyebrow);
    auto* title = new ToneLabel(toQString(Strings::Sidebar::competitors()), Palette::ink, header);
    title->setFont(pageTitleFont(30));
    Reveal::apply(*title, 0.03);
    column->addWidget(title);
    auto* lead =
        competitorsText(toQString(Strings::Competitors::pageLead()), Palette::graphite, 13, header);
    lead->setMaximumWidth(kCompetitorsLeadWidth);
    Reveal::apply(*lead, 0.05);
    column->addWidget(lead);
    if (!m_ranked.empty()) {
        // The slot is kept while the action row inside it is replaced. The entrance and the top
        // margin belong to the slot, so a follow neither repeats the entrance nor shifts the row.
        m_actionsSlot = new QWidget(header);
        auto* slot = BareLayout::column(m_actionsSlot, 0);
        slot->setContentsMargins(0, 8, 0, 0);
        m_actions = actions(m_actionsSlot);
        slot->addWidget(m_actions);
        Reveal::apply(*m_actionsSlot, 0.06);
        column->addWidget(m_actionsSlot);
    }
    return header;
}

// Builds a fresh row for the current state and leaves placing it to the caller. While a run is
// going the row holds only its progress and Stop. Otherwise it has a part for the top picks, then
// one for all close competitors, each a button while something is left to follow and a mark once
// nothing is.
QWidget* CompetitorsScreen::actions(QWidget* parent)
{
    namespace Texts = Strings::Competitors;
    auto* actions = new QWidget(parent);
    auto* row = BareLayout::row(actions, 12);
    if (const auto& run = m_inputs.run) {
        auto* progress = new InkButton(QString(), false, actions);
        // Shows the app being worked on, not the number finished: with 3 of 8 done it says 4 of 8.
        // The minimum holds the last step at 8 of 8 where the sum would give 9.
        progress->setLabel(new WorkLabel(
            QString(), std::nullopt, true,
            toQString(Strings::Work::adding(std::min(run->done + 1, run->total), run->total))));
        setWorking(*progress, true);
        progress->setEnabled(false);
        row->addWidget(progress, 0, Qt::AlignVCenter);
        auto* stop = new OutlineButton(toQString(Strings::Work::stop()), false, actions);
        connect(stop, &QAbstractButton::clicked, this, [this] {
            if (m_inputs.stop) m_inputs.stop();
        });
        row->addWidget(stop, 0, Qt::AlignVCenter);
        row->addStretch(1);
        return actions;
    }

    // `picks` is the whole top group and gives the title and the tooltip names; `top` is the part
    // not yet followed and is what a click hands over. With three picks of which one is followed,
    // the title counts three and the click passes two.
    const auto picks = m_model.best();
    const auto top = topToFollow();
    if (!top.empty()) {
        auto* button = new InkButton(
            toQString(Texts::followTop(static_cast<std::int64_t>(picks.size()))), false, actions);
        std::vector<std::string> names;
        for (const auto& pick : picks)
            names.push_back(pick.app.name);
        button->setToolTip(plainToolTip(toQString(Texts::followTopHelp(names))));
        // The list is captured by value as it stood when the button was built. It stays current
        // because setFollow() builds a new row whenever the follow state changes. The flag `true`
        // tells the owner that this is the top group; the other button passes `false`.
        connect(button, &QAbstractButton::clicked, this, [this, top] {
            if (m_inputs.followAll) m_inputs.followAll(top, true);
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
    } else if (!picks.empty()) {
        row->addWidget(
            followedMark(toQString(Texts::topFollowed(static_cast<std::int64_t>(picks.size()))),
                         actions),
            0, Qt::AlignVCenter);
    }
    const auto all = allToFollow();
    if (!all.empty()) {
        // Unlike the top button, this one counts only the apps still to be followed, the same ones
        // the click hands over.
        const auto count = static_cast<std::int64_t>(all.size());
        auto* button = new OutlineButton(toQString(Texts::followAll(count)), false, actions);
        button->setToolTip(plainToolTip(toQString(Texts::followAllHelp(count))));
        connect(button, &QAbstractButton::clicked, this, [this, all] {
            if (m_inputs.followAll) m_inputs.followAll(all, false);
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
    } else {
        row->addWidget(followedMark(toQString(Texts::allFollowed()), actions), 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    return actions;
}

// Replaces the list body with one for the current show-all choice, or with a note if there is
// nothing to list. It is used both for the first build and for each toggle, so it has to cope with
// m_listBody being null. The footer for adding by link follows in every case.
void CompetitorsScreen::buildList()
{
    namespace Texts = Strings::Competitors;
    // These pointers lead into the body about to be deleted, so they are cleared first; row()
    // enters the new ones. A pointer left behind would let refreshFollowButtons() reach a deleted
    // button.
    m_followButtons.clear();
    QWidget* holder = m_list->content();
    if (m_listBody != nullptr) {
        // The toggle that asked is inside: it goes once its click is over.
        m_listBody->hide();
        m_listBody->deleteLater();
    }
    auto* body = new QWidget(holder);
    m_listBody = body;
    auto* column = BareLayout::column(body, 0);
    // The tests go from the earliest cause to the latest: no keywords to search, then nothing
    // measured yet, then measured with no competitor found. In another order, a missing keyword
    // would be reported as a missing measurement or an empty result.
    if (m_model.keywords() == 0) {
        column->addWidget(
            new EmptyNote(Ph::listMagnifyingGlass, toQString(Texts::noKeyword()), body));
    } else if (m_model.days.empty()) {
        column->addWidget(
            new EmptyNote(Ph::hourglassMedium, toQString(Texts::nothingMeasured()), body));
    } else if (m_ranked.empty()) {
        column->addWidget(new EmptyNote(Ph::trophy, toQString(Texts::alone()), body));
    } else {
        const auto ranked = static_cast<std::int64_t>(m_ranked.size());
        // Tells whether the list is long enough to be cut, not whether it is cut now. The toggle
        // thus stays while the list is open, to close it again, whereas the link below needs the
        // closed state as well.
        const bool cut = m_ranked.size() > kShownRows;
        std::optional<PanelToggle> toggle;
        if (cut) {
            const bool on = m_showsAll.on();
            // The title gives the full number found, while the link under the list gives only the
            // hidden rest: with kShownRows rows showing, it is `ranked` less that many. The lambda
            // captures `on` as drawn, so a click asks for the opposite of what the toggle said.
            toggle = PanelToggle{toQString(on ? std::string(Strings::Lists::showLess())
                                              : Strings::Lists::showAll(ranked)),
                                 std::nullopt, [this, on] { setShowsAll(!on); }};
        }
        column->addWidget(new PanelTitle(toQString(Texts::appsFound(ranked)), std::nullopt, false,
                                         toggle, std::nullopt, body));
        bool first = true;
        for (const auto& competitor : rows()) {
            if (!first) column->addWidget(new Hairline(body));
            first = false;
            column->addWidget(row(competitor, body));
        }
        if (cut && !m_showsAll.on()) {
            column->addSpacing(8);
            // The low-key link under a cut list.
            auto* more = new TextLinkButton(
                toQString(Strings::Steps::showMore(ranked - static_cast<std::int64_t>(kShownRows))),
                body);
            more->setFont(Typeface::system(13));
            connect(more, &QAbstractButton::clicked, this, [this] { setShowsAll(true); });
            column->addWidget(more, 0, Qt::AlignLeft);
        }
    }

    column->addSpacing(16);
    auto* footer = new QHBoxLayout;
    footer->setSpacing(12);
    footer->addWidget(
        competitorsText(toQString(Texts::notInTheList()), Palette::graphite, 12, body), 1,
        Qt::AlignVCenter);
    auto* add = new OutlineButton(toQString(Texts::addByLink()), false, body);
    connect(add, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.addByLink) m_inputs.addByLink();
    });
    footer->addWidget(add, 0, Qt::AlignVCenter);
    column->addLayout(footer);
    holder->layout()->addWidget(body);
}

// Builds one competitor's row: icon, name, rating and buttons on the first line, the reasons and
// best position below. The reference is good only during the call, because buildList() walks a
// temporary list; the click handlers therefore capture a copy of the competitor.
QWidget* CompetitorsScreen::row(const FoundCompetitor& competitor, QWidget* parent)
{
    const FoundApp& app = competitor.app;
    const QString name = toQString(app.name);
    auto* row = new QWidget(parent);
    auto* items = BareLayout::row(row, 12);
    items->setContentsMargins(0, 8, 0, 8);
    items->addWidget(
        new AppIconView(m_inputs.icons, app.store, app.storeID, name, 36, std::nullopt, row), 0,
        Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    items->addLayout(column, 1);

    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(
        new ElidedLine(name, Palette::ink, Typeface::system(13.5, QFont::DemiBold), row), 0,
        Qt::AlignVCenter);
    line->addStretch(1);
    line->addSpacing(8);
    // Trends are keyed by store id and may lack an app; then the rating is drawn without one.
    const auto trend = m_inputs.ratings.find(app.storeID);
    line->addWidget(new CompetitorRating(app.face,
                                         trend == m_inputs.ratings.end()
                                             ? std::nullopt
                                             : std::optional<RatingTrend>(trend->second),
                                         row),
                    0, Qt::AlignVCenter);
    line->addSpacing(8);
    // The button exists only if the callback is set, so its handler can call it without a test.
    // The follow button is drawn either way and tests its callback on the click.
    if (m_inputs.theirKeywords) {
        line->addWidget(new TheirKeywordsButton(
                            name, [this, competitor] { m_inputs.theirKeywords(competitor); }, row),
                        0, Qt::AlignVCenter);
    }
    auto* follow = new FollowButton(
        following(competitor), m_inputs.followState.adding.contains(app.storeID),
        m_inputs.followState.running, name,
        [this, competitor] {
            if (m_inputs.follow) m_inputs.follow(competitor);
        },
        row);
    // Kept by store id so that refreshFollowButtons() can update this button without building the
    // row again.
    m_followButtons[app.storeID] = follow;
    line->addWidget(follow, 0, Qt::AlignVCenter);
    column->addLayout(line);

    auto* why = competitorsText(toQString(Strings::Competitors::why(
                                    competitor, m_model.searchedKeywords(), m_model.keywords())),
                                Palette::ink, 12, row);
    // Takes the ink text down to 80 percent, between the name above and the graphite line below.
    // The label takes ownership of the effect.
    auto* softer = new QGraphicsOpacityEffect(why);
    softer->setOpacity(0.8);
    why->setGraphicsEffect(softer);
    column->addWidget(why);
    column->addWidget(competitorsText(toQString(Strings::Competitors::best(competitor.best)),
                                      Palette::graphite, 11.5, row));
    return row;
}

// Brings the visible follow buttons up to the state in m_inputs, so setFollow() must store the new
// state before calling this.
void CompetitorsScreen::refreshFollowButtons()
{
    for (const auto& competitor : m_ranked) {
        const auto button = m_followButtons.find(competitor.app.storeID);
        // The loop covers the whole ranking, but rows hidden by the cut have no button. They need
        // no update: when the list is opened, row() gives them the state of that moment.
        if (button == m_followButtons.end()) continue;
        button->second->setState(following(competitor),
                                 m_inputs.followState.adding.contains(competitor.app.storeID),
                                 m_inputs.followState.running);
    }
}

} // namespace tallisk
