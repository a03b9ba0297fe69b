/*
 * The tests change an AppModel and then look at the widget a PageSwitch shows, with no event loop
 * in between, so the page area has to follow the model within the call that changes it. Day and
 * keyword pages sit in a DayPageStack reached through dayStack(), while the other pages stand
 * directly in shown(). A page whose read has not come is a placeholder or a skeleton. Many tests
 * replace the window's real screens with a counting factory, which tells a kept screen from one
 * made again. The model must exist before the page area and outlive it.
 */
#include "Pages/PageSwitch.h"

#include "AppModel/AppModel.h"
#include "Work/PageContext.h"
#include "AppsScreen/AppsPage.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"
#include "UI/Support/HabitsModel.h"
#include "Motion/AppSwitchFade.h"
#include "OverviewScreen/OverviewPage.h"
#include "Pages/DayPageStack.h"
#include "Controls/OutlineButton.h"
#include "Pages/PagePlaceholder.h"
#include "Working/OverviewSkeleton.h"
#include "Model/Support/CoreModelRuntime.h"
#include "Strings/Sidebar.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"
#include "UI/Support/TypedChildren.h"
#include "Working/WaitingSpinner.h"
#include "Working/PointingHand.h"

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace tallisk {
namespace {

// Sets the day's read and the overview read together, both for app 1 on the App Store. Pages other
// than the day's lean on the overview as well: the keyword table falls back to a placeholder when
// the model's store stops matching it.
void switchDayReady(AppModel& model)
{
    TodayModel today;
    today.app = testing::habitsApp(1, Store::appStore);
    model.setTodayRead(today);
    OverviewModel overview;
    overview.app = testing::habitsApp(1, Store::appStore);
    model.setOverviewRead(overview);
}

// The phrase number has to equal the second argument of the Page::keyword call that follows, as 7
// does in Page::keyword(1, 7). The tests call this before setPage, so that the sub page is ready
// the moment it is opened.
void switchKeywordReady(AppModel& model, std::int64_t phraseID)
{
    KeywordDetailModel keyword;
    keyword.app = testing::habitsApp(1, Store::appStore);
    keyword.phrase.id = phraseID;
    model.setKeywordRead(keyword);
}

// Stands in for the screens of later work: a label naming the screen, except the overview, which
// is a scroll area over tall content so that its scroll position can be followed.
struct SwitchScreens {
    // Counts how often the factory was asked for each screen. Looking up a screen that was never
    // made adds it with a count of 0.
    std::map<PageScreen, int> built;

    // The returned factory keeps a pointer to this object, so the SwitchScreens must stay in place
    // and outlive the PageSwitch that uses it. The tests ensure this by declaring it first.
    PageScreenFactory factory()
    {
        return [this](PageScreen screen, AppModel&, QWidget* parent) -> QWidget* {
            // Counted before the widget is made, so a request counts even if the widget is later
            // thrown away.
            ++built[screen];
            if (screen == PageScreen::overview) {
                auto* area = new QScrollArea(parent);
                auto* tall = new QWidget;
                // Far taller than the 480-point page area of the fixture below, which leaves room
                // to scroll to 1200.
                tall->setFixedSize(300, 3000);
                area->setWidget(tall);
                // The overview carries a word as its name while the labels carry the screen's
                // number, so tests compare this name directly instead of calling
                // showsSwitchScreen.
                area->setObjectName(QStringLiteral("overview"));
                return area;
            }
            auto* label = new QLabel(parent);
            label->setObjectName(QString::number(static_cast<int>(screen)));
            return label;
        };
    }
};

// Needs both a QLabel and the screen's number as its name. A null widget, a placeholder or the
// overview's scroll area gives false, so callers can pass shown() or subPage() without checking it
// first.
bool showsSwitchScreen(const QWidget* widget, PageScreen screen)
{
    return widget != nullptr && qobject_cast<const QLabel*>(widget) != nullptr &&
           widget->objectName() == QString::number(static_cast<int>(screen));
}

// Objects given to deleteLater wait for an event loop, and the test bodies run none. Asking for
// DeferredDelete events with a null receiver carries out the waiting deletions of the whole
// thread. Tests call it last, while the model and the page area still exist.
void flushSwitchDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A screen the window does not have yet stands still and says so, whether its read never comes or
// is still on its way; only a page whose
// screen exists and whose read is on its way shows the spinner.
TEST(PageSwitch, aScreenNotBuiltYetStandsStillAndOnlyAWaitedReadSpins)
{
    auto model = testing::habitsModel();
    switchDayReady(*model);
    // The window's screens with the proposer's left out, so that one screen is still missing.
    const PageScreenFactory window = windowPageScreens();
    // The factory is built from two functions, one that makes a screen and one that tells whether
    // it exists. They must agree: the proposer gives nullptr from the first and false from the
    // second. Each holds its own copy of the window's factory.
    PageScreenFactory withoutProposer{
        [window](PageScreen screen, AppModel& shown, QWidget* parent) -> QWidget* {
            return screen == PageScreen::proposer ? nullptr : window(screen, shown, parent);
        },
        [window](PageScreen screen) {
            return screen != PageScreen::proposer && window.has(screen);
        }};
    PageSwitch area(*model, withoutProposer);
    area.resize(600, 400);
    // Needed for the isVisible check below, since a child of a hidden window never counts as
    // visible.
    area.show();
    const QString notAvailable = toQString(Strings::Sidebar::pageNotAvailable());
    for (const Page& page : {Page::proposer()}) {
        model->setPage(page);
        // Asked for again after each page change, because the page area may have put another
        // widget in place of the earlier one.
        auto* still = dynamic_cast<PagePlaceholder*>(area.shown());
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(still->notBuiltText(), notAvailable);
        EXPECT_EQ(still->problemText(), std::nullopt);
        EXPECT_EQ(still->spinner(), nullptr);
        // Nothing that spins anywhere under it (the spinner has no meta-object of its own, so
        // look by type).
        for (const QObject* child : still->findChildren<QObject*>())
            EXPECT_EQ(dynamic_cast<const WaitingSpinner*>(child), nullptr);
        const auto* said = testing::typedChild<ToneLabel>(*still);
        ASSERT_NE(said, nullptr);
        EXPECT_TRUE(said->isVisible());
    }

    // "Add an App" on the no-app view leads to the apps page, never to a spinner.
    AppModel::Services services;
    // A model with a runtime but no product starts on the no-app view. The PagePlaceholder test
    // further down gives its model no runtime, and there the page area waits with a spinner
    // instead.
    services.runtime = std::make_shared<testing::CoreModelRuntime>();
    AppModel empty{std::move(services)};
    PageSwitch noApp(empty);
    auto* view = dynamic_cast<NoAppView*>(noApp.shown());
    ASSERT_NE(view, nullptr);
    // click() runs its handlers before it returns, so the next line already sees the new page. The
    // view is not used again, as it is no longer the widget shown.
    view->addButton().click();
    EXPECT_NE(dynamic_cast<AppsPage*>(noApp.shown()), nullptr);
    // With no product, a page about an app leads back to the no-app view.
    empty.setPage(Page::keywordTable());
    EXPECT_NE(dynamic_cast<NoAppView*>(noApp.shown()), nullptr);

    // The store history has its screen: until its read comes, the spinner.
    model->setPage(Page::storeHistory());
    auto* waiting = dynamic_cast<PagePlaceholder*>(area.shown());
    ASSERT_NE(waiting, nullptr);
    EXPECT_NE(waiting->spinner(), nullptr);
    EXPECT_EQ(waiting->notBuiltText(), std::nullopt);

    // A problem outranks the still line: the user learns why, in the loss colour.
    model->setPage(Page::proposer());
    model->setProblems({{"database", "The database could not be opened."}});
    // The same placeholder is kept through the next steps: it shows the problem, and once the
    // problems are cleared it must return by itself to the still line, without a spinner.
    auto* failing = dynamic_cast<PagePlaceholder*>(area.shown());
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(failing->problemText(), QStringLiteral("The database could not be opened."));
    EXPECT_EQ(failing->notBuiltText(), std::nullopt);
    model->setProblems({});
    EXPECT_EQ(failing->notBuiltText(), notAvailable);
    EXPECT_EQ(failing->spinner(), nullptr);

    // The reads set at the start of the test are enough for this page, so it goes straight to the
    // stack without waiting.
    model->setPage(Page::today(testing::kHabitsProduct));
    ASSERT_NE(area.dayStack(), nullptr);
    // The day's page is the overview, built now.
    EXPECT_NE(dynamic_cast<OverviewPage*>(area.dayStack()->dayPage()), nullptr);
    flushSwitchDeletes();
}

// One PageSwitch goes through all the cases, so each screen also has to replace the one before it
// properly.
TEST(PageSwitch, eachPageReachesItsScreenOnceReady)
{
    auto model = testing::habitsModel();
    switchDayReady(*model);
    // The history, the competitors and the reviews are each given for app 1, the app of the day's
    // reads, so that their pages need not wait in the list below.
    StoreHistoryModel history;
    history.app = testing::habitsApp(1, Store::appStore);
    model->setStoreHistoryRead(history);
    MeasuredCompetitors competitors;
    competitors.app = testing::habitsApp(1, Store::appStore);
    model->setCompetitorsRead(competitors);
    model->setReviewsAppID(1);

    SwitchScreens screens;
    PageSwitch area(*model, screens.factory());
    // No read is given for the launch plan, so its entry expects the skeleton, which comes from
    // the factory like any other screen.
    const std::pair<Page, PageScreen> cases[] = {
        {Page::keywordTable(), PageScreen::keywords},
        {Page::ideas(), PageScreen::ideas},
        {Page::nextSteps(), PageScreen::nextSteps},
        {Page::proposer(), PageScreen::proposer},
        {Page::storeHistory(), PageScreen::storeHistory},
        {Page::competitors(), PageScreen::competitors},
        {Page::apps(), PageScreen::apps},
        {Page::settings(), PageScreen::settings},
        {Page::reviews(), PageScreen::reviews},
        {Page::launchPlan(), PageScreen::launchPlanSkeleton},
    };
    for (const auto& [page, screen] : cases) {
        model->setPage(page);
        // The number printed on failure is the screen's value, which tells the cases of the loop
        // apart.
        EXPECT_TRUE(showsSwitchScreen(area.shown(), screen)) << static_cast<int>(screen);
    }

    model->setPage(Page::today(testing::kHabitsProduct));
    // A null stack would crash the next line, so the test stops here if the day's page did not
    // open.
    ASSERT_NE(area.dayStack(), nullptr);
    EXPECT_EQ(area.dayStack()->dayPage()->objectName(), QStringLiteral("overview"));
    switchKeywordReady(*model, 7);
    model->setPage(Page::keyword(1, 7));
    // A keyword page is looked up as the stack's sub page; the day page stays a separate widget
    // beneath it.
    EXPECT_TRUE(showsSwitchScreen(area.dayStack()->subPage(), PageScreen::keyword));
}

// A newer read for the same app and store must leave the screen alone, while a change of store
// must drop it. The two halves are told apart by the widget's address and by the number of times
// it was made.
TEST(PageSwitch, keepsAScreenAcrossNewerReadModelsAndRebuildsItOnAnotherPage)
{
    auto model = testing::habitsModel();
    switchDayReady(*model);
    SwitchScreens screens;
    PageSwitch area(*model, screens.factory());
    model->setPage(Page::keywordTable());
    const QWidget* keywords = area.shown();
    ASSERT_TRUE(showsSwitchScreen(keywords, PageScreen::keywords));

    OverviewModel newer;
    newer.app = testing::habitsApp(1, Store::appStore);
    newer.keywords = 12;
    model->setOverviewRead(newer);
    // The address alone could mislead, since a new widget may be placed where a deleted one was;
    // the count on the next line settles it.
    EXPECT_EQ(area.shown(), keywords);
    EXPECT_EQ(screens.built[PageScreen::keywords], 1);

    // Gone behind the placeholder as soon as the overview is another store's.
    model->setStore(Store::googlePlay);
    EXPECT_NE(dynamic_cast<PagePlaceholder*>(area.shown()), nullptr);
    // No new read is given. The App Store overview from before fits again, so the screen returns
    // at once, but as a second widget. The old pointer is therefore not compared any more.
    model->setStore(Store::appStore);
    EXPECT_TRUE(showsSwitchScreen(area.shown(), PageScreen::keywords));
    EXPECT_EQ(screens.built[PageScreen::keywords], 2);
}

// Making a screen changes the model, which can call back into the page area before the new screen
// is in place. That inner call must not start a second build of the same screen.
TEST(PageSwitch, aScreenThatTouchesTheModelWhileBeingMadeIsMadeOnce)
{
    auto model = testing::habitsModel();
    SwitchScreens screens;
    const PageScreenFactory recording = screens.factory();
    PageSwitch area(*model, [&](PageScreen screen, AppModel& from, QWidget* parent) {
        // The last digit is the number of builds so far: the first build of a screen writes 09:00,
        // and a second one would write 09:01. The model is changed before the widget is made,
        // while the switch is still under way.
        from.setDailyTime(std::string("09:0") + std::to_string(screens.built[screen]));
        return recording(screen, from, parent);
    });
    // From the placeholder to the day-page stack, then between two screens.
    switchDayReady(*model);
    model->setPage(Page::today(testing::kHabitsProduct));
    ASSERT_NE(area.dayStack(), nullptr);
    EXPECT_EQ(area.dayStack()->dayPage()->objectName(), QStringLiteral("overview"));
    model->setPage(Page::ideas());
    EXPECT_TRUE(showsSwitchScreen(area.shown(), PageScreen::ideas));
    EXPECT_EQ(screens.built[PageScreen::overview], 1);
    EXPECT_EQ(screens.built[PageScreen::ideas], 1);
    flushSwitchDeletes();
}

TEST(PagePlaceholder, showsTheProblemInLossElseASpinnerAfterAWait)
{
    // Declared first so that it is in place before the spinner is made and is destroyed after the
    // widgets that animate on it.
    testing::VirtualAnimationClock clock;
    AppModel model{AppModel::Services{}};
    PageSwitch area(model);
    area.resize(600, 400);
    area.show();
    auto* placeholder = dynamic_cast<PagePlaceholder*>(area.shown());
    ASSERT_NE(placeholder, nullptr);
    ASSERT_NE(placeholder->spinner(), nullptr);
    EXPECT_EQ(placeholder->problemText(), std::nullopt);
    clock.advance(140);
    // The spinner exists from the start but stays clear for short waits. It is still at 0 after
    // 140 on the clock and fully shown at 140 + 200 = 340.
    EXPECT_DOUBLE_EQ(placeholder->spinner()->opacity(), 0);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(placeholder->spinner()->opacity(), 1);
    // An 18-point spinner in graphite at the centre of the page area.
    QCoreApplication::sendPostedEvents();
    const QImage waiting = testing::render(area, QSize(600, 400), Appearance::light);
    const QColor graphite = Palette::graphite.resolve(Appearance::light);
    // Counts the pixels close to graphite and requires each to lie within 9 of the centre (300,
    // 200), which is half of 18. The count has to pass 5, or an empty picture would satisfy the
    // loop.
    int inked = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 600; ++x) {
            if (!testing::nearColour(waiting.pixelColor(x, y), graphite, 12)) continue;
            ++inked;
            EXPECT_LE(std::abs(x - 300), 9);
            EXPECT_LE(std::abs(y - 200), 9);
        }
    }
    EXPECT_GT(inked, 5);

    model.setProblems({{"database", "The database could not be opened."}});
    EXPECT_EQ(placeholder->problemText(), QStringLiteral("The database could not be opened."));
    // The spinner is gone as soon as there is a problem, so spinner() has to be asked again and
    // may be null.
    EXPECT_EQ(placeholder->spinner(), nullptr);
    const auto* text = testing::typedChild<ToneLabel>(*placeholder);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->tone(), Palette::loss);
    // Plain text shows any markup characters in a problem's message as they are.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    // Centred on paper.
    QCoreApplication::sendPostedEvents();
    const QImage image = testing::render(area, QSize(600, 400), Appearance::light);
    EXPECT_TRUE(testing::near(image.pixelColor(20, 20), Palette::paper.resolve(Appearance::light)));
    EXPECT_NEAR(text->geometry().center().y(), 200, 2);

    // A new wait shows a new spinner, hidden again at first.
    model.setProblems({});
    ASSERT_NE(placeholder->spinner(), nullptr);
    // The clock already stands at 340, yet the new spinner starts from 0: its delay counts from
    // its own start.
    EXPECT_DOUBLE_EQ(placeholder->spinner()->opacity(), 0);
}

