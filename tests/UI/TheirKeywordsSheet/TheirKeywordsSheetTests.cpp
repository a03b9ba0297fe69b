/*
 * Tests the search for a competitor's keywords, from the database and a loopback store up to the
 * sheet on screen. A sheet asks the kept models for the one that fits the app on screen and the
 * target; its panel draws that model and follows its changes. Tests that need real searches or
 * tracking build a loopback world and let its queued work settle before they look. Those about
 * wording or layout use preview models or an AppModel without services.
 */
#include "TheirKeywordsSheet/TheirKeywordsSheet.h"

#include "AppModel/AppModel.h"
#include "Controls/TextLinkButton.h"
#include "Navigation/Product.h"
#include "AppModel/TheirKeywordsModels.h"
#include "Records/FoundCompetitor.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/StoreHosts.h"
#include "Strings/Ideas.h"
#include "Strings/Language.h"
#include "Strings/Lists.h"
#include "Strings/Notice.h"
#include "Strings/TheirKeywords.h"
#include "Strings/Work.h"
#include "TheirKeywordsSheet/TheirKeywordsPanel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/SheetPlacement.h"
#include "Theme/ToneLabel.h"
#include "Theme/WrappedText.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Model/Support/ModelDataFolder.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"
#include "UI/Support/Render.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Answer = testing::LoopbackServer::Answer;

// The rival's store id. The loopback answers, the stored run and the targets all use it, which is
// what lets a search result be recognised as this competitor.
const std::string kSleepRival = "3001";

// Search hints in the store's property-list shape: the same `count` completions for any prefix.
std::string sleepHints(int count)
{
    std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                        R"(<plist version="1.0"><dict><key>hints</key><array>)";
    // Numbering starts at 1, so sleepHints(2) offers "sleep sound 1" and "sleep sound 2" with
    // priorities 1 and 2.
    for (int n = 1; n <= count; ++n) {
        plist += "<dict><key>priority</key><integer>" + std::to_string(n) +
                 "</integer><key>term</key><string>sleep sound " + std::to_string(n) +
                 "</string></dict>";
    }
    return plist + "</array></dict></plist>";
}

