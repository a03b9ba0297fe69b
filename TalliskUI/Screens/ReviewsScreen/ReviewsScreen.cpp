/*
 * Draws the reviews page of one app as two halves, a header and a content, each built from the
 * model's present state and thrown away whole when a field it depends on changes. Controls write
 * to the model, and its changed signal then brings the rebuild, so no widget is updated in place
 * by its own click. The exception is the list widget with its row model: both are made once and
 * moved from one content to the next. Because of that, a content rebuild must take the list out of
 * the old half before that half is deleted.
 */
#include "ReviewsScreen/ReviewsScreen.h"

#include "Controls/FocusMark.h"
#include "Controls/OutlineButton.h"
#include "Controls/QuietButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Motion/Reveal.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "Records/Day.h"
#include "ReviewsScreen/ReviewControls.h"
#include "ReviewsScreen/ReviewListModel.h"
#include "ReviewsScreen/ReviewListView.h"
#include "ReviewsScreen/ReviewsLayout.h"
#include "Strings/ClockTime.h"
#include "Strings/Lists.h"
#include "Strings/Reviews.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/FocusInView.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

namespace tallisk {

namespace {

constexpr int kReviewsMaxWidth = 1080;
constexpr int kReviewsLeadWidth = 720;

} // namespace

ReviewsScreen::ReviewsScreen(ReviewsModel& model, TrackedApp app,
                             std::function<void()> openSettings, bool scrolls, ReviewsClock clock,
                             QWidget* parent)
    : QWidget(parent), m_model(model), m_app(std::move(app)), m_connect(std::move(openSettings)),
      m_clock(clock)
{
    auto* outer = ReviewsLayout::column(this, 0);
    // The column of the page, at most 1080 points wide and centred in a wider window.
    auto* page = new QWidget;
    auto* centre = ReviewsLayout::row(page, 0);
    centre->setContentsMargins(32, 32, 32, 48);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kReviewsMaxWidth);
    m_column = ReviewsLayout::column(body, 0);
    // The body alone has a stretch factor, so it takes the width first, and the two spacers share
    // only what is left past its maximum. In a page 1400 wide the margins leave 1336, the body
    // takes 1080, and 128 goes to either side.
    centre->addStretch(0);
    centre->addWidget(body, 1);
    centre->addStretch(0);
    if (scrolls) {
        auto* scroll = new QScrollArea(this);
        FocusInView::follow(*scroll);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // The bar is always there, so the width that the texts wrap at does not jump when the
        // content grows past the window.
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(page);
        outer->addWidget(scroll);
    } else {
        outer->addWidget(page, 0, Qt::AlignTop);
        outer->addStretch(1);
    }
    // Made before the first rebuild, since list() fills the rows and moves the list into its
    // panel. Until then the list waits, hidden, as a child of the screen.
    m_rows = new ReviewListModel(this);
    m_list = new ReviewListView(m_model, *m_rows, m_app.store, m_clock, this);
    m_list->hide();
    // The reveal belongs to this first build; the later rebuilds of either half come in without
    // one.
    rebuild(true);
    // The page's controls, the composer's among them, draw themselves: the focus is drawn for them.
    FocusMark::follow(*this);

    connect(&m_model, &ReviewsModel::changed, this, [this](ReviewsModel::Field field) {
        using Field = ReviewsModel::Field;
        // Each field rebuilds no more than what reads it. A check shows in the header's reading
        // line and in the notes, an account decides both the refresh button and the notes, and the
        // refreshing state touches the button alone, so the list stays undisturbed when a reading
        // starts. Other fields change nothing that is built here.
        switch (field) {
        case Field::check:
        case Field::accounts:
            rebuildHeader();
            rebuildContent();
            break;
        case Field::refreshingApps:
            rebuildHeader();
            break;
        case Field::reviews:
        case Field::filter:
        case Field::problem:
            rebuildContent();
            break;
        default:
            break;
        }
    });
}

bool ReviewsScreen::connected() const
{
    // The Apple stores share one account, kept under appStore, so an app of any of them is looked
    // up there.
    return m_model.accounts().contains(isApple(m_app.store) ? Store::appStore : Store::googlePlay);
}