TEST(PageSwitch, theNoAppViewOpensTheAppsPage)
{
    AppModel::Services services;
    services.runtime = std::make_shared<testing::CoreModelRuntime>();
    AppModel model{std::move(services)};
    SwitchScreens screens;
    PageSwitch area(model, screens.factory());
    auto* noApp = dynamic_cast<NoAppView*>(area.shown());
    ASSERT_NE(noApp, nullptr);
    const auto texts = testing::typedChildren<ToneLabel>(*noApp);
    // Must hold before the two texts are read by index. The title comes first and the hint second.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->text(), toQString(Strings::Sidebar::noApp()));
    EXPECT_EQ(texts[1]->text(), toQString(Strings::Sidebar::noAppHint()));
    EXPECT_EQ(noApp->addButton().text(), toQString(Strings::Sidebar::addApp()));

    noApp->addButton().click();
    // The button changes the model's page, and the page area follows from there, so both are
    // checked.
    EXPECT_EQ(model.page(), Page::apps());
    EXPECT_TRUE(showsSwitchScreen(area.shown(), PageScreen::apps));
    flushSwitchDeletes();
}

// Opens the day's page with the overview ready before each test. The framework makes a fresh
// fixture for every test, so the build counts start at zero.
class DayPageUnderSubPages : public ::testing::Test {
protected:
    DayPageUnderSubPages()
    {
        switchDayReady(*model);
        model->setPage(Page::today(testing::kHabitsProduct));
        area.resize(640, 480);
        area.show();
    }

