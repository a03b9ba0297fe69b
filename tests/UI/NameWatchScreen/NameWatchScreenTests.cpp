/*
 * Checks the page about an app that turns up in searches for the user's own app name, from its
 * small parts up to the whole page opened through the window model. The chart, strip and card
 * tests build a part from hand-made data and ask it for geometry, tones or pixels. The screen
 * tests turn a NameWatchDetail into a NameWatchPage, build an unanimated screen on it and read the
 * texts and buttons in its widget tree. The last test writes rows to a database and lets the model
 * load them, so it covers the path from stored results to visible words.
 */
#include "NameWatchScreen/NameWatchScreen.h"

#include "AppModel/AppModel.h"
#include "NameWatchScreen/NameStrip.h"
#include "NameWatchScreen/NameWatchChart.h"
#include "NameWatchScreen/NameWatchDetailPage.h"
#include "NameWatchScreen/NameWatchGallery.h"
#include "NameWatchScreen/NameWatchSkeleton.h"
#include "PreviewRenderer/PreviewRenderer.h"
#include "NameWatchScreen/ResultCard.h"
#include "Pages/PageSwitch.h"
#include "Records/Calendar.h"
#include "Strings/Language.h"
#include "Strings/NameWatchDetail.h"
#include "Strings/Today.h"
#include "Theme/QtText.h"
#include "Theme/WrappedText.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Model/Support/ModelDataFolder.h"
#include "Support/RunKit.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"
#include "UI/Support/TypedChildren.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using WatchStanding = NameWatchDetail::Standing;

// Every text the view shows (labels, wrapped texts and buttons), in tree order.
QStringList watchTexts(const QWidget& root)
{
    // The root's own text is not included, since findChildren() returns descendants alone.
    QStringList texts;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the child would be seen if the root were shown, so this also
        // works on screens that never are.
        if (!child->isVisibleTo(&root)) continue;
        QString text;
        // The casts run in turn and a later match replaces an earlier one, so a widget adds at
        // most one text. Widgets without text are left out.
        if (const auto* label = qobject_cast<const QLabel*>(child)) text = label->text();
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(child)) text = wrapped->text();
        if (const auto* line = dynamic_cast<const LegendLine*>(child)) text = line->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(child)) text = button->text();
        if (!text.isEmpty()) texts.append(text);
    }
    return texts;
}

// The whole text of one widget must match, not a part of it, and the case counts: “UNITED STATES”
// and “United States” are different texts here.
bool watchShows(const QWidget& root, std::string_view text)
{
    return watchTexts(root).contains(toQString(text));
}

// Unlike watchTexts(), this counts hidden strips too, so a count of 0 means that none was built.
std::size_t stripCount(const QWidget& root)
{
    std::size_t count = 0;
    for (const QWidget* child : root.findChildren<QWidget*>())
        count += dynamic_cast<const NameStrip*>(child) != nullptr ? 1 : 0;
    return count;
}

// Gives the first visible button with exactly this title, or null if there is none. Tests use the
// null to prove that a button was left out.
QAbstractButton* watchButton(const QWidget& root, std::string_view title)
{
    for (auto* button : root.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&root) && button->text() == toQString(title)) return button;
    }
    return nullptr;
}

NameWatchPage::Chart chartOf(std::vector<WatchStanding> yours, std::vector<WatchStanding> theirs,
                             std::size_t lanes)
{
    // Day i of the chart is March 1 plus i days, with the standings of both apps read at the same
    // index, so `theirs` must be at least as long as `yours`. Of the lanes, the second alone has
    // its flag set.
    NameWatchPage::Chart chart;
    for (std::size_t i = 0; i < yours.size(); ++i)
        chart.days.push_back(
            {Day{2026, 3, 1}.adding(static_cast<std::int64_t>(i)), yours[i], theirs[i]});
    for (std::size_t i = 0; i < lanes; ++i)
        chart.lanes.push_back({"App", i == 1, {}});
    return chart;
}

NameWatchScreen* watchScreen(const NameWatchPage& page, NameWatchInputs inputs = {})
{
    // These two override whatever the caller put in the inputs, so a test cannot turn scrolling or
    // animation on through here. The screen comes back without an owner; the caller must hold it
    // or give it a parent.
    inputs.scrolls = false;
    inputs.animates = false;
    return new NameWatchScreen(page, std::move(inputs));
}

