/*
 * Tests the reviews page from its filters and notes down to the pixels of a focus ring. Most cases
 * build a preview ReviewsModel and a ReviewsScreen over it. Cases that need clicks, focus or real
 * layout put the screen in an active window, and two run the whole AppModel on a data folder to
 * follow a reply that cannot be sent. The model holds the filter and the drafts, and the screen
 * and its list show them, so a composer outlives the screen that drew it. A screen must always go
 * before its model and before the window that is its parent.
 */
#include "ReviewsScreen/ReviewsScreen.h"

#include "Theme/WrappedText.h"
#include "AppModel/AppModel.h"
#include "Consoles/ReviewsJob.h"
#include "Controls/FocusMark.h"
#include "Controls/InkButton.h"
#include "Pages/PageSwitch.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "ReviewsScreen/ReviewComposer.h"
#include "ReviewsScreen/ReviewControls.h"
#include "ReviewsScreen/ReviewListModel.h"
#include "ReviewsScreen/ReviewListView.h"
#include "ReviewsScreen/ReviewsPage.h"
#include "PanelRows/EmptyNote.h"
#include "UI/Support/Render.h"
#include "UI/Support/TypedChildren.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/Language.h"
#include "Strings/Reviews.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Controls/QuietButton.h"
#include "Working/OutcomeLine.h"

#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/FakeSleeper.h"
#include "Support/TestKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// 2 March 2026, 15:00 UTC.
constexpr std::chrono::system_clock::time_point kNow{std::chrono::seconds(1772463600)};
// The calendar is UTC, so the hours and days shown do not depend on the machine's time zone.
const ReviewsClock kClock{kNow, Calendar::utc()};

// Google Play gets its own id and a package name; the other stores share id 1 and a numeric ID.
TrackedApp reviewsApp(Store store, bool isMine = true)
{
    TrackedApp app;
    app.id = store == Store::googlePlay ? 2 : 1;
    app.store = store;
    app.storeID = store == Store::googlePlay ? "com.habits" : "100";
    app.name = "Habits: Daily Tracker";
    app.isMine = isMine;
    return app;
}

// The index sets both id and age: review n is "rn", written n hours before kNow, so a higher index
// is an older review. Defaults make it a five-star review from France with no answer.
StoreReview shownReview(int index, int stars = 5, std::optional<std::string> country = "fr",
                        bool answered = false)
{
    StoreReview review;
    review.id = "r" + std::to_string(index);
    review.rating = stars;
    review.title = "Title " + std::to_string(index);
    review.body = "Body";
    review.author = "ana";
    review.date = kNow - std::chrono::hours(index);
    review.country = std::move(country);
    if (answered) review.reply = ReviewReply{"resp", "Thanks", std::nullopt, false};
    return review;
}

// Counts from 1 while rows count from 0, so row 9 shows "r10".
std::vector<StoreReview> manyReviews(int count)
{
    std::vector<StoreReview> reviews;
    for (int i = 1; i <= count; ++i)
        reviews.push_back(shownReview(i));
    return reviews;
}

// Read two hours before kNow, which makes 13:00 in the line that tells when the reviews were read.
const ReviewsCheck kRead{ReviewsStatus::read(kNow - 2h), kNow - 2h};

// The screen refers to the model, and members are destroyed in reverse order, so the model must
// stay declared first.
struct Shown {
    std::unique_ptr<ReviewsModel> model;
    std::unique_ptr<ReviewsScreen> screen;
};

// An empty check stands for reviews that were not read yet, and the set of accounts says which
// consoles are connected. The screen gets no parent and is not shown, which is enough for reading
// its state.
Shown showReviews(TrackedApp app, std::vector<StoreReview> reviews,
                  std::optional<ReviewsCheck> check = kRead,
                  std::set<Store> accounts = {Store::appStore, Store::googlePlay})
{
    Shown shown;
    shown.model = ReviewsModel::preview(app, std::move(reviews), check, std::move(accounts));
    shown.screen = std::make_unique<ReviewsScreen>(
        *shown.model, app, [] {}, false, kClock, nullptr);
    return shown;
}

// Carries out deleteLater() calls now, so replaced widgets are gone before the objects they refer
// to.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<std::string> noteTexts(const ReviewsScreen& screen)
{
    std::vector<std::string> texts;
    for (const ReviewsNote* note : screen.notes())
        texts.push_back(note->text().toStdString());
    return texts;
}

// Reads the ids in row order, so a comparison checks the order as well as the choice of reviews.
std::vector<std::string> rowIDs(const ReviewsScreen& screen)
{
    std::vector<std::string> ids;
    for (const StoreReview& review : screen.list().list().reviews())
        ids.push_back(review.id);
    return ids;
}

int rowCount(const ReviewsScreen& screen)
{
    return screen.list().list().rowCount();
}

// Clicks a drawn part of a row as the pointer does: pressed and released over it.
void click(ReviewListView& view, int row, ReviewPart part)
{
    // A part's rectangle is relative to its row and empty when the row does not draw that part.
    // The row's top-left corner is added to reach the view's coordinates.
    const QRect rect = view.drawing(row)->partRect(part);
    // A fatal assertion in a helper only leaves the helper: the test itself goes on after it.
    ASSERT_FALSE(rect.isEmpty());
    const QPointF at = rect.center() + view.rowRect(row).topLeft();
    const QPointF global = view.viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &press);
    // On release, the button that changed is the left one and none remains held, hence NoButton as
    // the state.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(view.viewport(), &release);
}

// The page in a window of its own, on screen and active, as a person sees it.
struct OnScreen {
    Shown shown;
    QWidget window;