// The sheet of a rival named "Sleep Tracker: Smart Alarm" over a data folder and the store on
// 127.0.0.1: a phrase measured for another of the user's apps showed the rival last week.
TEST(TheirKeywordsSheet, searchesTheListingAfterMeasuredPhrasesThenSearchesNothingMoreThatDay)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    auto& db = world.db();
    const Day today = world.parts->core->today();
    const Market us = Market::appStore("us", "en");
    testing::RunScenario scenario(db);
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Dozy");
    scenario.track(own, scenario.phrase("sleep diary", us), today.adding(-20));
    const TrackedApp other = scenario.ownApp(Store::appStore, "101", "Dozy Kids");
    const auto measured = scenario.phrase("white noise", us);
    scenario.track(other, measured, today.adding(-20));
    // This saved result is what ties "white noise" to the rival, so it has to be searched first
    // below. "sleep diary", which the user's own app tracks, has no saved result.
    db.saveSerp(today.adding(-2), *measured.id, {SearchEntry{kSleepRival, "Rival", {}}});
    // Every search lists the rival second, under the term it was asked for.
    world.server.setGate([](const testing::LoopbackServer::Request& request) {
        // Left empty for anything but a native search with a term; the hints are answered by the
        // handler registered below.
        std::optional<Answer> answer;
        const auto at = request.target.find("term=");
        if (request.path != testing::kNativeSearchPath || at == std::string::npos) return answer;
        // Skips the five characters of "term=" and stops at the next "&": "term=white%20noise&x=1"
        // gives "white%20noise".
        std::string term = request.target.substr(at + 5);
        term = term.substr(0, term.find('&'));
        // Each turn replaces one "%20" by a space, so the loop ends when none is left and
        // "white%20noise" becomes "white noise". Other escapes stay as they are; the terms used
        // here have none.
        for (std::size_t space = term.find("%20"); space != std::string::npos;
             space = term.find("%20"))
            term.replace(space, 3, " ");
        answer = Answer::text(testing::nativeSearchAnswer(term, {"1", kSleepRival}));
        return answer;
    });
    // 70 completions are more than the 60 searches a run announces, so the supply of phrases
    // cannot end it early.
    world.server.on("GET", std::string(kAppStoreSearchHost),
                    "/WebObjects/MZSearchHints.woa/wa/hints", Answer::text(sleepHints(70)));

    auto& model = *world.model;
    // The model is given only the app on screen. The second app, whose phrase was measured, is
    // known to the database alone.
    model.setProducts(groupProducts({own}));
    model.setPage(Page::competitors());
    testing::settleModel();
    model.setTrackedMarkets({{*own.id, {{"us", us}}}});

    TheirKeywordsModels models;
    // The name and subtitle matter here: the words to search are drawn from them.
    FoundCompetitor found;
    found.app = FoundApp{
        Store::appStore, kSleepRival, "Sleep Tracker: Smart Alarm", "Track your sleep & snore", {}};
    found.countries = {"us"};
    TheirKeywordsSheet sheet(model, models, TheirKeywords::targetOf(found));
    testing::settleModel();
    auto* panel = sheet.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->model().country(), "us");
    EXPECT_EQ(panel->actionText(), toQString(Strings::TheirKeywords::find()));

    // Notes the button's text at each change, because the progress texts come and go while
    // settleModel() runs and only the last would be left to read. The panel is the connection's
    // context, so the connection ends with it.
    QStringList shown;
    QObject::connect(&panel->model(), &TheirKeywordsModel::changed, panel,
                     [&] { shown.append(panel->actionText()); });
    panel->model().start();
    testing::settleModel();
    EXPECT_TRUE(shown.contains(QStringLiteral("Searching 1 of 60\u2026")))
        << shown.join(" | ").toStdString();

    std::vector<std::string> searched;
    // Keeps the searches in the order they reached the server and leaves out the requests for
    // hints.
    for (const auto& request : world.server.requests()) {
        if (request.path == testing::kNativeSearchPath) searched.push_back(request.target);
    }
    // Must stop the test when it fails: the comparison below takes begin() + 10.
    ASSERT_GE(searched.size(), 10u)
        << ::testing::PrintToString(searched) << " " << panel->model().ending().value_or("");
    // The order under test: the measured phrase, the two phrases of the name, its four single
    // words, the new words of the subtitle, then the first completion. That is 1 + 2 + 4 + 2 + 1 =
    // 10. From "Track your sleep & snore" only "track" and "snore" are left, as "sleep" came
    // earlier and "your" is not searched.
    std::vector<std::string> expected;
    for (const auto* term : {"white%20noise", "sleep%20tracker", "smart%20alarm", "sleep",
                             "tracker", "smart", "alarm", "track", "snore", "sleep%20sound%201"})
        expected.push_back(testing::nativeSearchTarget(term));
    EXPECT_EQ(std::vector<std::string>(searched.begin(), searched.begin() + 10), expected);
    // The run ended by itself, so the button tells that today's search is done and no reason for
    // an early end is given.
    EXPECT_EQ(panel->actionText(), toQString(Strings::TheirKeywords::searchedToday()));
    EXPECT_EQ(panel->model().ending(), std::nullopt);

    // Pressed again the same day: nothing goes to the store.
    const auto requests = world.server.requests().size();
    panel->model().start();
    testing::settleModel();
    // The count covers each kind of request, hints included, so a second start must not even ask
    // for completions.
    EXPECT_EQ(world.server.requests().size(), requests);
    EXPECT_EQ(panel->actionText(), toQString(Strings::TheirKeywords::searchedToday()));
    // The same competitor opens on the same model.
    EXPECT_EQ(models.model(TheirKeywords::targetOf(found), model), &panel->model());
}

// One state of the stored run and of a search under way, with the button text it must give.
struct ActionCase {
    const char* name;
    std::optional<int> daysAgo; // none: nothing stored
    bool finished;
    // A search under way, or none. When present, it decides the text over the stored run.
    std::optional<TheirKeywords::Progress> running;
    std::string expected;
};

class TheirKeywordsAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(TheirKeywordsAction, offersWhatTheStoredRunAndTheSearchAllow)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto& c = GetParam();
    const Day today = Day::of(std::chrono::system_clock::now(), Calendar::utc());
    std::optional<TheirKeywords::Result> result;
    // No daysAgo leaves the result empty, as for a competitor never searched; 0 is a run dated
    // today and 1 one dated yesterday.
    if (c.daysAgo) result = TheirKeywords::Result{today.adding(-*c.daysAgo), 12, c.finished, {}};
    // A preview model takes its result and progress as given, so neither a database nor an owner
    // is needed and the panel gets a null one.
    auto model = TheirKeywordsModel::preview(
        {Store::appStore, kSleepRival, "Sleep Tracker", std::nullopt, "us"},
        {1, Store::appStore, "100", "Dozy", true, std::nullopt},
        {{"us", Market::appStore("us", "en")}}, result, c.running);
    const TheirKeywordsPanel panel(*model, nullptr, {});
    EXPECT_EQ(panel.actionText(), toQString(c.expected));
}