// Gives nothing without a check, and nothing when the last check was not a successful reading, so
// a failure never shows as a time.
std::optional<std::string> ReviewsScreen::readWhen(const std::optional<ReviewsCheck>& check,
                                                   const ReviewsClock& clock)
{
    if (!check) return std::nullopt;
    const auto* read = check->status.as<ReviewsStatus::Read>();
    if (!read) return std::nullopt;
    const Day day = Day::of(read->at, clock.calendar);
    // Calendar days are compared, not hours passed: a reading at 23:50 looked at twenty minutes
    // later, at 00:10, is already given by its date instead of its time.
    if (day == Day::of(clock.now, clock.calendar))
        return Strings::Reviews::readToday(Strings::clockTime(read->at, clock.calendar));
    return Strings::Reviews::readOn(Strings::shortDay(day));
}

void ReviewsScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

void ReviewsScreen::forgetHeader()
{
    // Cleared before the header is built again, because header() sets them only when it has
    // something to show. Without a connected store they stay null instead of pointing into the
    // header being deleted.
    m_refresh = nullptr;
    m_readLine = nullptr;
}

void ReviewsScreen::forgetContent()
{
    // addNotes appends to these and then puts every one into the new column, so notes left from
    // the old content would be laid out again just before they are deleted.
    m_notes.clear();
    m_info = nullptr;
    m_empty = nullptr;
    m_tabs = nullptr;
    m_placeMenu = m_starsMenu = nullptr;
    m_listTitle = nullptr;
    m_toggle = nullptr;
    m_noneInFilter = nullptr;
    m_showMore = nullptr;
}

bool ReviewsScreen::showsList() const
{
    // The parent is the only record of where the list stands: under the screen itself it is
    // parked, and under anything else list() has put it into a panel.
    return m_list->parentWidget() != this;
}

void ReviewsScreen::rebuild(bool reveal)
{
    auto* shown = new QWidget(m_column->parentWidget());
    m_shownColumn = ReviewsLayout::column(shown, 20);
    m_shown = shown;
    m_header = header(shown);
    m_content = content(shown);
    m_shownColumn->addWidget(m_header);
    m_shownColumn->addWidget(m_content);
    // Spare height gathers below the content, so a short page keeps its halves together at the
    // top.
    m_shownColumn->addStretch(1);
    if (reveal) {
        Reveal::apply(*m_header, 0);
        Reveal::apply(*m_content, 0.06);
    }
    m_column->addWidget(shown);
}

namespace {

// Later: a button of the old part may be the sender of the change.
void replaced(QVBoxLayout& column, QWidget* old, QWidget* now)
{
    // replaceWidget puts the new part into the old one's place, keeping the header above the
    // content, and hands back the old layout item, which is the caller's to delete. The widget
    // itself is not deleted with the item.
    delete column.replaceWidget(old, now);
    old->hide();
    old->deleteLater();
}

} // namespace

void ReviewsScreen::rebuildHeader()
{
    // Kept aside, as m_header is overwritten by the new header before the two are exchanged in the
    // layout.
    QWidget* old = m_header;
    forgetHeader();
    m_header = header(m_shown);
    replaced(*m_shownColumn, old, m_header);
}

void ReviewsScreen::rebuildContent()
{
    QWidget* old = m_content;
    forgetContent();
    // The list outlives the content around it: its rows change one by one.
    m_list->hide();
    // A widget deletes its children, so a list left inside the old content would be destroyed with
    // it. It has to move before content() runs, both for list() to take it up again and for
    // showsList() to tell the truth afterwards.
    m_list->setParent(this);
    m_content = content(m_shown);
    replaced(*m_shownColumn, old, m_content);
    // The new content may be an empty state without a list; the parked list then gives up its rows
    // instead of holding reviews that are no longer on show.
    if (!showsList()) m_rows->setReviews({});
}

void ReviewsScreen::showAll(bool all)
{
    // Held by the screen and not by the panel, so the list stays open or cut short through later
    // changes of filter or reviews.
    m_showsAll = all;
    rebuildContent();
}