    OnScreen(TrackedApp app, std::vector<StoreReview> reviews, QSize size = {1200, 800})
        : shown{ReviewsModel::preview(app, std::move(reviews), kRead,
                                      {Store::appStore, Store::googlePlay}),
                nullptr}
    {
        // The screen needs the window as its parent, and the window is constructed after the Shown
        // member, so the initialiser makes only the model and the screen follows here.
        shown.screen = std::make_unique<ReviewsScreen>(
            *shown.model, app, [] {}, true, kClock, &window);
        // A fixed light palette keeps pixel comparisons independent of the desktop's theme.
        window.setPalette(qtPalette(Appearance::light));
        window.resize(size);
        shown.screen->setGeometry(QRect(QPoint(0, 0), size));
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        // Lets the pending show, layout and activation events run, so rows have their places and
        // focus can be given.
        QApplication::processEvents();
    }
    ~OnScreen()
    {
        // The window is destroyed before the Shown member and deletes its children. The screen has
        // to be released first, or its unique_ptr would delete it a second time.
        shown.screen.reset();
        flushDeletes();
    }
    ReviewsScreen& screen() const { return *shown.screen; }
};

// A transport that fails each request the way a machine without a connection does.
class OfflineConsoles final : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        throw URLError(URLError::Case::notConnectedToInternet);
    }
};

// The reviews page on a data folder, through the page area: it shows once the reviews model holds
// the page's app, and a reply sent without a connection says so under the composer and keeps it.
TEST(ReviewsPage, anOfflineSendSaysNothingWasSentUnderTheComposer)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto data = std::make_shared<testing::ModelDataFolder>();
    const TrackedApp habits = data->app(Store::appStore, "100", "Habits", true);
    StoreReview review = shownReview(1);
    // The review and a successful reading are stored beforehand, so the page has a row to answer
    // without asking a store.
    data->db().saveReviews({review}, *habits.id, kNow);
    data->db().setReviewsStatus(ReviewsStatus::read(kNow), *habits.id, kNow);
    data->keychain->items["appstoreconnect"] = "key";
    OfflineConsoles offline;
    testing::FakeSleeper sleeper;
    // The signing key is generated for each run; the job gets it through the callback below.
    const ASCCredentials key{"69a6de7f-03e1-47e3-e053-5b8c7c11a4d1", "2X9R4HXF34",
                             testing::newP256PEM()};
    // Builds a new job on each call from objects held by reference. The transport, the sleeper and
    // the credentials are declared before the model and so outlive it.
    data->consoles = [&]() -> std::optional<ReviewsJob> {
        return ReviewsJob(
            data->db(), offline, sleeper, Calendar::utc(),
            [&key](std::string_view) { return std::optional(key); },
            [] { return std::optional<PlayServiceAccount>(); });
    };
    AppModel::Services services;
    services.runtime = data;
    services.clock = std::make_shared<testing::VirtualModelClock>();
    AppModel model(std::move(services));
    QCoro::waitFor(model.refresh());
    testing::settleModel();

    PageSwitch area(model);
    area.resize(1200, 900);
    area.show();
    model.setPage(Page::reviews());
    testing::settleModel();
    const auto* page = dynamic_cast<const ReviewsPage*>(area.shown());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->screen(), nullptr);
    ASSERT_EQ(rowCount(*page->screen()), 1);
    ASSERT_NE(page->screen()->refreshButton(), nullptr);
    // Lets the layout settle first, because click() reads the row's rectangle.
    QApplication::processEvents();

    ReviewListView& list = page->screen()->list();
    click(list, 0, ReviewPart::reply);
    ReviewComposer* composer = list.composer();
    ASSERT_NE(composer, nullptr);
    composer->editor()->field().setPlainText("Merci !");
    ASSERT_TRUE(composer->sendButton()->isEnabled());
    // Send only opens a confirmation. The reply goes when the box's own Send button, found by its
    // text, is pressed.
    composer->sendButton()->click();
    ASSERT_NE(composer->confirmation(), nullptr);
    for (QAbstractButton* button : composer->confirmation()->buttons()) {
        if (button->text() == toQString(Strings::Reviews::send())) button->click();
    }
    testing::settleModel();
    QApplication::processEvents();

    // The page read its reviews again after the failure: the composer stays open with the text.
    composer = page->screen()->list().composer();
    ASSERT_NE(composer, nullptr);
    EXPECT_TRUE(composer->isVisible());
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("Merci !"));
    ASSERT_NE(composer->error(), nullptr);
    // The transport's connection error must reach the reader as this sentence.
    EXPECT_EQ(composer->error()->message().text(),
              QStringLiteral("No connection: nothing was sent."));
    // Send stays on after the failure, so the kept text can be sent again.
    EXPECT_TRUE(composer->sendButton()->isEnabled());
    // The row makes room for the composer and its error, the composer within the row.
    const QRect row = list.rowRect(0);
    EXPECT_EQ(row.height(), list.drawing(0)->height());
    // The composer is a child of the list, so its geometry and the row's rectangle are in the same
    // coordinates.
    EXPECT_TRUE(row.contains(composer->geometry())) << row.height();
    flushDeletes();
}