// A run stopped today can continue, one finished today has to wait, and one finished on an earlier
// day can be repeated. The last three share the stored run of "stoppedToday", yet show their
// progress and not "Continue". The text counts the item being worked on: 3 done of 12 reads "4 of
// 12", while 60 of 60 stays at 60 and does not become 61.
INSTANTIATE_TEST_SUITE_P(
    Cases, TheirKeywordsAction,
    ::testing::Values(
        ActionCase{"nothingStored", std::nullopt, false, std::nullopt, "Find Their Keywords"},
        ActionCase{"stoppedToday", 0, false, std::nullopt, "Continue"},
        ActionCase{"finishedToday", 0, true, std::nullopt, "Searched Today"},
        ActionCase{"finishedYesterday", 1, true, std::nullopt, "Search Again"},
        ActionCase{"reading", 0, false, TheirKeywords::Progress{}, "Reading their words\u2026"},
        ActionCase{"lastSearch", 0, false,
                   TheirKeywords::Progress{TheirKeywords::Phase::searching, 60, 60},
                   "Searching 60 of 60\u2026"},
        ActionCase{"estimating", 0, false,
                   TheirKeywords::Progress{TheirKeywords::Phase::estimating, 3, 12},
                   "Popularity 4 of 12\u2026"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TheirKeywordsModel, putsTheBigMarketsFirstThenTheOthersAlphabetically)
{
    // "us" comes before "mx" against the alphabet, so the big markets have a ranking of their own.
    // "aa" and "zz" follow in alphabetical order.
    EXPECT_EQ(TheirKeywordsModel::order({"mx", "us", "zz", "aa"}),
              (std::vector<std::string>{"us", "mx", "aa", "zz"}));
    // A target's country outside the app's markets opens on the first of the order.
    const auto model = TheirKeywordsModel::preview(
        {Store::appStore, kSleepRival, "Sleep Tracker", std::nullopt, "fr"},
        {1, Store::appStore, "100", "Dozy", true, std::nullopt},
        {{"de", Market::appStore("de", "de")}, {"us", Market::appStore("us", "en")}}, std::nullopt,
        std::nullopt);
    // "fr" is not among the app's markets, and "us" is taken over "de" although "de" comes first
    // in the map.
    EXPECT_EQ(model->country(), "us");
}

// The usual target of the tests below. The country can be left empty or changed, since it only
// suggests where the sheet opens.
TheirKeywords::Target sleepRival(std::optional<std::string> country = std::string("us"))
{
    return {Store::appStore, kSleepRival, "Sleep Tracker", std::nullopt, std::move(country)};
}

const TrackedApp kDozy{1, Store::appStore, "100", "Dozy", true, std::nullopt};

// Every text the panel shows (labels and buttons), in tree order.
QStringList panelTexts(const QWidget& root)
{
    QStringList texts;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        // isVisibleTo() answers as if the root were on screen, so the texts can be read from a
        // panel that was never shown, without those of hidden children.
        if (!child->isVisibleTo(&root)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(child)) texts.append(label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            texts.append(button->text());
        // Unlike qobject_cast, dynamic_cast does not need the class to carry Q_OBJECT.
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(child))
            texts.append(wrapped->text());
    }
    return texts;
}

TEST(TheirKeywordsModel, saysHowASearchEndedOnlyWhenItStoppedEarly)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    using TheirKeywords::Ending;
    // The two ordinary endings have no words of their own: the count is ignored and nothing is
    // returned. The endings below put the number of searches made into their sentence.
    EXPECT_EQ(TheirKeywordsModel::words(Ending::finished, 12), std::nullopt);
    EXPECT_EQ(TheirKeywordsModel::words(Ending::alreadyToday, 12), std::nullopt);
    EXPECT_EQ(TheirKeywordsModel::words(Ending::stopped, 12),
              "Stopped after 12 searches: \u201CContinue\u201D goes on from there today.");
    EXPECT_EQ(TheirKeywordsModel::words(Ending::unanswered, 3),
              "The store stopped answering after 3 searches: \u201CContinue\u201D in a moment.");
}