QWidget* ReviewsScreen::header(QWidget* parent)
{
    namespace Texts = Strings::Reviews;
    auto* header = new QWidget(parent);
    auto* row = ReviewsLayout::row(header, 16);

    auto* words = new QWidget(header);
    auto* column = ReviewsLayout::column(words, 8);
    const std::string store = isApple(m_app.store) ? "App Store" : "Google Play";
    column->addWidget(makeEyebrow(store + " · " + m_app.displayName(), words));
    auto* title = new ToneLabel(toQString(Texts::title()), Palette::ink, words);
    title->setFont(pageTitleFont(30));
    column->addWidget(title);
    auto* lead = ReviewsLayout::text(std::string(Texts::lead()), Palette::graphite, 13, words);
    lead->setMaximumWidth(kReviewsLeadWidth);
    column->addWidget(lead);
    row->addWidget(words, 1, Qt::AlignTop);
    row->addSpacing(16);

    // Only one's own app with a connected store can be read, so other headers have no refresh
    // button and no reading line.
    if (m_app.isMine && connected()) {
        auto* side = new QWidget(header);
        auto* sideColumn = ReviewsLayout::column(side, 6);
        // Read once, while building; the button follows a reading's start and end because the
        // refreshingApps change builds the header anew.
        const bool refreshing = m_model.refreshing();
        auto* button = new OutlineButton(toQString(Texts::refresh()), false, side);
        button->setLabel(new WorkLabel(toQString(Texts::refresh()), Ph::arrowsClockwise, refreshing,
                                       toQString(Texts::reading())));
        button->setToolTip(plainToolTip(toQString(Texts::refreshHelp())));
        button->setEnabled(!refreshing);
        setWorking(*button, refreshing);
        // The result is dropped, as whatever the page shows of a reading reaches it through the
        // model's changed signal.
        connect(button, &QAbstractButton::clicked, this,
                [this] { static_cast<void>(m_model.refresh()); });
        sideColumn->addWidget(button, 0, Qt::AlignRight);
        m_refresh = button;
        if (const auto when = readWhen(m_model.check(), m_clock)) {
            m_readLine = ReviewsLayout::text(*when, Palette::graphite, 11.5, side);
            m_readLine->setWordWrap(false);
            sideColumn->addWidget(m_readLine, 0, Qt::AlignRight);
        }
        row->addWidget(side, 0, Qt::AlignTop);
    }
    return header;
}

// The cases go from the strictest down. An app that is not one's own gets a single empty state,
// and so does an unconnected store with no reviews held. Otherwise the notes come first, and under
// them the controls with the list, or an empty state that says why there is none. Reviews already
// held therefore stay readable after the account is gone, with a note above them.
QWidget* ReviewsScreen::content(QWidget* parent)
{
    namespace Texts = Strings::Reviews;
    if (!m_app.isMine) {
        m_empty = new EmptyState(Ph::chatCircleText, toQString(Texts::yourAppsOnly()), std::nullopt,
                                 parent);
        return m_empty;
    }
    const auto& reviews = m_model.reviews();
    // Both conditions count: with reviews in hand, a missing account is told by a note in addNotes
    // instead of taking the whole page.
    if (!connected() && reviews.empty()) {
        m_empty = new EmptyState(Ph::plugsConnected, toQString(Texts::notConnected(m_app.store)),
                                 ReviewAction{toQString(Texts::openSettings()), m_connect}, parent);
        return m_empty;
    }
    auto* content = new QWidget(parent);
    auto* column = ReviewsLayout::column(content, 16);
    addNotes(column, content);
    if (!reviews.empty()) {
        column->addWidget(controls(content));
        column->addWidget(list(content));
    } else if (!m_model.check()) {
        m_empty = new EmptyState(Ph::hourglassMedium, toQString(Texts::notReadYet()), std::nullopt,
                                 content);
        column->addWidget(m_empty);
    } else if (m_model.check()->status.statusCase() == ReviewsStatus::Case::read) {
        // Only a successful reading may claim that there are no reviews. After any other outcome
        // with nothing to list, no empty state is added and the notes have to explain it.
        m_empty = new EmptyState(Ph::chatCircle, toQString(Texts::noReviews(m_app.store)),
                                 std::nullopt, content);
        column->addWidget(m_empty);
    }
    return content;
}