// Runs the event loop until `done` holds or `limit` has passed on the wall clock.
template <typename Done> bool watchWait(Done done, std::chrono::milliseconds limit)
{
    // The condition is tested before any event is handled and once more at the end, so one that
    // comes true in the last pass still counts. A pass is asked to stop after 20 ms, so the limit
    // can be overrun slightly.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limit.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

std::vector<QPointF> pointsOf(const QPainterPath& path)
{
    // For a path of straight lines the elements are its corner points, with a move and a line both
    // giving one point.
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.emplace_back(path.elementAt(i));
    return points;
}

TEST(NameWatchChart, linesJoinOnlyRunsOfTwoOrMoreRankedDays)
{
    const auto r = [](int rank) { return WatchStanding::at(rank); };
    const auto line = NameWatchChart::line({r(1), r(2), r(3)}, {0, 100, 3});
    // Three days over 0 to 100 stand 50 apart, and each rank lies 22 points under the one before,
    // starting at 24: rank 2 is at 46 and rank 3 at 68.
    EXPECT_EQ(pointsOf(line), (std::vector<QPointF>{{0, 24}, {50, 46}, {100, 68}}));
    EXPECT_TRUE(line.elementAt(0).isMoveTo());

    const auto broken =
        NameWatchChart::line({r(2), WatchStanding::notInTop(), r(1), r(4)}, {0, 90, 4});
    // Four days over 0 to 90 stand 30 apart. The rank on day 0 has no ranked neighbour and leaves
    // no point, so the path begins with day 2 at x 60.
    EXPECT_EQ(pointsOf(broken), (std::vector<QPointF>{{60, 24}, {90, 90}}));

    // A plot for a single day has no gap between days to divide by, so the points must stay at the
    // left edge.
    const auto single = NameWatchChart::line({r(5), r(5)}, {116, 300, 1});
    for (const QPointF& point : pointsOf(single))
        EXPECT_EQ(point.x(), 116);
}

TEST(NameWatchChart, isAsHighAsItsLanesAndDrawsRankRowsFromItsLeftEdge)
{
    // A day without a search has no rank, so no line runs across the pixels sampled below.
    const auto day = WatchStanding::notSearched();
    for (std::size_t lanes : {0, 1, 2}) {
        NameWatchChart chart(chartOf({day}, {day}, lanes), false, "1|2");
        // The lanes add 17 points each to a base of 128: 128, 145 and 162.
        EXPECT_EQ(chart.height(), 128 + 17 * static_cast<int>(lanes)) << lanes;
    }
    NameWatchChart narrow(chartOf({day}, {day}, 1), false, "1|2");
    narrow.resize(100, narrow.height());
    EXPECT_EQ(narrow.plot().left, 116);
    // The widget is 100 wide, less than the left edge at 116, yet the right edge stays one point
    // beyond the left so that the plot keeps a positive width.
    EXPECT_EQ(narrow.plot().right, 117);

    NameWatchChart chart(chartOf({day, day}, {day, day}, 1), false, "1|2");
    const QImage image = testing::render(chart, {400, 145}, Appearance::light);
    const QColor rule = Palette::rule.resolve(Appearance::light);
    const QColor paper = Palette::paper.resolve(Appearance::light);
    // The five rank rows lie 22 points apart. A pixel at x 112 is left of the plot and one 11
    // points lower is between two rows, so both must be bare paper.
    for (int y : {24, 46, 68, 90, 112}) {
        EXPECT_TRUE(testing::near(image.pixelColor(120, y), rule, 24)) << y;
        EXPECT_TRUE(testing::near(image.pixelColor(300, y), rule, 24)) << y;
        EXPECT_TRUE(testing::near(image.pixelColor(112, y), paper)) << y;
        EXPECT_TRUE(testing::near(image.pixelColor(300, y + 11), paper)) << y;
    }
}

TEST(NameWatchChart, drawsItsLinesInOncePerPairOfApps)
{
    const auto day = WatchStanding::at(1);
    // The set of drawn keys is shared by all charts of the process, so this key must not be used
    // by another test.
    const std::string key = "77|drawn-once";
    NameWatchChart still(chartOf({day}, {day}, 1), false, key);
    EXPECT_EQ(still.progress(), 1);
    // A chart built without animation stands complete at once and does not use up the pair's one
    // drawing.
    EXPECT_FALSE(NameWatchChart::drawn().contains(key));

    NameWatchChart first(chartOf({day}, {day}, 1), true, key);
    EXPECT_EQ(first.progress(), 0);
    // Showing the animated chart is what has to put the key in the set; the next chart with that
    // key then starts complete although it asks for animation.
    first.show();
    EXPECT_TRUE(NameWatchChart::drawn().contains(key));
    NameWatchChart again(chartOf({day}, {day}, 1), true, key);
    EXPECT_EQ(again.progress(), 1);
}

TEST(NameStrip, anEllipsisStandsWhereTheCardsPassBeyondTheTopFive)
{
    // Makes cards that differ in `beyond` alone, as the breaks depend on nothing else here.
    const auto cards = [](std::vector<bool> beyond) {
        std::vector<NameWatchPage::Card> list;
        for (bool each : beyond) {
            NameWatchPage::Card card;
            card.beyond = each;
            list.push_back(card);
        }
        return list;
    };
    using Breaks = std::vector<std::size_t>;
    EXPECT_EQ(NameStrip::breaksOf(cards({false, false, false, false, false, true})), Breaks{5});
    EXPECT_EQ(NameStrip::breaksOf(cards({false, false})), Breaks{});
    // A break needs a card from the top five before it, so a strip made up of cards beyond has
    // none.
    EXPECT_EQ(NameStrip::breaksOf(cards({true, true})), Breaks{});
    // Each step from a card within to a card beyond is a break, given as the index of the latter:
    // here cards 1 and 4. Card 2 follows another card beyond and adds nothing.
    EXPECT_EQ(NameStrip::breaksOf(cards({false, true, true, false, true})), (Breaks{1, 4}));
}

TEST(ResultCard, marksTheUsersAppAndTheNewcomerAndShortensATagThatDoesNotFit)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    NameWatchPage::Card you{1, "100", "Habits", "5,400 ratings", true, true, "You", false};
    ResultCard yours(you, Store::appStore);
    yours.resize(220, 140);
    EXPECT_EQ(yours.borderTone(), Palette::signal);
    EXPECT_EQ(yours.borderWidth(), 2);
    EXPECT_EQ(yours.shownTag(), QStringLiteral("YOU"));
    // The accessible name keeps the tag as it was given, “You”, while the drawn tag is in
    // capitals.
    EXPECT_EQ(yours.accessibleName(), QStringLiteral("1, Habits, You, 5,400 ratings"));

    NameWatchPage::Card newcomer{
        3, "900", "Rival", "No ratings read", false, true, "New since Feb 26", false};
    ResultCard wide(newcomer, Store::appStore);
    wide.resize(240, 140);
    EXPECT_EQ(wide.borderTone(), Palette::ink);
    EXPECT_EQ(wide.borderWidth(), 1.5);
    EXPECT_EQ(wide.shownTag(), QStringLiteral("NEW SINCE FEB 26"));
    // The same card at 70 points instead of 240 falls back to the first word of its tag rather
    // than cutting it in the middle.
    ResultCard narrow(newcomer, Store::appStore);
    narrow.resize(70, 140);
    EXPECT_EQ(narrow.shownTag(), QStringLiteral("NEW"));

    ResultCard other({2, "800", "Other", "12 ratings", false, false, std::nullopt, false},
                     Store::appStore);
    EXPECT_EQ(other.borderTone(), Palette::rule);
    // Without a tag there is nothing to show, and the border drops to the plain rule tone.
    EXPECT_EQ(other.shownTag(), std::nullopt);
}