// The sheet says why it cannot open, never "Database unavailable." whatever happened.
TEST(TheirKeywordsSheet, withoutAModelSaysWhyAndOffersDone)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    TheirKeywordsModels models;
    // Opens a sheet that must have no panel, checks that Done is offered all the same and returns
    // the reason shown. The text is empty when the sheet shows none, which fails the comparison at
    // the call.
    const auto note = [&](AppModel& owner, const TheirKeywords::Target& target) {
        TheirKeywordsSheet sheet(owner, models, target);
        EXPECT_EQ(sheet.panel(), nullptr);
        EXPECT_TRUE(panelTexts(sheet).contains(toQString(Strings::TheirKeywords::done())));
        return sheet.unavailable() != nullptr ? sheet.unavailable()->text() : QString();
    };

    // Without services there is no database, so the general notice is expected until a problem is
    // reported.
    AppModel closed(AppModel::Services{});
    EXPECT_EQ(note(closed, sleepRival()), toQString(Strings::Notice::noDatabase()));
    const std::string failure =
        Strings::Notice::databaseUnreadable("The disk is full: free some space and try again.");
    // A problem filed under "database" takes the place of the general notice, so the user reads
    // the actual cause.
    closed.setProblems({{"database", failure}});
    EXPECT_EQ(note(closed, sleepRival()), toQString(failure));

    // The app on screen is on the App Store only; the competitor is on Google Play.
    testing::LoopbackModelWorld world;
    testing::RunScenario scenario(world.db());
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Dozy");
    world.model->setProducts(groupProducts({own}));
    world.model->setPage(Page::competitors());
    testing::settleModel();
    const TheirKeywords::Target onPlay{Store::googlePlay, "com.sleep", "Sleep", {}, {}};
    EXPECT_EQ(note(*world.model, onPlay),
              "Choose your app on Google Play first: its searches are compared with this "
              "competitor\u2019s.");
    // One collection served each attempt above, and a refused opening must leave no model in it.
    EXPECT_EQ(models.size(), 0u);
}

// Over a window with a menu bar and a toolbar, the sheet stands centred on the content below them,
// at its size when there is room, and shrunk to the room there is in a short window.
TEST(TheirKeywordsSheet, standsCentredOnTheWindowsContentAndShrinksToAShortOne)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    TheirKeywordsModels models;
    AppModel closed(AppModel::Services{});
    // A sheet height of 0 stands for the height of the content less both margins. It is worked out
    // from the window because the menu bar and the toolbar take a height that depends on the
    // style.
    struct Case {
        QSize window;
        QSize sheet;
    };
    // The first window has room for the full 960 by 720. The second, 1120 by 680, is still wide
    // enough but lower than 720, so the height alone shrinks.
    for (const Case& each : {Case{{1440, 900}, {960, 720}}, Case{{1120, 680}, {960, 0}}}) {
        SCOPED_TRACE(each.window.height());
        QMainWindow window;
        window.menuBar()->addMenu("File");
        window.addToolBar("Tools")->addAction("Export");
        window.setCentralWidget(new QWidget);
        window.resize(each.window);
        window.show();
        // Lets the window lay out its bars before the sheet is placed against the content area.
        QApplication::processEvents();
        auto* sheet = new TheirKeywordsSheet(closed, models, sleepRival(), nullptr, &window);
        sheet->setWindowModality(Qt::WindowModal);
        // open() returns at once, unlike exec(), so the test can go on and measure the sheet.
        sheet->open();
        QApplication::processEvents();
        const QRect content = SheetPlacement::contentArea(window);
        const QRect frame = sheet->geometry();
        const int m = SheetPlacement::kMargin;
        // The whole frame has to stay within the content area with the margin free on each side,
        // not merely be centred in it.
        EXPECT_TRUE(content.adjusted(m, m, -m, -m).contains(frame));
        // One pixel of slack, as QRect::center() rounds down when a side has an even length.
        EXPECT_NEAR(frame.center().x(), content.center().x(), 1);
        EXPECT_NEAR(frame.center().y(), content.center().y(), 1);
        EXPECT_EQ(frame.width(), each.sheet.width());
        if (each.sheet.height() > 0)
            EXPECT_EQ(frame.height(), each.sheet.height());
        else
            EXPECT_EQ(frame.height(), content.height() - 2 * m);

        // The window grows: the sheet goes back to its own size, still centred.
        window.resize(1600, 1000);
        QApplication::processEvents();
        EXPECT_EQ(sheet->size(), QSize(960, 720));
        EXPECT_NEAR(sheet->geometry().center().x(),
                    SheetPlacement::contentArea(window).center().x(), 1);
        // Deleted while the window still stands: Qt then takes the sheet off its parent's list of
        // children, and the window does not delete it a second time.
        delete sheet;
    }
}