void ReviewsScreen::addNotes(QVBoxLayout* column, QWidget* parent)
{
    namespace Texts = Strings::Reviews;
    const ReviewAction openSettings{toQString(Texts::openSettings()), m_connect};
    // The model's problem goes first and stands beside the note on the store. Of the store's own
    // notes at most one appears: a missing account is told before the last check is looked at.
    if (const auto& problem = m_model.problem())
        m_notes.push_back(new ReviewsNote(toQString(*problem), std::nullopt, parent));
    if (!connected()) {
        m_notes.push_back(
            new ReviewsNote(toQString(Texts::notConnected(m_app.store)), openSettings, parent));
    } else if (const auto& check = m_model.check()) {
        if (const auto text = Texts::state(check->status, m_app.store)) {
            const bool failed = check->status.statusCase() == ReviewsStatus::Case::failed;
            // A failed reading gets no link, while the other states that have a text lead to the
            // settings.
            m_notes.push_back(new ReviewsNote(
                toQString(*text), failed ? std::nullopt : std::optional(openSettings), parent));
        }
    }
    for (ReviewsNote* note : m_notes)
        column->addWidget(note);
    // Shown for each own Google Play app that gets this far, whatever the outcome of its last
    // check.
    if (m_app.store == Store::googlePlay) {
        auto* line = new QWidget(parent);
        auto* row = ReviewsLayout::row(line, 6);
        auto* icon = new PhIcon(Ph::info, 14, PhWeight::regular, line);
        icon->setTone(Palette::graphite);
        row->addWidget(icon, 0, Qt::AlignTop);
        m_info = ReviewsLayout::text(std::string(Texts::playWeek()), Palette::graphite, 12, line);
        row->addWidget(m_info, 1);
        column->addWidget(line);
    }
}

std::string ReviewsScreen::placeLabel(const std::string& place) const
{
    // A place is a language on Google Play and a country on the Apple stores, as in the model's
    // filter, so the same string has to be worded by store.
    if (!isApple(m_app.store)) return Strings::Reviews::language(place);
    return Strings::flag(place) + " " + Strings::countryName(place);
}