// A reply sent with no App Store Connect key cannot go: the page keeps its place in the list, and
// the review being answered, its error and its kept draft stay in view, on a page with more
// reviews below.
TEST(ReviewsPage, aReplyThatCannotGoKeepsTheReviewAndItsErrorInView)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto data = std::make_shared<testing::ModelDataFolder>();
    const TrackedApp habits = data->app(Store::appStore, "100", "Habits", true);
    // Sixty reviews make the page long enough to scroll. Neither a keychain entry nor a console
    // factory is set up here, unlike in the test above.
    data->db().saveReviews(manyReviews(60), *habits.id, kNow);
    data->db().setReviewsStatus(ReviewsStatus::read(kNow), *habits.id, kNow);
    AppModel::Services services;
    services.runtime = data;
    services.clock = std::make_shared<testing::VirtualModelClock>();
    AppModel model(std::move(services));
    QCoro::waitFor(model.refresh());
    testing::settleModel();

    PageSwitch area(model);
    area.resize(1200, 800);
    area.show();
    area.activateWindow();
    QApplication::setActiveWindow(&area);
    model.setPage(Page::reviews());
    testing::settleModel();
    const auto* page = dynamic_cast<const ReviewsPage*>(area.shown());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->screen(), nullptr);
    // Only the first batch shows, and the button for more stands below it; the list must not grow
    // or shrink while the reply fails.
    ASSERT_EQ(rowCount(*page->screen()), ReviewsScreen::kShownAtFirst);
    ASSERT_NE(page->screen()->showMore(), nullptr);
    auto* scroll = page->screen()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QApplication::processEvents();

    // The tenth review at the top of the page's view.
    constexpr int answered = 9;
    ReviewListView& list = page->screen()->list();
    // Translates a rectangle from a widget's coordinates to those of the scroll area's viewport,
    // so "in view" becomes a plain containment check.
    const auto viewed = [&](const QWidget& widget, const QRect& rect) {
        return rect.translated(widget.mapTo(scroll->viewport(), QPoint(0, 0)));
    };
    // The mapped top is relative to what is scrolled into view now; adding the current scroll
    // value turns it into an absolute position.
    scroll->verticalScrollBar()->setValue(viewed(list, list.rowRect(answered)).top() +
                                          scroll->verticalScrollBar()->value());
    QApplication::processEvents();
    click(list, answered, ReviewPart::reply);
    ReviewComposer* composer = list.composer();
    ASSERT_NE(composer, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &composer->editor()->field());
    composer->editor()->field().setPlainText("Merci !");
    // Taken once the composer is open and focused, as either may move the page. It must be above
    // zero, or a page thrown back to its top would pass for one that stayed.
    const int place = scroll->verticalScrollBar()->value();
    ASSERT_GT(place, 0);
    // Sends real press and release events, so focus moves as it does under a person's pointer;
    // click() would leave it where it was.
    QTest::mouseClick(composer->sendButton(), Qt::LeftButton);
    ASSERT_NE(composer->confirmation(), nullptr);
    for (QAbstractButton* button : composer->confirmation()->buttons()) {
        if (button->text() == toQString(Strings::Reviews::send()))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // The box closed, the window is active again, as the desktop makes it.
    QApplication::setActiveWindow(&area);
    testing::settleModel();
    QApplication::processEvents();

    EXPECT_EQ(scroll->verticalScrollBar()->value(), place);
    composer = page->screen()->list().composer();
    ASSERT_NE(composer, nullptr);
    // Row 9 holds "r10", so the composer still belongs to the review that was being answered.
    EXPECT_EQ(composer->review().id, "r10");
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("Merci !"));
    ASSERT_NE(composer->error(), nullptr);
    EXPECT_TRUE(composer->error()->message().text().startsWith(
        QStringLiteral("Add an App Store Connect key")));
    const QRect view = scroll->viewport()->rect();
    const QRect row = viewed(page->screen()->list(), page->screen()->list().rowRect(answered));
    EXPECT_TRUE(view.contains(row.topLeft())) << row.top();
    // The error's whole rectangle has to be visible, while for the row itself the top-left corner
    // is enough.
    EXPECT_TRUE(view.contains(viewed(*composer->error(), composer->error()->rect())))
        << viewed(*composer->error(), composer->error()->rect()).top();
    EXPECT_TRUE(view.contains(viewed(*composer->editor(), composer->editor()->rect())));
    // The keyboard stays with the reply, ready for a correction: had it gone on down the window,
    // the page's scroll view would have followed it.
    EXPECT_EQ(area.focusWidget(), &composer->editor()->field())
        << (area.focusWidget() ? area.focusWidget()->metaObject()->className() : "none");
    flushDeletes();
}

TEST(ReviewsScreen, showsTwentyRowsUntilAskedForAll)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Twenty is the edge: all rows show, and neither the toggle nor the button for more is
    // offered.
    auto twenty = showReviews(reviewsApp(Store::appStore), manyReviews(20));
    EXPECT_EQ(rowCount(*twenty.screen), 20);
    EXPECT_EQ(twenty.screen->toggle(), nullptr);
    EXPECT_EQ(twenty.screen->showMore(), nullptr);

    auto shown = showReviews(reviewsApp(Store::appStore), manyReviews(21));
    ReviewsScreen& screen = *shown.screen;
    EXPECT_EQ(rowCount(screen), 20);
    EXPECT_EQ(screen.listTitle()->text(), QStringLiteral("21 REVIEWS"));
    ASSERT_NE(screen.toggle(), nullptr);
    EXPECT_EQ(screen.toggle()->text(), QStringLiteral("Show All 21"));
    ASSERT_NE(screen.showMore(), nullptr);
    // Names what is left, 21 less the 20 shown, while the toggle names the total.
    EXPECT_EQ(screen.showMore()->text(), QStringLiteral("Show 1 More"));

    EXPECT_TRUE(dynamic_cast<QuietButton*>(screen.showMore()));
    screen.showMore()->click();
    EXPECT_EQ(rowCount(screen), 21);
    EXPECT_EQ(screen.showMore(), nullptr);
    EXPECT_EQ(screen.toggle()->text(), QStringLiteral("Show Less"));

    // A filter that leaves 20 or fewer takes the toggle away.
    shown.model->setFilter(ReviewFilter{std::nullopt, 1, false});
    EXPECT_EQ(screen.toggle(), nullptr);
    // Each review has five stars, so the one-star filter leaves nothing, and the page says that
    // none match the filter.
    EXPECT_EQ(rowCount(screen), 0);
    ASSERT_NE(screen.noneInFilter(), nullptr);
    EXPECT_EQ(screen.noneInFilter()->text().text(), toQString(Strings::Reviews::noneInFilter()));
    EXPECT_EQ(screen.listTitle()->text(), QStringLiteral("0 REVIEWS"));
    flushDeletes();
}