TEST(NameWatchScreen, showsTheHeadlineStripsChartAndToldPanelOfASample)
{
    // The expected texts are English literals, so the language is fixed for the length of the
    // test.
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto page = NameWatchPage::make(sampleNameWatch(), "hooks.slack.com");
    std::unique_ptr<NameWatchScreen> screen(watchScreen(page));
    EXPECT_TRUE(watchShows(*screen, "Habit Hero – Streak Planner now shows up when people search "
                                    "“habits daily tracker”"));
    EXPECT_TRUE(watchShows(*screen, "ON YOUR NAME, LAST 14 DAYS"));
    EXPECT_TRUE(watchShows(*screen, Strings::NameWatchDetail::notInTopFive()));
    EXPECT_TRUE(watchShows(*screen, Strings::NameWatchDetail::notSearched()));
    EXPECT_TRUE(watchShows(*screen, *page.told));
    EXPECT_TRUE(watchShows(*screen, Strings::NameWatchDetail::alertSettings()));
    EXPECT_EQ(stripCount(*screen), 2u);
    ASSERT_NE(screen->picker(), nullptr);
    // An id is made of the store and country, a bar, and the name searched for.
    EXPECT_EQ(screen->shownChart()->id, "ios:us|habits daily tracker");

    screen->choose("ios:gb|habits daily tracker");
    EXPECT_EQ(screen->chart()->chart().id, "ios:gb|habits daily tracker");
    // The British chart has no day without a search.
    EXPECT_FALSE(watchShows(*screen, Strings::NameWatchDetail::notSearched()));
    // An id that matches no chart leads back to the first one, not to the British chart shown just
    // before.
    screen->choose("nowhere");
    EXPECT_EQ(screen->chart()->chart().id, "ios:us|habits daily tracker");
}