QWidget* ReviewsScreen::controls(QWidget* parent)
{
    namespace Texts = Strings::Reviews;
    auto* controls = new QWidget(parent);
    auto* row = ReviewsLayout::row(controls, 12);
    // The tabs count over counted(), while the list is drawn from shown(). A reply still pending
    // counts as an answer: if counted() holds the four App Store samples of the gallery, the tabs
    // get 4 in all and 2 unanswered, as two of them carry a reply.
    const auto counted = m_model.counted();
    const auto unanswered = std::count_if(counted.begin(), counted.end(),
                                          [](const StoreReview& each) { return !each.reply; });
    m_tabs = new ReviewTabs(
        m_model.filter().unansweredOnly, static_cast<std::int64_t>(counted.size()), unanswered,
        [this](bool unansweredOnly) {
            // The filter is read afresh at the click, one field is changed and the whole is set
            // again, so the choices of place and stars survive. Both menus below work the same
            // way.
            auto filter = m_model.filter();
            filter.unansweredOnly = unansweredOnly;
            m_model.setFilter(filter);
        },
        controls);
    row->addWidget(m_tabs, 0, Qt::AlignVCenter);

    const bool apple = isApple(m_app.store);
    const auto places = m_model.places();
    // With a single place, or none, there is nothing to choose between, and m_placeMenu stays
    // null.
    if (places.size() >= 2) {
        const std::string everywhere(apple ? Texts::allCountries() : Texts::allLanguages());
        const auto& place = m_model.filter().place;
        // Makes one handler for each entry. The inner lambda holds its own copy of the choice,
        // because it runs long after this call and the loop over the places have ended; nullopt
        // takes the limit off.
        const auto choosePlace = [this](std::optional<std::string> chosen) {
            return [this, chosen] {
                auto filter = m_model.filter();
                filter.place = chosen;
                m_model.setFilter(filter);
            };
        };
        std::vector<std::optional<ReviewAction>> items{
            ReviewAction{toQString(everywhere), choosePlace(std::nullopt)}, std::nullopt};
        for (const auto& each : places)
            items.push_back(ReviewAction{toQString(placeLabel(each)), choosePlace(each)});
        m_placeMenu = new FilterMenu(apple ? Ph::globeHemisphereWest : Ph::translate,
                                     toQString(place ? placeLabel(*place) : everywhere),
                                     std::move(items), controls);
        row->addWidget(m_placeMenu, 0, Qt::AlignVCenter);
    }

    const auto chooseStars = [this](std::optional<int> stars) {
        // Copied for the same reason: the loop's number is gone by the time an entry is picked.
        return [this, stars] {
            auto filter = m_model.filter();
            filter.stars = stars;
            m_model.setFilter(filter);
        };
    };
    std::vector<std::optional<ReviewAction>> stars{
        ReviewAction{toQString(Texts::allStars()), chooseStars(std::nullopt)}, std::nullopt};
    for (int n = 5; n >= 1; --n)
        stars.push_back(ReviewAction{toQString(Texts::stars(n)), chooseStars(n)});
    const auto& chosen = m_model.filter().stars;
    m_starsMenu = new FilterMenu(
        Ph::star, toQString(chosen ? Texts::stars(*chosen) : std::string(Texts::allStars())),
        std::move(stars), controls);
    row->addWidget(m_starsMenu, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return controls;
}

// Builds the panel around the lasting list: a title with the count, a note when the filter leaves
// nothing, the rows, and the ways to open a long list. Called only when the model holds reviews,
// so an empty result here comes from the filter.
QWidget* ReviewsScreen::list(QWidget* parent)
{
    auto filtered = m_model.shown();
    // Taken before the list is cut, since the title, the toggle and the button at the foot all
    // speak of the full number.
    const auto count = static_cast<std::int64_t>(filtered.size());
    // A count equal to kShownAtFirst is not cut, as there would be nothing more to show.
    const bool windowed = count > kShownAtFirst;

    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* column = ReviewsLayout::column(body, 0);

    std::optional<PanelToggle> toggle;
    if (windowed) {
        // The toggle works both ways, while the button at the foot only opens the list and goes
        // away once it is open.
        toggle = PanelToggle{toQString(m_showsAll ? std::string(Strings::Lists::showLess())
                                                  : Strings::Lists::showAll(count)),
                             std::nullopt, [this] { showAll(!m_showsAll); }};
    }
    auto* title = new PanelTitle(toQString(Strings::Count::reviews(count)), std::nullopt, false,
                                 std::move(toggle), std::nullopt, body);
    m_listTitle = &title->legend();
    m_toggle = title->toggleButton();
    column->addWidget(title);

    if (filtered.empty()) {
        m_noneInFilter =
            new EmptyNote(Ph::funnel, toQString(Strings::Reviews::noneInFilter()), body);
        column->addWidget(m_noneInFilter);
        column->addSpacing(8);
    }

    // Cuts the local vector, not what the model holds, so opening the list just asks shown()
    // again.
    if (windowed && !m_showsAll) filtered.resize(static_cast<std::size_t>(kShownAtFirst));
    m_rows->setReviews(std::move(filtered));
    m_list->setParent(body);
    column->addWidget(m_list);
    // Changing the parent leaves a widget hidden, so the list has to be shown again each time it
    // is moved.
    m_list->show();

    if (windowed && !m_showsAll) {
        // The button names the remainder, the full count less the rows already drawn; it is above
        // zero, as only a longer list is cut.
        auto* more = new QuietButton(toQString(Strings::Steps::showMore(count - kShownAtFirst)), 13,
                                     true, body);
        connect(more, &QAbstractButton::clicked, this, [this] { showAll(true); });
        column->addSpacing(8);
        column->addWidget(more, 0, Qt::AlignLeft);
        m_showMore = more;
    }
    panel->setContent(body);
    return panel;
}

} // namespace tallisk