TEST(ReviewsScreen, filtersByPlaceStarsAndAnsweredWithSteadyTabCounts)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // r1 is the only answered review and r3 the only one from another country and with one star,
    // so each filter drops a known row.
    auto shown = showReviews(reviewsApp(Store::appStore),
                             {shownReview(1, 5, "fr", true), shownReview(2, 5, "fr"),
                              shownReview(3, 1, "us"), shownReview(4, 5, "fr")});
    ReviewsScreen& screen = *shown.screen;
    ASSERT_NE(screen.placeMenu(), nullptr);
    EXPECT_EQ(screen.placeMenu()->title(), QStringLiteral("All Countries"));
    const auto& places = screen.placeMenu()->items();
    ASSERT_EQ(places.size(), 4u); // all, a divider, France, United States
    // A divider is an empty optional in the list of items, so the entries after it keep their
    // index.
    EXPECT_FALSE(places[1].has_value());
    EXPECT_EQ(places[2]->title, QStringLiteral("🇫🇷 France"));

    // Runs the entry's action directly, without opening a menu.
    places[2]->run();
    EXPECT_EQ(shown.model->filter().place, "fr");
    EXPECT_EQ(rowIDs(*shown.screen), (std::vector<std::string>{"r1", "r2", "r4"}));
    EXPECT_EQ(screen.placeMenu()->title(), QStringLiteral("🇫🇷 France"));

    screen.starsMenu()->items()[2]->run(); // 5 stars
    EXPECT_EQ(shown.model->filter(), (ReviewFilter{"fr", 5, false}));
    const auto tabTexts = [&] {
        return std::pair{screen.tabs()->tab(false).text(), screen.tabs()->tab(true).text()};
    };
    // With France and five stars chosen, three reviews match and two of them are unanswered. The
    // tabs show counts for the place and the stars but not for the tab itself, so switching tabs
    // must not change their texts.
    const auto before = tabTexts();
    screen.tabs()->tab(true).click();
    // r1 has a reply and drops out.
    EXPECT_EQ(rowIDs(screen), (std::vector<std::string>{"r2", "r4"}));
    EXPECT_EQ(tabTexts(), before);
    EXPECT_EQ(shown.model->filter(), (ReviewFilter{"fr", 5, true}));

    // The menu as it opens names the same choices.
    std::unique_ptr<QMenu> menu(screen.starsMenu()->makeMenu(nullptr));
    // Five ratings, preceded by the two entries that put five stars at index 2.
    EXPECT_EQ(menu->actions().size(), 7);

    // One place only: no place menu; the stars menu always stands.
    auto single = showReviews(reviewsApp(Store::appStore), {shownReview(1), shownReview(2)});
    EXPECT_EQ(single.screen->placeMenu(), nullptr);
    EXPECT_NE(single.screen->starsMenu(), nullptr);
    flushDeletes();
}

TEST(ReviewsScreen, whatShowsFollowsTheAppTheConsolesAndTheLastCheck)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    namespace Texts = Strings::Reviews;

    // An app that is not the user's own shows neither its stored reviews nor a refresh button,
    // even with both consoles connected.
    auto rival = showReviews(reviewsApp(Store::appStore, false), manyReviews(2));
    ASSERT_NE(rival.screen->emptyState(), nullptr);
    EXPECT_EQ(rival.screen->emptyState()->text(), toQString(Texts::yourAppsOnly()));
    EXPECT_EQ(rival.screen->refreshButton(), nullptr);
    EXPECT_FALSE(rival.screen->showsList());

    // With no account and no stored reviews the message fills the page and has a button. With
    // stored reviews, in the next case, the same message becomes a note and the list stays.
    auto nothing = showReviews(reviewsApp(Store::appStore), {}, kRead, {});
    ASSERT_NE(nothing.screen->emptyState(), nullptr);
    EXPECT_EQ(nothing.screen->emptyState()->text(),
              toQString(Texts::notConnected(Store::appStore)));
    EXPECT_NE(nothing.screen->emptyState()->button(), nullptr);

    auto stored = showReviews(reviewsApp(Store::appStore), manyReviews(2), kRead, {});
    EXPECT_EQ(noteTexts(*stored.screen),
              std::vector<std::string>{std::string(Texts::notConnected(Store::appStore))});
    EXPECT_EQ(rowCount(*stored.screen), 2);
    EXPECT_EQ(stored.screen->refreshButton(), nullptr);

    // An iPad app is served by the App Store Connect keys.
    auto iPad = showReviews(reviewsApp(Store::iPad), {}, std::nullopt, {Store::appStore});
    EXPECT_TRUE(iPad.screen->notes().empty());
    EXPECT_NE(iPad.screen->refreshButton(), nullptr);
    // No check was made, so there is no time of reading to show, and the empty state says the
    // reviews were not read yet.
    EXPECT_EQ(iPad.screen->readLine(), nullptr);
    EXPECT_EQ(iPad.screen->emptyState()->text(), toQString(Texts::notReadYet()));

    // A finished reading that found nothing says there are no reviews, which differs from not
    // having read them.
    auto none = showReviews(reviewsApp(Store::appStore), {});
    EXPECT_EQ(none.screen->emptyState()->text(), toQString(Texts::noReviews(Store::appStore)));
    ASSERT_NE(none.screen->readLine(), nullptr);
    EXPECT_EQ(none.screen->readLine()->text(), toQString(Texts::readToday("13:00")));

    // A failed reading says why, without a button; a missing role sends to the settings.
    const ReviewsCheck failed{ReviewsStatus::failed("offline"), kNow};
    auto play = showReviews(reviewsApp(Store::googlePlay), {}, failed);
    ASSERT_EQ(play.screen->notes().size(), 1u);
    EXPECT_EQ(play.screen->notes()[0]->button(), nullptr);
    // After a failed reading an empty list proves nothing, so only the note speaks and no empty
    // state claims there are no reviews.
    EXPECT_EQ(play.screen->emptyState(), nullptr);
    ASSERT_NE(play.screen->infoLine(), nullptr);
    // The info line is shown for Google Play; the App Store case below has none.
    EXPECT_EQ(play.screen->infoLine()->text(), toQString(Texts::playWeek()));
    const ReviewsCheck role{ReviewsStatus::roleMissing(), kNow};
    auto missing = showReviews(reviewsApp(Store::appStore), manyReviews(1), role);
    ASSERT_EQ(missing.screen->notes().size(), 1u);
    EXPECT_NE(missing.screen->notes()[0]->button(), nullptr);
    EXPECT_EQ(missing.screen->infoLine(), nullptr);
    flushDeletes();
}