    // Null when the day page is not a scroll area. Tests call it again after a page change and
    // compare addresses to show that the overview was kept.
    QScrollArea* overview() const { return qobject_cast<QScrollArea*>(area.dayStack()->dayPage()); }

    // The order of these three members matters: the page area uses the model and a factory that
    // points at screens, so it must be made last and destroyed first.
    std::unique_ptr<AppModel> model = testing::habitsModel();
    SwitchScreens screens;
    PageSwitch area{*model, screens.factory()};
};

TEST_F(DayPageUnderSubPages, theOverviewUnderAKeywordPageTakesNoInputAndKeepsItsScroll)
{
    QScrollArea* day = overview();
    ASSERT_NE(day, nullptr);
    day->verticalScrollBar()->setValue(1200);
    // Focus is requested before the sub page opens, so that the check below covers an overview
    // that had asked for it.
    day->setFocus();

    switchKeywordReady(*model, 7);
    model->setPage(Page::keyword(1, 7));

    ASSERT_EQ(overview(), day);
    EXPECT_FALSE(day->isVisible());
    EXPECT_FALSE(day->isEnabled());
    EXPECT_FALSE(day->hasFocus());
    QWidget* sub = area.dayStack()->subPage();
    ASSERT_TRUE(showsSwitchScreen(sub, PageScreen::keyword));
    // Whatever the pointer reaches is the sub page; no key press finds the overview either.
    const QPoint middle(320, 240);
    // childAt passes over hidden widgets and gives the innermost child at the point, so an exact
    // match means that the sub page itself covers the middle.
    EXPECT_EQ(area.childAt(middle), sub);
    // A label takes no focus by default; without this the Tab presses would have no proper
    // starting point.
    sub->setFocusPolicy(Qt::StrongFocus);
    sub->setFocus();
    area.activateWindow();
    for (int step = 0; step < 6; ++step) {
        // With no focused widget the key goes to the sub page, so each of the six presses has a
        // receiver.
        QWidget* from = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : sub;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(from, &tab);
        const QWidget* focused = QApplication::focusWidget();
        // isAncestorOf does not count the widget itself, so the overview is compared separately
        // from what it contains.
        EXPECT_FALSE(focused != nullptr && (focused == day || day->isAncestorOf(focused)));
    }
    // Asking directly must fail too, because a disabled widget does not accept focus.
    day->setFocus();
    EXPECT_FALSE(day->hasFocus());

    model->backToToday();
    EXPECT_EQ(model->page(), Page::today(testing::kHabitsProduct));
    ASSERT_EQ(overview(), day);
    EXPECT_TRUE(day->isVisible());
    EXPECT_TRUE(day->isEnabled());
    EXPECT_EQ(day->verticalScrollBar()->value(), 1200);
    EXPECT_EQ(area.dayStack()->subPage(), nullptr);
    const QWidget* reached = area.childAt(middle);
    // The innermost widget at this point is the content inside the scroll area, hence a check on
    // ancestry and not on equality.
    EXPECT_TRUE(reached != nullptr && day->isAncestorOf(reached));
    EXPECT_EQ(screens.built[PageScreen::overview], 1);
    flushSwitchDeletes();
}