TEST(NameWatchScreen, leavesOutWhatThePageDoesNotHold)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    NameWatchDetail detail = sampleNameWatch();
    detail.alert = std::nullopt;
    // With one country there is nothing to pick from, so its name stands as plain text in place of
    // the picker.
    detail.countries.resize(1);
    std::unique_ptr<NameWatchScreen> one(watchScreen(NameWatchPage::make(detail, std::nullopt)));
    EXPECT_EQ(one->picker(), nullptr);
    EXPECT_TRUE(watchShows(*one, "United States"));
    EXPECT_EQ(watchButton(*one, Strings::NameWatchDetail::dismiss()), nullptr);
    EXPECT_EQ(watchButton(*one, Strings::NameWatchDetail::alertSettings()), nullptr);

    // With no country at all the chart is null and a single message replaces the headed strips, so
    // callers of chart() must allow for null.
    detail.countries.clear();
    std::unique_ptr<NameWatchScreen> none(watchScreen(NameWatchPage::make(detail, std::nullopt)));
    EXPECT_EQ(none->chart(), nullptr);
    EXPECT_TRUE(watchShows(*none, Strings::NameWatchDetail::nothingKept()));
    EXPECT_FALSE(watchShows(*none, "ON YOUR NAME, LAST 14 DAYS"));
    EXPECT_EQ(stripCount(*none), 0u);
}

TEST(NameWatchScreen, theFollowButtonFollowsTheRunOfTheWindowModel)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    using Look = NameWatchScreen::FollowLook;
    const std::string id = sampleNameWatch().storeID;
    struct Case {
        FollowState state;
        bool followed;
        Look look;
    };
    // The order of the rules shows in these cases. An app already followed, or whose id is in the
    // second set, reads as following even while a run goes on; an id in the first set is busy; a
    // run that does not concern this app makes the button wait.
    const std::vector<Case> cases{
        {{}, false, Look::button},
        {{}, true, Look::following},
        {{{}, {id}, false}, false, Look::following},
        {{{id}, {}, true}, false, Look::busy},
        {{{}, {}, true}, false, Look::waiting},
        {{{id}, {id}, true}, false, Look::following},
    };
    for (const auto& each : cases) {
        NameWatchDetail detail = sampleNameWatch();
        detail.followed = each.followed;
        NameWatchInputs inputs;
        inputs.followState = each.state;
        std::unique_ptr<NameWatchScreen> screen(
            watchScreen(NameWatchPage::make(detail, std::nullopt), inputs));
        EXPECT_EQ(screen->followLook(), each.look);
    }

    int follows = 0;
    NameWatchInputs inputs;
    inputs.follow = [&] { ++follows; };
    std::unique_ptr<NameWatchScreen> screen(
        watchScreen(NameWatchPage::make(sampleNameWatch(), std::nullopt), inputs));
    screen->setFollow({{id}, {}, true});
    EXPECT_EQ(screen->followLook(), Look::busy);
    screen->setFollow({{}, {id}, false});
    // Objects given to deleteLater() go when their event is handled, and no event loop runs here.
    // Handling those events now keeps a widget on its way out from being read as part of the
    // screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watchShows(*screen, Strings::Today::following()));
}

TEST(NameWatchScreen, itsLinksAndEscapeLeaveThroughTheirActions)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    NameWatchDetail detail = sampleNameWatch();
    // The user's app is on Google Play, which decides where the listing link leads; the country
    // code “fr” must come out as FR in it.
    detail.app = TrackedApp{1, Store::googlePlay, "com.habits", "Habits", true, std::nullopt};
    detail.storeID = "com.rival.app";
    detail.countries.front().country = "fr";
    std::vector<QUrl> opened;
    int backs = 0;
    int dismissals = 0;
    int settings = 0;
    NameWatchInputs inputs;
    inputs.open = [&](const QUrl& url) { opened.push_back(url); };
    inputs.back = [&] { ++backs; };
    inputs.dismiss = [&] { ++dismissals; };
    inputs.openSettings = [&] { ++settings; };
    auto* screen = watchScreen(NameWatchPage::make(detail, std::nullopt), inputs);
    QWidget window;
    // The window takes ownership of the screen. It is declared after the counters and the list, so
    // it goes before the things its closures refer to.
    screen->setParent(&window);
    window.show();

    watchButton(*screen, Strings::NameWatchDetail::seeListing())->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened.front().toString().endsWith(QStringLiteral("&gl=FR")))
        << opened.front().toString().toStdString();
    EXPECT_EQ(opened.front().host(), QStringLiteral("play.google.com"));
    watchButton(*screen, Strings::NameWatchDetail::dismiss())->click();
    watchButton(*screen, Strings::NameWatchDetail::alertSettings())->click();
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(settings, 1);

    // A key event sent straight to a widget never reaches the shortcut map; QTest's goes
    // through it, as a typed key does, in the active window.
    window.activateWindow();
    // The shortcut works in the active window only, and activation is granted by the platform some
    // time after it is asked for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(backs, 1);
    auto* back = testing::typedChild<BackLink>(*screen);
    ASSERT_NE(back, nullptr);
    back->click();
    // Escape and the link share one action, so the count goes from 1 to 2.
    EXPECT_EQ(backs, 2);
}