TEST(ReviewsScreen, aReadingOfAnotherDayShowsItsShortDay)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Twenty hours before 15:00 is 19:00 on 1 March: less than a day ago, yet another calendar
    // day, so the date is shown instead of the hour.
    const auto yesterday = kNow - 20h;
    EXPECT_EQ(
        ReviewsScreen::readWhen(ReviewsCheck{ReviewsStatus::read(yesterday), yesterday}, kClock),
        Strings::Reviews::readOn("1 Mar"));
    // This status is not a reading, so there is no time to give even though the check has a date.
    EXPECT_EQ(ReviewsScreen::readWhen(ReviewsCheck{ReviewsStatus::notConnected(), kNow}, kClock),
              std::nullopt);
}

TEST(ReviewComposer, theCounterCountsTrimmedGraphemesAgainstTheStoresLimit)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto shown = showReviews(reviewsApp(Store::appStore), {shownReview(1)});
    // Opens the composer through the model, and the list shows it without a click on the row.
    shown.model->compose(shownReview(1));
    ReviewComposer* composer = shown.screen->list().composer();
    ASSERT_NE(composer, nullptr);

    const auto type = [&](const std::string& text) {
        composer->editor()->field().setPlainText(QString::fromStdString(text));
    };
    type("  \n ");
    // Whitespace trims to nothing, so the count is 0 and there is nothing to send.
    EXPECT_EQ(composer->counter()->text(), QStringLiteral("0 / 5,970"));
    EXPECT_FALSE(composer->sendButton()->isEnabled());

    // The 5,969 letters and one emoji make 5,970. The emoji with its skin tone is two code points
    // and eight UTF-8 bytes but one grapheme, and the space and line break around the text are
    // trimmed off.
    type(" " + std::string(5969, 'a') + "👍🏽\n");
    EXPECT_EQ(composer->counter()->text(), QStringLiteral("5,970 / 5,970"));
    EXPECT_EQ(composer->counter()->tone(), Palette::graphite);
    EXPECT_TRUE(composer->sendButton()->isEnabled());

    // One character over the limit turns the count bold, gives it the loss colour and switches
    // Send off.
    type(std::string(5971, 'a'));
    EXPECT_EQ(composer->counter()->text(), QStringLiteral("5,971 / 5,970"));
    EXPECT_EQ(composer->counter()->tone(), Palette::loss);
    EXPECT_EQ(composer->counter()->font().weight(), QFont::DemiBold);
    EXPECT_FALSE(composer->sendButton()->isEnabled());

    // The draft lives in the model: Cancel drops it, and the row offers the reply button again.
    composer->cancelButton()->click();
    // Drafts are kept by review id, so the entry itself must be gone, not just its text.
    EXPECT_FALSE(shown.model->drafts().contains("r1"));
    EXPECT_EQ(shown.screen->list().composer(), nullptr);
    EXPECT_FALSE(shown.screen->list().drawing(0)->partRect(ReviewPart::reply).isEmpty());

    auto play = showReviews(reviewsApp(Store::googlePlay), {shownReview(1, 5, std::nullopt)});
    play.model->compose(shownReview(1, 5, std::nullopt));
    ReviewComposer* playComposer = play.screen->list().composer();
    ASSERT_NE(playComposer, nullptr);
    // One character over Google Play's limit of 350, which must come from the app's store and not
    // from the App Store's number.
    playComposer->editor()->field().setPlainText(QString(351, QLatin1Char('a')));
    EXPECT_EQ(playComposer->counter()->text(), QStringLiteral("351 / 350"));
    EXPECT_FALSE(playComposer->sendButton()->isEnabled());
    flushDeletes();
}

TEST(ReviewRow, aReplyBoxOffersDeletionOnTheAppStoreOnly)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    StoreReview answered = shownReview(1, 4, "fr", true);
    // A reply still pending makes the row say that it waits for Apple.
    answered.reply->pending = true;
    OnScreen apple(reviewsApp(Store::appStore), {answered});
    ReviewListView& list = apple.screen().list();
    const auto drawn = list.drawing(0);
    // An empty rectangle means the part is not drawn: an answered review has no reply button.
    EXPECT_TRUE(drawn->partRect(ReviewPart::reply).isEmpty());
    EXPECT_TRUE(drawn->texts().contains(toQString(Strings::Reviews::waitingForApple())));
    click(list, 0, ReviewPart::remove);
    ASSERT_NE(list.confirmation(), nullptr);
    EXPECT_EQ(list.confirmation()->text(), toQString(Strings::Reviews::deleteMessage()));
    // Closes the question without agreeing, so the deletion does not go ahead.
    list.confirmation()->reject();

    StoreReview playAnswered = answered;
    // This review carries a language instead of a country, the way the page treats Google Play's.
    playAnswered.country.reset();
    playAnswered.language = "pt_BR";
    OnScreen play(reviewsApp(Store::googlePlay), {playAnswered});
    ReviewListView& playList = play.screen().list();
    EXPECT_FALSE(playList.drawing(0)->partRect(ReviewPart::edit).isEmpty());
    EXPECT_TRUE(playList.drawing(0)->partRect(ReviewPart::remove).isEmpty());

    // Editing seeds the composer with the published reply.
    click(playList, 0, ReviewPart::edit);
    ASSERT_NE(playList.composer(), nullptr);
    EXPECT_EQ(playList.composer()->editor()->text(), QStringLiteral("Thanks"));
}