TEST_F(DayPageUnderSubPages, eachSubPageVisitStartsAfresh)
{
    switchKeywordReady(*model, 7);
    model->setPage(Page::keyword(1, 7));
    switchKeywordReady(*model, 8);
    model->setPage(Page::keyword(1, 8));
    // Two phrases share one screen kind but not a widget, so nothing of keyword 7 can remain on
    // the page of keyword 8.
    EXPECT_EQ(screens.built[PageScreen::keyword], 2);
    EXPECT_EQ(screens.built[PageScreen::overview], 1);
    flushSwitchDeletes();
}

TEST(DayPageStack, aSubPageOpenedBeforeTheDayPageWasReadyHasNothingUnderIt)
{
    auto model = testing::habitsModel();
    SwitchScreens screens;
    PageSwitch area(*model, screens.factory());
    // Only the keyword's read is given, so the sub page can open while the day's page has nothing
    // to show.
    switchKeywordReady(*model, 7);
    model->setPage(Page::keyword(1, 7));
    ASSERT_NE(area.dayStack(), nullptr);
    EXPECT_EQ(area.dayStack()->dayPage(), nullptr);

    model->setPage(Page::today(testing::kHabitsProduct));
    // Still without an overview read, the day page is made as the skeleton. Going to it also takes
    // the sub page away.
    EXPECT_TRUE(showsSwitchScreen(area.dayStack()->dayPage(), PageScreen::overviewSkeleton));
    EXPECT_EQ(area.dayStack()->subPage(), nullptr);

    // The experiment page leaves the page area empty.
    model->setPage(Page::experiment(testing::kHabitsProduct, 3));
    EXPECT_EQ(area.dayStack()->dayPage(), nullptr);
    EXPECT_EQ(area.dayStack()->subPage(), nullptr);
    flushSwitchDeletes();
}

// Until its read comes, the day page shows the overview's shape, not a spinner.
TEST(PageSwitch, theDayPageWaitsOnTheOverviewsShape)
{
    auto model = testing::habitsModel();
    // No factory is passed, so the window's real screens are used and the real skeleton type can
    // be checked.
    PageSwitch area(*model);
    model->setPage(Page::today(testing::kHabitsProduct));
    ASSERT_NE(area.dayStack(), nullptr);
    EXPECT_NE(dynamic_cast<OverviewSkeleton*>(area.dayStack()->dayPage()), nullptr);
    flushSwitchDeletes();
}

} // namespace
} // namespace tallisk