TEST(NameWatchSkeleton, staysUnseenForItsFirstMomentThenFadesIn)
{
    NameWatchSkeleton skeleton(QStringLiteral("Habits, Overview"));
    skeleton.resize(800, 600);
    skeleton.show();
    EXPECT_FALSE(skeleton.shown());
    EXPECT_EQ(skeleton.opacity(), 0);
    // This runs on real time. The five seconds are room for a busy machine, and the wait ends as
    // soon as the fade is complete.
    EXPECT_TRUE(watchWait([&] { return skeleton.opacity() >= 1; }, std::chrono::seconds(5)));
    EXPECT_TRUE(skeleton.shown());
}

TEST(PreviewRenderer, picturesThePageAtTwicePointsAndThrowsWithoutItsFolder)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::TemporaryFolder folder;
    const auto file = folder / "page.png";
    PreviewRenderer::nameWatch(sampleNameWatch(), std::nullopt, true, 400, 300, file);
    const QImage picture(QString::fromStdString(file.string()));
    // 400 by 300 points make 800 by 600 pixels. The `true` above asks for the dark appearance,
    // which the corner pixel confirms.
    EXPECT_EQ(picture.size(), QSize(800, 600));
    EXPECT_TRUE(testing::near(picture.pixelColor(4, 4), Palette::paper.resolve(Appearance::dark)));

    const auto nowhere = folder / "missing" / "page.png";
    EXPECT_THROW(
        PreviewRenderer::nameWatch(sampleNameWatch(), std::nullopt, false, 400, 300, nowhere),
        PreviewRenderer::Failure);
    // The failure must leave nothing behind at the path, not even an empty file.
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// The page on a data folder: a newcomer third on the user's app name in the US today, the page
// opened through the window model and the page area.
TEST(NameWatchDetailPage, showsTheNewcomerOfADataFolder)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    auto& db = world.parts->core->db();
    const Day today = testing::ModelDataFolder::today();
    testing::RunScenario scenario(db);
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Habits");
    std::vector<NameResult> rows;
    for (int rank = 1; rank <= 3; ++rank) {
        NameResult row;
        row.rank = rank;
        // The user's app is first, another app second and the newcomer third, so the last row is
        // the one the page is about.
        row.storeID = rank == 1 ? "100" : rank == 2 ? "800" : "900";
        row.name = rank == 1 ? "Habits" : rank == 2 ? "Other" : "Rival";
        row.isSelf = rank == 1;
        rows.push_back(row);
    }
    db.keepNameSearch(rows, today, "ios:us", *own.id, "habits");
    auto& model = *world.model;
    model.setProducts(groupProducts({own}));
    PageSwitch area(model);
    // The page is named by the user's app and the store id of the rival, the same “900” as in the
    // third row.
    model.setPage(Page::nameWatch(*own.id, "900"));
    // Loading goes on in the event loop, so it must settle before the shown widget is looked at.
    testing::settleModel();
    QWidget* shown = area.shown();
    ASSERT_NE(shown, nullptr);
    const auto* page = testing::typedChild<NameWatchDetailPage>(*shown);
    // The search covers the children, so the shown widget is tried as well in case it is the page
    // itself.
    if (page == nullptr) page = dynamic_cast<NameWatchDetailPage*>(shown);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->screen(), nullptr);
    EXPECT_TRUE(watchShows(*page, "Rival now shows up when people search “habits”"));
    EXPECT_TRUE(watchShows(*page, "UNITED STATES")) << watchTexts(*page).join("|").toStdString();
}

} // namespace
} // namespace tallisk