// While a reply is being deleted its links are off and the delete link says so; a failed
// delete leaves its sentence under the row.
TEST(ReviewRow, showsADeletionUnderWayAndItsFailure)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const StoreReview review = shownReview(1, 4, "fr", true);
    // A drawing needs no view or window: it lays itself out from the review, its state and a width
    // of 800.
    const ReviewRowDrawing resting(review, Store::appStore, kClock, {}, 800);
    EXPECT_TRUE(resting.enabled(ReviewPart::edit));
    EXPECT_TRUE(resting.enabled(ReviewPart::remove));
    EXPECT_FALSE(resting.texts().contains(toQString(Strings::Reviews::deleting())));

    // The second field marks the deletion as under way, and both links go off together.
    const ReviewRowDrawing deleting(review, Store::appStore, kClock,
                                    ReviewRowState{false, true, std::nullopt}, 800);
    EXPECT_FALSE(deleting.enabled(ReviewPart::edit));
    EXPECT_FALSE(deleting.enabled(ReviewPart::remove));
    EXPECT_TRUE(deleting.texts().contains(toQString(Strings::Reviews::deleting())));

    const ReviewRowDrawing failed(review, Store::appStore, kClock,
                                  ReviewRowState{false, false, "The store said no."}, 800);
    EXPECT_TRUE(failed.texts().contains("The store said no."));
    // The sentence takes a line of its own, and the row has to grow for it or the next row would
    // cover it.
    EXPECT_GT(failed.height(), resting.height());
}

TEST(ReviewRow, theMetaTextNamesThePlaceThenTheDate)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    StoreReview review = shownReview(1, 5, "fr");
    // Forty-nine hours before kNow falls on 28 February.
    review.date = kNow - 49h;
    EXPECT_EQ(ReviewRowDrawing::meta(review, Store::appStore, kClock),
              "🇫🇷 France · " + Strings::Reviews::date(review.date, kNow, Calendar::utc()));
    // With neither a country nor a language the date stands alone, without a leading separator.
    review.country.reset();
    EXPECT_EQ(ReviewRowDrawing::meta(review, Store::mac, kClock),
              Strings::Reviews::date(review.date, kNow, Calendar::utc()));
    // The region is dropped: "pt_BR" is named by its language code, "pt".
    review.language = "pt_BR";
    EXPECT_EQ(ReviewRowDrawing::meta(review, Store::googlePlay, kClock),
              Strings::Reviews::language("pt") + " · " +
                  Strings::Reviews::date(review.date, kNow, Calendar::utc()));
}

TEST(ReviewRow, outsideTextIsPlainAndAnEmptyAuthorIsSomeone)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    StoreReview review = shownReview(1);
    // A missing title must leave no blank entry behind, which the last expectation checks.
    review.title.clear();
    review.body = "<b>bold</b> & <i>not</i>";
    review.author.clear();
    const ReviewRowDrawing drawn(review, Store::appStore, kClock, {}, 600);
    const QStringList texts = drawn.texts();
    // The markup comes out as typed characters and the ampersand stays as it is.
    EXPECT_TRUE(texts.contains(QStringLiteral("<b>bold</b> & <i>not</i>")));
    EXPECT_TRUE(texts.contains(toQString(Strings::Reviews::anonymous())));
    EXPECT_FALSE(texts.contains(QString()));
}

// Two years of reviews: "Show All" lays out and draws only what is on screen, and every row
// that shows is drawn whole from the first picture on.
TEST(ReviewsScreen, showsThousandsOfReviewsDrawingOnlyWhatShows)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    std::vector<StoreReview> reviews = manyReviews(2160);
    // Every third review gets a long body, 720 in all, so the rows differ in height and one
    // measured row cannot stand for the others.
    for (std::size_t i = 0; i < reviews.size(); i += 3)
        reviews[i].body = std::string(400, 'w') + " a longer review that wraps over lines";
    OnScreen shown(reviewsApp(Store::appStore), std::move(reviews));
    ReviewsScreen& screen = shown.screen();
    EXPECT_EQ(screen.tabs()->tab(false).text(), QStringLiteral("All 2,160"));
    EXPECT_EQ(screen.tabs()->tab(true).text(), QStringLiteral("Unanswered · 2,160"));
    ASSERT_NE(screen.toggle(), nullptr);
    ReviewListView* list = &screen.list();

    screen.toggle()->click();
    QApplication::processEvents();
    EXPECT_EQ(rowCount(screen), 2160);
    // The same list object is refilled, so references to it stay valid across the toggle.
    EXPECT_EQ(&screen.list(), list);
    // Fewer than 100 of the 2,160 rows have been measured, yet the list is already taller than
    // 129,600 points, so the scroll range covers rows that were not laid out.
    EXPECT_LT(list->measuredRows(), 100);
    EXPECT_GT(list->height(), 2160 * 60);
    // For the rows on screen the place given by the view must equal the drawn height exactly, or
    // neighbours would overlap.
    for (int row : {0, 1, 2, 3}) {
        EXPECT_EQ(list->rowRect(row).height(), list->drawing(row)->height()) << row;
        EXPECT_GT(list->drawing(row)->height(), 60) << row;
    }
    // The first row's title shows in ink in the first picture.
    const QImage image = testing::render(screen, screen.size(), Appearance::light);
    // Row rectangles are in the list's coordinates; the image is of the whole screen.
    const QRect first = list->rowRect(0).translated(list->mapTo(&screen, QPoint(0, 0)));
    int inked = 0;
    const QColor ink = Palette::ink.resolve(Appearance::light);
    // Counts ink-coloured pixels in the top 30 lines of the row. The tolerance takes in the
    // softened edges of letters, and more than 20 hits rule out a blank first picture.
    for (int y = first.top(); y < first.top() + 30 && y < image.height(); ++y)
        for (int x = first.left(); x < first.right() && x < image.width(); ++x)
            if (testing::nearColour(image.pixelColor(x, y), ink, 40)) ++inked;
    EXPECT_GT(inked, 20);

    screen.toggle()->click();
    QApplication::processEvents();
    EXPECT_EQ(rowCount(screen), 20);
}