// The kept models stay bounded: those of the last few apps asked for, each the same model again.
TEST(TheirKeywordsModels, keepsTheModelsOfTheLastFewAppsOnly)
{
    testing::LoopbackModelWorld world;
    testing::RunScenario scenario(world.db());
    std::vector<TrackedApp> apps;
    for (int n = 0; n < 5; ++n)
        apps.push_back(scenario.ownApp(Store::appStore, std::to_string(100 + n),
                                       "Dozy " + std::string(1, char('A' + n))));
    auto& model = *world.model;
    model.setProducts(groupProducts(apps));
    model.setPage(Page::competitors());
    testing::settleModel();
    TheirKeywordsModels models;
    // The target is the same at each call and only the chosen product changes, so what tells the
    // models apart here is the user's own app.
    const auto ask = [&](std::size_t n) {
        model.setLastProductID(model.products()[n].id);
        return models.model(sleepRival(), model);
    };
    // Pointers the test does not own. The first may dangle once its model is dropped, so it is not
    // used after the loop that fills the list.
    std::vector<TheirKeywordsModel*> made;
    for (std::size_t n = 0; n < apps.size(); ++n) {
        made.push_back(ask(n));
        ASSERT_NE(made.back(), nullptr);
        EXPECT_EQ(made.back()->yours().id, model.products()[n].app(Store::appStore)->id);
    }
    EXPECT_EQ(models.size(), TheirKeywordsModels::kKeptApps);
    // Starts at 1, because the first app is the oldest asked for and may have been dropped. The
    // other four must give the very same objects back, which also means that kKeptApps cannot be
    // less than 4.
    for (std::size_t n = 1; n < apps.size(); ++n)
        EXPECT_EQ(ask(n), made[n]) << n;
    EXPECT_EQ(models.size(), TheirKeywordsModels::kKeptApps);
}

TEST(TheirKeywordsModel, tracksARowOnceThenShowsItTrackedAndTheOutcome)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    auto& db = world.db();
    const Day today = world.parts->core->today();
    const Market us = Market::appStore("us", "en");
    testing::RunScenario scenario(db);
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Dozy");
    scenario.track(own, scenario.phrase("sleep diary", us), today.adding(-20));
    const auto now = std::chrono::system_clock::now();
    // The run and its single row go straight into the database, so load() finds a result and no
    // search has to be made.
    db.startTheirKeywordsRun(*own.id, kSleepRival, "us", today, now);
    db.saveTheirKeyword({"white noise", TheirKeywords::Source::suggested, 2, std::nullopt, {}},
                        *own.id, kSleepRival, "us", today, now);
    auto& owner = *world.model;
    owner.setProducts(groupProducts({own}));
    owner.setPage(Page::competitors());
    testing::settleModel();
    owner.setTrackedMarkets({{*own.id, {{"us", us}}}});

    TheirKeywordsModels models;
    TheirKeywordsModel* model = models.model(sleepRival(), owner);
    ASSERT_NE(model, nullptr);
    // Runs the event loop until the load is done; the result is read only after that.
    QCoro::waitFor(model->load());
    ASSERT_TRUE(model->result().has_value());
    ASSERT_EQ(model->result()->rows.size(), 1u);
    // A copy, not a reference, because tracking changes the rows the model holds while this one is
    // still in use.
    const auto row = model->result()->rows.front();
    EXPECT_FALSE(row.tracked);

    // Built before the tracking starts, so that its line can be seen in each state.
    TheirKeywordsPanel panel(*model, &owner, {});
    // QCoro tasks start when called, so the row is already in tracking() before the first task is
    // awaited. That is why the second call for the same row has nothing to do and is ready at
    // once.
    auto first = model->track(row, owner);
    auto second = model->track(row, owner);
    EXPECT_TRUE(second.isReady());
    EXPECT_TRUE(model->tracking().contains(row.id()));
    // No outcome may be announced while the keyword is still being added.
    EXPECT_EQ(model->notice(), std::nullopt);
    ASSERT_EQ(panel.lines().size(), 1u);
    const QStringList busy = panelTexts(*panel.lines().front());
    EXPECT_TRUE(busy.contains(toQString(Strings::Work::adding()))) << busy.join("|").toStdString();
    // Moved because a QCoro task cannot be copied. Once the wait is over, the row must have left
    // tracking() and the notice must tell the outcome.
    QCoro::waitFor(std::move(first));

    EXPECT_TRUE(model->tracking().empty());
    ASSERT_TRUE(model->notice().has_value());
    EXPECT_TRUE(model->notice()->succeeded) << model->notice()->message;
    ASSERT_TRUE(model->result().has_value());
    EXPECT_TRUE(model->result()->rows.front().tracked);
    // Counts in the database itself: two calls for the row must have stored one tracking, not two.
    std::size_t tracked = 0;
    for (const auto& tracking : db.trackings())
        if (tracking.app.id == own.id && tracking.phrase.text == "white noise") ++tracked;
    EXPECT_EQ(tracked, 1u);
    // The lines are asked for again, since the panel may have made new ones when the model
    // changed.
    ASSERT_EQ(panel.lines().size(), 1u);
    EXPECT_TRUE(panelTexts(*panel.lines().front()).contains(toQString(Strings::Ideas::tracked())));
}