// The composer opens at its height, in its row, with the cursor in it.
TEST(ReviewComposer, opensAtItsHeightWithTheCursorInIt)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    OnScreen shown(reviewsApp(Store::appStore), manyReviews(5));
    ReviewListView& list = shown.screen().list();
    click(list, 2, ReviewPart::reply);
    ReviewComposer* composer = list.composer();
    ASSERT_NE(composer, nullptr);
    EXPECT_TRUE(composer->isVisible());
    // The editor must already be within its limits when it opens, not only after the first key.
    EXPECT_GE(composer->editor()->height(), ReplyEditor::kMinHeight);
    EXPECT_LE(composer->editor()->height(), ReplyEditor::kMaxHeight);
    EXPECT_EQ(QApplication::focusWidget(), &composer->editor()->field());
    const QRect row = list.rowRect(2);
    EXPECT_EQ(row.height(), list.drawing(2)->height());
    EXPECT_TRUE(row.contains(composer->geometry()));
    // At least 40 points of the review stay above the composer, so it does not cover what is being
    // answered.
    EXPECT_GE(composer->geometry().top(), row.top() + 40);
    // Another review's composer closes this one.
    click(list, 4, ReviewPart::reply);
    ASSERT_NE(list.composer(), nullptr);
    // Row 4 holds "r5".
    EXPECT_EQ(list.composer()->review().id, "r5");
}

// The window's pixel on the ring's top line above the control's middle: the ring stands
// FocusMark::kOutset points outside the control and is FocusMark::kWidth points wide.
QColor ringPixel(QWidget& window, const QWidget& control)
{
    const QPoint at =
        control.mapTo(&window, QPoint(control.width() / 2, 0)) - QPoint(0, FocusMark::kOutset - 1);
    // Grabs the whole window because the ring lies outside the control's own rectangle. The
    // position is used as a pixel, so the window must be drawn at a scale of 1.
    return window.grab().toImage().pixelColor(at);
}

// Sends the key to whichever widget has the focus, so some widget must have it.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
}

// Tab walks a composer's editor, Cancel and Send, each button ringed, then the next review's
// Reply; a composer made again when the page comes back keeps that order.
TEST(ReviewComposer, tabWalksTheReplyWithARingOnEachButtonThenGoesOnToTheNextReview)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Turns motion down, so the ring can be compared in a picture taken right after the key.
    const testing::ScopedReduceMotion still(true);
    OnScreen shown(reviewsApp(Store::appStore), manyReviews(25));
    click(shown.screen().list(), 2, ReviewPart::reply);
    ReviewComposer* composer = shown.screen().list().composer();
    ASSERT_NE(composer, nullptr);
    // Typing switches Send on; Tab passes over a disabled button, and the walk below would miss a
    // stop.
    QTest::keyClicks(&composer->editor()->field(), "Thanks");
    ASSERT_TRUE(composer->sendButton()->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), &composer->editor()->field());

    // Both resting colours are taken while the editor has the focus and neither button is ringed.
    const QColor cancelAtRest = ringPixel(shown.window, *composer->cancelButton());
    const QColor sendAtRest = ringPixel(shown.window, *composer->sendButton());
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), composer->cancelButton());
    const QColor cancelRinged = ringPixel(shown.window, *composer->cancelButton());
    EXPECT_NE(cancelRinged, cancelAtRest);
    EXPECT_LT(cancelRinged.lightness(), cancelAtRest.lightness() - 60);
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), composer->sendButton());
    const QColor sendRinged = ringPixel(shown.window, *composer->sendButton());
    EXPECT_LT(sendRinged.lightness(), sendAtRest.lightness() - 60);
    // The colour returns exactly to its resting value, so the ring has left Cancel altogether.
    EXPECT_EQ(ringPixel(shown.window, *composer->cancelButton()), cancelAtRest);
    pressKey(Qt::Key_Tab);
    ReviewListView& list = shown.screen().list();
    EXPECT_EQ(QApplication::focusWidget(), &list);
    // The composer is in row 2, so the walk goes on with the Reply of row 3 instead of starting
    // again at the top.
    EXPECT_EQ(list.keyed(), (ReviewListView::Stop{3, ReviewPart::reply}));
    // Backtab walks the reply back to its editor.
    composer->sendButton()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), composer->cancelButton());
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &composer->editor()->field());

    // The page made again over the same model, as after a visit elsewhere: its composer is back.
    ReviewsModel& model = *shown.shown.model;
    // The old screen goes completely before the new one is made over the same model, so there is
    // one page in the window. The draft stays in the model and brings the composer back.
    shown.shown.screen.reset();
    flushDeletes();
    shown.shown.screen = std::make_unique<ReviewsScreen>(
        model, reviewsApp(Store::appStore), [] {}, true, kClock, &shown.window);
    shown.screen().setGeometry(shown.window.rect());
    // A child added to a window that is already visible stays hidden until it is shown itself.
    shown.screen().show();
    QApplication::processEvents();
    composer = shown.screen().list().composer();
    ASSERT_NE(composer, nullptr);
    composer->editor()->field().setFocus(Qt::OtherFocusReason);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), composer->cancelButton());
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), composer->sendButton());
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &shown.screen().list());
    EXPECT_EQ(shown.screen().list().keyed(), (ReviewListView::Stop{3, ReviewPart::reply}));
}