// A finished run of today with 60 searches and `count` rows, numbered upwards from "sleep 0". A
// count of 0 gives a run that found nothing, which is not the same as having no result.
TheirKeywords::Result foundRows(std::size_t count)
{
    const Day today = Day::of(std::chrono::system_clock::now(), Calendar::utc());
    TheirKeywords::Result result{today, 60, true, {}};
    for (std::size_t n = 0; n < count; ++n)
        result.rows.push_back({"sleep " + std::to_string(n), TheirKeywords::Source::suggested,
                               static_cast<std::int64_t>(n + 1), std::nullopt, std::nullopt,
                               std::nullopt, false});
    return result;
}

TEST(TheirKeywordsPanel, showsTenSearchesUntilAllAreAskedFor)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const std::map<std::string, Market> markets{{"us", Market::appStore("us", "en")}};
    // Ten rows fit whole, so the title has no toggle. The eleventh row below brings the toggle,
    // and the panel still shows ten until it is pressed.
    auto ten = TheirKeywordsModel::preview(sleepRival(), kDozy, markets, foundRows(10), {});
    const TheirKeywordsPanel whole(*ten, nullptr, {});
    EXPECT_EQ(whole.lines().size(), 10u);
    ASSERT_NE(whole.listTitle(), nullptr);
    EXPECT_EQ(whole.listTitle()->toggleButton(), nullptr);

    auto eleven = TheirKeywordsModel::preview(sleepRival(), kDozy, markets, foundRows(11), {});
    TheirKeywordsPanel panel(*eleven, nullptr, {});
    EXPECT_EQ(panel.lines().size(), 10u);
    ASSERT_NE(panel.listTitle()->toggleButton(), nullptr);
    EXPECT_EQ(panel.listTitle()->toggleButton()->text(), toQString(Strings::Lists::showAll(11)));
    panel.listTitle()->toggleButton()->click();
    // Lets updates queued by the click run before the lines are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.lines().size(), 11u);
    EXPECT_EQ(panel.listTitle()->toggleButton()->text(), toQString(Strings::Lists::showLess()));
}

TEST(TheirKeywordsPanel, anEmptyResultReadsWhileItsCountrySearchesThenSaysNoneWereFound)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const std::map<std::string, Market> markets{{"us", Market::appStore("us", "en")}};
    // The result is empty in this case and the next; only the progress given here tells a search
    // still reading from one that is done.
    auto searching = TheirKeywordsModel::preview(sleepRival(), kDozy, markets, foundRows(0),
                                                 TheirKeywords::Progress{});
    // The panel is a temporary that lives to the end of the full expression, so its texts are read
    // while its widgets still exist.
    EXPECT_TRUE(panelTexts(TheirKeywordsPanel(*searching, nullptr, {}))
                    .contains(toQString(Strings::TheirKeywords::reading())));
    // With no search under way, the 60 in the expected sentence is the number of searches
    // foundRows() puts in the result.
    auto done = TheirKeywordsModel::preview(sleepRival(), kDozy, markets, foundRows(0), {});
    EXPECT_TRUE(panelTexts(TheirKeywordsPanel(*done, nullptr, {}))
                    .contains("Sleep Tracker came up in none of the 60 searches made."));
    // No result at all, as opposed to an empty one, means the competitor was never searched.
    auto never = TheirKeywordsModel::preview(sleepRival(), kDozy, markets, std::nullopt, {});
    EXPECT_TRUE(panelTexts(TheirKeywordsPanel(*never, nullptr, {}))
                    .contains(toQString(Strings::TheirKeywords::nothingYet())));
}

} // namespace
} // namespace tallisk