// The keyboard stands on each review's Reply in turn, ringed, and past the last one goes on to
// what follows the list; Space on a Reply opens its composer.
TEST(ReviewListView, tabWalksTheRepliesThenGoesOnBelowTheList)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion still(true);
    OnScreen shown(reviewsApp(Store::appStore), manyReviews(25));
    ReviewListView& list = shown.screen().list();
    list.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(list.keyed(), (ReviewListView::Stop{0, ReviewPart::reply}));
    // The ring stands around the first Reply, clear of its border.
    const QRect reply =
        list.drawing(0)->partRect(ReviewPart::reply).translated(list.rowRect(0).topLeft());
    // The ring is the button's rectangle widened by the same outset on all four sides.
    EXPECT_EQ(list.keyedRing(), reply.adjusted(-FocusMark::kOutset, -FocusMark::kOutset,
                                               FocusMark::kOutset, FocusMark::kOutset));
    const QColor ink = Palette::ink.resolve(Appearance::light);
    // Two points above the button's top edge, at its middle, is where the ring's line is sampled;
    // the wide tolerance allows for softened edges.
    const QPoint onRing = list.mapTo(&shown.window, QPoint(reply.center().x(), reply.top() - 2));
    EXPECT_TRUE(testing::nearColour(shown.window.grab().toImage().pixelColor(onRing), ink, 110));
    // Nineteen presses lead from the first Reply to the twentieth, one row at a time.
    for (int row = 1; row < ReviewsScreen::kShownAtFirst; ++row) {
        pressKey(Qt::Key_Tab);
        ASSERT_EQ(list.keyed(), (ReviewListView::Stop{row, ReviewPart::reply}));
    }
    pressKey(Qt::Key_Tab);
    // With 25 reviews five are still folded away, so the button for more is there to take the
    // focus.
    EXPECT_EQ(QApplication::focusWidget(), shown.screen().showMore());
    // Coming back from below, the list is entered at its last Reply, not at its first.
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &list);
    EXPECT_EQ(list.keyed(),
              (ReviewListView::Stop{ReviewsScreen::kShownAtFirst - 1, ReviewPart::reply}));
    pressKey(Qt::Key_Space);
    ASSERT_NE(list.composer(), nullptr);
    // Row 19 holds "r20", the stop the keyboard was on.
    EXPECT_EQ(list.composer()->review().id, "r20");
    EXPECT_EQ(QApplication::focusWidget(), &list.composer()->editor()->field());
}

// The empty state's sentence takes the panel's width up to 640 points and all its lines.
TEST(ReviewsScreen, theEmptyStateSentenceIsWhole)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto nothing = showReviews(reviewsApp(Store::appStore), {}, kRead, {});
    ReviewsScreen& screen = *nothing.screen;
    screen.resize(1200, 800);
    // Rendering at a fixed size makes the layout happen without a window; the widths read below
    // depend on it.
    testing::render(screen, QSize(1200, 800), Appearance::light);
    ASSERT_NE(screen.emptyState(), nullptr);
    const ToneLabel* found = nullptr;
    // The empty state is searched by its text, so the label found is the sentence itself.
    for (const ToneLabel* label : testing::typedChildren<ToneLabel>(*screen.emptyState()))
        if (label->text() == screen.emptyState()->text()) found = label;
    ASSERT_NE(found, nullptr);
    const ToneLabel& sentence = *found;
    // The page is 1,200 wide, so the sentence reaches its limit instead of filling the panel.
    EXPECT_EQ(sentence.width(), 640);
    // The label must be at least as tall as its wrapped text needs at that width, or the last line
    // would be clipped.
    EXPECT_GE(sentence.height(), sentence.heightForWidth(sentence.width()));
}

TEST(Stars, inkTheGivenStarsAndNameTheRating)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Three stars drawn 12 high; the spoken name gives the rating out of five.
    const Stars stars(3, 12);
    EXPECT_EQ(stars.accessibleName(), toQString(Strings::Reviews::outOfFive(3)));
    EXPECT_EQ(stars.sizeHint().height(), 12);
}

// The reply being written reads in the appearance's ink: made before it met a dark window, it
// still follows it.
TEST(ReplyEditor, writesInTheInkOfTheAppearance)
{
    QWidget holder;
    // The holder owns the editor and deletes it at the end of the test.
    auto* editor = new ReplyEditor(QStringLiteral("Thanks!"), QStringLiteral("Reply"), &holder);
    editor->setGeometry(0, 0, 400, 120);
    testing::render(holder, QSize(400, 120), Appearance::dark);
    EXPECT_EQ(editor->field().palette().color(QPalette::Text),
              Palette::ink.resolve(Appearance::dark));
    // The same editor then goes to light, so the colour has to follow each change and not just the
    // first.
    testing::render(holder, QSize(400, 120), Appearance::light);
    EXPECT_EQ(editor->field().palette().color(QPalette::Text),
              Palette::ink.resolve(Appearance::light));
}

} // namespace
} // namespace tallisk
