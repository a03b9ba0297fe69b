/*
 * Pins down the state rules of AppModel: which assignments notify, which side effects they start,
 * which product and problem are on screen, and how long messages live. AppModelRig joins the model
 * to a virtual clock and recording page models, so a test assigns properties and then reads the
 * notifications, the recorded calls or the load counter. Assignments only post their loads;
 * AppModelRig::runPosted carries them to their end, and a test that skips it sees just the
 * immediate effects. The runtime has no readable core, so loads are judged by their count and not
 * by data.
 */
#include "AppModel/AppModel.h"
#include "Work/PageContext.h"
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
#include "Work/Worker.h"

#include "Model/Support/FakePageModels.h"
#include "Model/Support/VirtualModelClock.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <memory>

namespace tallisk {
namespace {

using Prop = AppModel::Prop;
using namespace std::chrono_literals;

class FixedModelRuntime final : public PageContext {
public:
    // A fixed UTC calendar keeps day boundaries independent of the time zone of the machine.
    Calendar calendar() const override { return Calendar::utc(); }
    // These tests read no data: a load that reaches for the core fails, as on an unreadable
    // database.
    Runtime& core() override
    {
        throw std::logic_error("no core runtime in the model's state tests");
    }
};

// The store ID is derived from the id, so app 5 gets "store-5" and two apps made here differ in
// store ID unless a test makes them equal.
TrackedApp modelApp(std::int64_t id, Store store, std::string name, bool isMine)
{
    return TrackedApp{id,     store,       "store-" + std::to_string(id), std::move(name),
                      isMine, std::nullopt};
}

// Habits (own: App Store 1, Google Play 2), Focus (own: App Store 3), Rival (watched: App Store 4).
std::vector<Product> modelProducts()
{
    // Apps with the same name and ownership become one product, so ids 1 and 2 share
    // "mine|Habits". The order is Habits, Focus, Rival: tests rely on Habits being the first own
    // product and on Rival standing at index 2.
    return groupProducts({modelApp(1, Store::appStore, "Habits", true),
                          modelApp(2, Store::googlePlay, "Habits", true),
                          modelApp(3, Store::appStore, "Focus", true),
                          modelApp(4, Store::appStore, "Rival", false)});
}

// One window model over a virtual clock and recording page models, with every notification kept.
struct AppModelRig {
    std::shared_ptr<testing::VirtualModelClock> clock =
        std::make_shared<testing::VirtualModelClock>();
    std::shared_ptr<testing::FakePageModelFactory> pages =
        std::make_shared<testing::FakePageModelFactory>();
    std::unique_ptr<AppModel> model;
    // Holds the notifications in the order they were sent, repeats included, so tests can check
    // both order and number.
    std::vector<Prop> notified;

    explicit AppModelRig(bool withRuntime = true)
    {
        AppModel::Services services;
        if (withRuntime) services.runtime = std::make_shared<FixedModelRuntime>();
        services.clock = clock;
        services.pageModels = pages;
        model = std::make_unique<AppModel>(std::move(services));
        // The connection is made after construction, so nothing sent while the model is built is
        // recorded. The lambda keeps the address of this rig, which therefore has to stay where it
        // was created.
        QObject::connect(model.get(), &AppModel::changed, model.get(),
                         [this](Prop prop) { notified.push_back(prop); });
    }

    long count(Prop prop) const { return std::count(notified.begin(), notified.end(), prop); }

    // Runs the loads that assignments have posted, to their end: their reads on the workers and
    // the resumptions that follow.
    static void runPosted()
    {
        // Waiting first lets the workers post their resumptions, and the next line delivers them.
        // A resumed load may start another read, so the round repeats while a worker is active.
        do {
            workPool().waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        } while (workPool().activeThreadCount() > 0);
    }

    // Habits' App Store app on its today page, with the posted load run.
    void showHabits()
    {
        model->setProducts(modelProducts());
        model->setPage(Page::today("mine|Habits"));
        runPosted();
        // Cleared last, so a test that starts from here sees just the notifications it causes
        // itself.
        notified.clear();
    }
};

// Observation rule

TEST(AppModelObservation, assigningTheSameValueNotifiesNobody)
{
    AppModelRig rig;
    rig.showHabits();

    // Every value here equals what the model holds already. App Store, 30 days and an icon count
    // of -1 are its starting values, since showHabits sets none of them.
    rig.model->setProducts(modelProducts());
    rig.model->setPage(Page::today("mine|Habits"));
    rig.model->setStore(Store::appStore);
    rig.model->setKeywordDays(30);
    rig.model->setProblems(rig.model->problems());
    rig.model->setNotice(std::nullopt);
    rig.model->setIconCount(-1);

    EXPECT_THAT(rig.notified, ::testing::IsEmpty());
}

TEST(AppModelObservation, aChangedValueNotifiesItsPropertyOnce)
{
    AppModelRig rig;

    rig.model->setFailure("Broken.");
    rig.model->setFailure("Broken.");
    rig.model->setTopTens({{1, 3}});

    // Three assignments give two notifications: the second "Broken." equals the first and is
    // dropped.
    EXPECT_THAT(rig.notified, ::testing::ElementsAre(Prop::failure, Prop::topTens));
    EXPECT_EQ(rig.model->failure(), "Broken.");
}

TEST(AppModelObservation, valuesWithoutEqualityNotifyOnEveryAssignment)
{
    AppModelRig rig;
    const auto sheet = std::make_shared<testing::FakeLocalWords>(std::nullopt);

    rig.model->setExperiments({});
    rig.model->setExperiments({});
    // Even the same pointer notifies again, because this property is not compared before it is
    // stored.
    rig.model->setLocalWords(sheet);
    rig.model->setLocalWords(sheet);

    EXPECT_EQ(rig.count(Prop::experiments), 2);
    EXPECT_EQ(rig.count(Prop::localWords), 2);
}

TEST(AppModelObservation, aChangeInPlaceNotifiesOnceWithoutComparing)
{
    AppModelRig rig;

    // Two writes inside one mutate call give one notification. The empty change to followedNow
    // below notifies as well, since mutate does not look at whether the value differs.
    rig.model->mutate<Prop::problems>([](auto& problems) {
        problems["apps"] = "No apps.";
        problems["schedule"] = "No schedule.";
    });
    rig.model->mutate<Prop::followedNow>([](auto&) {});

    EXPECT_THAT(rig.notified, ::testing::ElementsAre(Prop::problems, Prop::followedNow));
    EXPECT_EQ(rig.model->problems().size(), 2u);
}

// Effects of the navigation properties

TEST(AppModelEffects, theSamePageAgainStillClearsTheWayBackAndLoads)
{
    AppModelRig rig;
    rig.showHabits();
    // The way back is not among the notified changes: setting it here and having it cleared below
    // both leave the list empty.
    rig.model->setKeywordReturn(Page::nameWatch(1, "99"));
    const auto before = rig.model->loadRun();

    // The page is equal, so no notification goes out, but the effects of the assignment still run:
    // the way back is cleared at once and a load is posted, which raises loadRun by 1 when it
    // runs.
    rig.model->setPage(Page::today("mine|Habits"));
    EXPECT_EQ(rig.model->loadRun(), before) << "the load is started, not run, by the assignment";
    AppModelRig::runPosted();

    EXPECT_THAT(rig.notified, ::testing::IsEmpty());
    EXPECT_FALSE(rig.model->keywordReturn().has_value());
    EXPECT_EQ(rig.model->loadRun(), before + 1);
}

TEST(AppModelEffects, aDetailPageKeepsTheWayBack)
{
    AppModelRig rig;
    rig.showHabits();
    rig.model->setKeywordReturn(Page::nameWatch(1, "99"));

    // A keyword page is a detail page, so opening it must not clear the way back, or Back could
    // not return to the page it was opened from.
    rig.model->setPage(Page::keyword(1, 5));

    EXPECT_EQ(rig.model->keywordReturn(), Page::nameWatch(1, "99"));
}

TEST(AppModelEffects, switchingStoreOnADetailPageOfAnotherAppGoesBack)
{
    AppModelRig rig;
    rig.showHabits();
    rig.model->setPage(Page::keyword(1, 5));

    // The keyword page belongs to app 1, but on Google Play the app of Habits is app 2. The page
    // no longer fits, and without a way back the model opens the day page of the product.
    rig.model->setStore(Store::googlePlay);
    EXPECT_EQ(rig.model->page(), Page::today("mine|Habits"));

    // Returning to the App Store puts app 1 on screen again, so its keyword page fits until the
    // next switch. This time a way back is set, which wins over the day page and is used up.
    rig.model->setStore(Store::appStore);
    rig.model->setPage(Page::keyword(1, 5));
    rig.model->setKeywordReturn(Page::competitors());
    rig.model->setStore(Store::googlePlay);
    EXPECT_EQ(rig.model->page(), Page::competitors());
    EXPECT_FALSE(rig.model->keywordReturn().has_value());
}

TEST(AppModelEffects, switchingStoreNotesTheNewAppAndLoads)
{
    AppModelRig rig;
    rig.showHabits();
    // Dropped so that the size check below counts the switch alone, not what showing Habits
    // recorded.
    rig.pages->record->proposerEntered.clear();
    const auto before = rig.model->loadRun();

    rig.model->setStore(Store::googlePlay);
    AppModelRig::runPosted();

    ASSERT_EQ(rig.pages->record->proposerEntered.size(), 1u);
    EXPECT_EQ(rig.pages->record->proposerEntered[0]->id, 2);
    // One for the new app on screen, one for the load.
    EXPECT_EQ(rig.model->loadRun(), before + 2);
}

TEST(AppModelEffects, keywordDaysLoadsOnEveryAssignment)
{
    AppModelRig rig;
    rig.showHabits();
    const auto before = rig.model->loadRun();

    // 30 is the value already held, so it starts a load without a notification. 90 does both,
    // which makes two loads and one notification.
    rig.model->setKeywordDays(30);
    rig.model->setKeywordDays(90);
    AppModelRig::runPosted();

    EXPECT_EQ(rig.model->loadRun(), before + 2);
    EXPECT_EQ(rig.count(Prop::keywordDays), 1);
}

TEST(AppModelEffects, withoutRuntimeALoadChangesNothing)
{
    AppModelRig rig(false);
    rig.showHabits();
    const auto before = rig.model->loadRun();

    // The value changes from 30 to 7, yet loadRun stays put even after the posted work has run,
    // because there is no runtime to read from.
    rig.model->setKeywordDays(7);
    AppModelRig::runPosted();

    EXPECT_EQ(rig.model->loadRun(), before);
}

TEST(AppModelEffects, anotherAppOnScreenDropsPageProblemsAndTellsThePageModels)
{
    AppModelRig rig;
    rig.showHabits();
    // Two of these keys belong to pages and two do not. When another app comes on screen "today"
    // and "keyword" go, while "database" and "apps" stay, as they do not depend on the app shown.
    rig.model->setProblems({{"database", "No database."},
                            {"apps", "No apps."},
                            {"today", "Unreadable."},
                            {"keyword", "Unreadable too."}});
    rig.model->setTheirKeywords(TheirKeywords::Target{
        .store = Store::appStore, .storeID = "9", .name = "Rival", .subtitle = {}, .country = {}});
    rig.pages->record->reviewsLeft.clear();
    const auto before = rig.model->loadRun();

    rig.model->setPage(Page::today("mine|Focus"));

    EXPECT_EQ(rig.model->problems(), (std::map<std::string, std::string>{
                                         {"apps", "No apps."}, {"database", "No database."}}));
    EXPECT_EQ(rig.model->problem(), "No database.");
    EXPECT_FALSE(rig.model->theirKeywords().has_value());
    ASSERT_EQ(rig.pages->record->reviewsLeft.size(), 1u);
    // The record holds the app that has come on screen, Focus with id 3, and not Habits, which was
    // left.
    EXPECT_EQ(rig.pages->record->reviewsLeft[0]->id, 3);
    // The posted load has not run here, so this one step comes from the change of app itself.
    EXPECT_EQ(rig.model->loadRun(), before + 1) << "loads in flight are stale";
}

TEST(AppModelEffects, reviewsAreLeftForTheTwinThatHoldsThem)
{
    AppModelRig rig;
    rig.model->setProducts(groupProducts(
        {modelApp(1, Store::appStore, "Habits", true), modelApp(5, Store::iPad, "Habits", true)}));
    auto ipad = rig.model->products()[0].ipad;
    // modelApp gave the twins "store-1" and "store-5". With one shared store ID they stand for the
    // same store entry, whose reviews are held under the iPhone app.
    ipad->storeID = rig.model->products()[0].ios->storeID;
    rig.model->mutate<Prop::products>([&](auto& products) { products[0].ipad = ipad; });
    rig.pages->record->reviewsLeft.clear();

    // App 5 comes on screen, but the page models are told id 1, the twin with the same store ID.
    rig.model->setStore(Store::iPad);

    ASSERT_EQ(rig.pages->record->reviewsLeft.size(), 1u);
    EXPECT_EQ(rig.pages->record->reviewsLeft[0]->id, 1);
}

TEST(AppModelEffects, choosingTheShownProductAgainChangesOnlyTheChoice)
{
    AppModelRig rig;
    // The store history page shows the first own product without choosing it (its load leaves
    // the choice alone, unlike the day page's).
    rig.model->setProducts(modelProducts());
    rig.model->setPage(Page::storeHistory());
    AppModelRig::runPosted();
    rig.notified.clear();
    rig.pages->record->proposerEntered.clear();
    const auto before = rig.model->loadRun();

    // Habits was on screen already, as the first own product. Choosing it by name changes no app
    // on screen, so no page model is told and loadRun does not move.
    rig.model->setLastProductID("mine|Habits");

    EXPECT_THAT(rig.notified, ::testing::ElementsAre(Prop::lastProductID));
    EXPECT_THAT(rig.pages->record->proposerEntered, ::testing::IsEmpty());
    EXPECT_EQ(rig.model->loadRun(), before);
}

TEST(AppModelEffects, aLocalWordsSheetStaysOpenOnlyForTheProductItWasOpenedFor)
{
    AppModelRig rig;
    rig.showHabits();
    rig.model->setLocalWords(
        std::make_shared<testing::FakeLocalWords>(std::set<std::int64_t>{1, 2}));

    // The sheet was opened for apps 1 and 2. Google Play shows app 2, which is in that set, so the
    // sheet stays; Focus is app 3, which is not, so it closes.
    rig.model->setStore(Store::googlePlay);
    EXPECT_NE(rig.model->localWords(), nullptr);

    rig.model->setPage(Page::today("mine|Focus"));
    EXPECT_EQ(rig.model->localWords(), nullptr);
}

// Product, app and problem on screen

struct CurrentProductCase {
    // Also becomes the name of the generated test, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::optional<Page> page;
    std::optional<std::string> lastProductID;
    // Reduces the list to Rival, so there is no own product to fall back on.
    bool onlyWatched;
    // The product the page itself stands for; none on settings, on the niche page, without a page,
    // or when the product or app named by the page is gone.
    std::optional<std::string> current;
    // What is displayed in the end: the current product, else the choice, else the first own
    // product, and a watched one when there is nothing else.
    std::optional<std::string> shown;
};

// GoogleTest finds this overload through the type of its argument, so it has to stay in the
// namespace of CurrentProductCase. Failures then print the case name instead of raw bytes.
void PrintTo(const CurrentProductCase& c, std::ostream* out)
{
    *out << c.name;
}

class CurrentProduct : public ::testing::TestWithParam<CurrentProductCase> {};

TEST_P(CurrentProduct, followsThePageThenTheChoiceThenTheFirstOwnProduct)
{
    const auto& c = GetParam();
    AppModelRig rig;
    auto products = modelProducts();
    if (c.onlyWatched) products = {products[2]};
    rig.model->setProducts(products);
    rig.model->setLastProductID(c.lastProductID);
    // The load posted here is left unrun on purpose of the check: a day page's load may change the
    // choice that was just set.
    rig.model->setPage(c.page);

    const auto current = rig.model->currentProduct();
    EXPECT_EQ(current ? std::optional(current->id) : std::nullopt, c.current);
    const auto shown = rig.model->shownProduct();
    EXPECT_EQ(shown ? std::optional(shown->id) : std::nullopt, c.shown);
}

// The market case shows the order: app 2 on the page leads to Habits although Focus is chosen. A
// list page takes the choice as its current product, and a choice that is gone gives way to the
// first own product. Settings have no current product, so there the choice appears in the shown
// one alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentProduct,
    ::testing::Values(CurrentProductCase{"todayPage", Page::today("mine|Focus"), std::nullopt,
                                         false, "mine|Focus", "mine|Focus"},
                      CurrentProductCase{"todayOfAGoneProduct", Page::today("mine|Gone"),
                                         std::nullopt, false, std::nullopt, "mine|Habits"},
                      CurrentProductCase{"detailPageFindsItsApp", Page::market(2, "fr"),
                                         "mine|Focus", false, "mine|Habits", "mine|Habits"},
                      CurrentProductCase{"detailPageOfARemovedApp", Page::keyword(77, 1),
                                         std::nullopt, false, std::nullopt, "mine|Habits"},
                      CurrentProductCase{"listPageTakesTheChoice", Page::reviews(), "mine|Focus",
                                         false, "mine|Focus", "mine|Focus"},
                      CurrentProductCase{"listPageWithAGoneChoice", Page::keywordTable(),
                                         "mine|Gone", false, "mine|Habits", "mine|Habits"},
                      CurrentProductCase{"listPageWithOnlyCompetitors", Page::competitors(),
                                         std::nullopt, true, std::nullopt, "watched|Rival"},
                      CurrentProductCase{"settingsFallBackToTheChoice", Page::settings(),
                                         "mine|Focus", false, std::nullopt, "mine|Focus"},
                      CurrentProductCase{"nicheWithoutChoice", Page::niche(), std::nullopt, false,
                                         std::nullopt, "mine|Habits"},
                      CurrentProductCase{"noPage", std::nullopt, std::nullopt, false, std::nullopt,
                                         "mine|Habits"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppModelOnScreen, theAppIsTheShownProductsAppInTheStore)
{
    AppModelRig rig;
    rig.showHabits();

    EXPECT_EQ(rig.model->appOnScreen()->id, 1);
    EXPECT_EQ(rig.model->shownProductApps(), (std::set<std::int64_t>{1, 2}));
    // Habits has no Mac app, so the product stays on screen while its app is none.
    rig.model->setStore(Store::mac);
    EXPECT_FALSE(rig.model->appOnScreen().has_value());

    rig.model->setProducts({});
    // Without products the answer is no set at all, which callers can tell from an empty set.
    EXPECT_FALSE(rig.model->shownProductApps().has_value());
}

TEST(AppModelProblem, showsTheDatabaseFirstThenThePageThenTheFirstOtherKey)
{
    AppModelRig rig;
    rig.showHabits();
    // Neither key belongs to the day page, so the first in map order wins: "apps" sorts before
    // "schedule".
    rig.model->setProblems({{"schedule", "No schedule."}, {"apps", "No apps."}});
    EXPECT_EQ(rig.model->problem(), "No apps.");

    rig.model->mutate<Prop::problems>([](auto& problems) { problems["today"] = "Unreadable."; });
    EXPECT_EQ(rig.model->problem(), "Unreadable.");

    // A key of another page stays hidden; it does not count as one of the other keys to fall back
    // on.
    rig.model->setProblems({{"keyword", "Not this page's."}});
    EXPECT_EQ(rig.model->problem(), std::nullopt);

    rig.model->setProblems({{"today", "Unreadable."}, {"database", "No database."}});
    EXPECT_EQ(rig.model->problem(), "No database.");
}

TEST(AppModelBack, returnsToTheOpeningPageOnceThenToTheDayPage)
{
    AppModelRig rig;
    rig.showHabits();
    rig.model->setPage(Page::nameWatch(1, "99"));
    rig.model->setPage(Page::keyword(1, 5));
    rig.model->setKeywordReturn(Page::nameWatch(1, "99"));

    // This call goes to the stored page and uses it up. The next one finds no way back and opens
    // the day page of Habits.
    rig.model->backToToday();
    EXPECT_EQ(rig.model->page(), Page::nameWatch(1, "99"));
    EXPECT_FALSE(rig.model->keywordReturn().has_value());

    rig.model->backToToday();
    EXPECT_EQ(rig.model->page(), Page::today("mine|Habits"));
}

TEST(AppModelBack, staysWhereItIsWithoutAProduct)
{
    AppModelRig rig;
    rig.model->setPage(Page::settings());

    // No products are set, so there is no day page to go to and the page must stay as it is.
    rig.model->backToToday();

    EXPECT_EQ(rig.model->page(), Page::settings());
}

TEST(AppModelMessages, aFailureStaysUntilDismissed)
{
    AppModelRig rig;

    rig.model->fail("The store did not answer.");
    // A notice would be gone after four seconds; a failure has no clearing on the clock.
    rig.clock->advance(1h);
    EXPECT_EQ(rig.model->failure(), "The store did not answer.");

    rig.model->dismissFailure();
    EXPECT_FALSE(rig.model->failure().has_value());
}

// Notices

TEST(AppModelNotice, isClearedAfterFourSeconds)
{
    AppModelRig rig;

    rig.model->show("Saved.");
    // One millisecond short of the limit the notice is still there, which pins the four seconds
    // from both sides.
    rig.clock->advance(3999ms);
    EXPECT_EQ(rig.model->notice(), "Saved.");

    rig.clock->advance(1ms);
    EXPECT_FALSE(rig.model->notice().has_value());
}

TEST(AppModelNotice, aNewerNoticeOutlivesTheOlderOnesClearing)
{
    AppModelRig rig;

    rig.model->show("First.");
    rig.clock->advance(2s);
    rig.model->show("Second.");
    // The clock stands at 4 s, when the clearing of "First." is due. "Second." was shown at 2 s,
    // so it must last until 6 s.
    rig.clock->advance(2s);
    EXPECT_EQ(rig.model->notice(), "Second.");

    rig.clock->advance(2s);
    EXPECT_FALSE(rig.model->notice().has_value());
}

TEST(AppModelNotice, aNoticeSetDirectlyIsNotClearedByAnEarlierShow)
{
    AppModelRig rig;

    rig.model->show("Copied.");
    rig.model->setNotice("Exported.");
    // The clearing due now was started for "Copied." and must not remove the text that replaced
    // it. setNotice starts no clearing of its own.
    rig.clock->advance(4s);

    EXPECT_EQ(rig.model->notice(), "Exported.");
}

// Page models

TEST(AppModelPageModels, areMadeOnFirstUseAndKept)
{
    AppModelRig rig;
    EXPECT_EQ(rig.pages->record->made, 0);

    auto& notes = rig.model->notes();
    EXPECT_EQ(&rig.model->notes(), &notes);
    EXPECT_EQ(&rig.model->onboarding(), &rig.model->onboarding());
    EXPECT_EQ(&rig.model->nextSteps(), &rig.model->nextSteps());
    EXPECT_NE(rig.model->niche(), nullptr);

    // Seven requests above made four page models: notes, onboarding, next steps and the niche
    // finder, one each.
    EXPECT_EQ(rig.pages->record->made, 4);
}

TEST(AppModelPageModels, theNicheFinderStaysNoneWithoutRuntime)
{
    AppModelRig rig(false);

    EXPECT_EQ(rig.model->niche(), nullptr);
    // Asked again, the answer is still none, and the factory has made nothing in either call.
    EXPECT_EQ(rig.model->niche(), nullptr);
    EXPECT_EQ(rig.pages->record->made, 0);
}

TEST(AppModelPageModels, callbacksReachTheWindowModelWhileItLives)
{
    AppModelRig rig;
    rig.showHabits();
    // Asked for its side effect: the page model has to exist before its scope callback is used
    // below.
    rig.model->nextSteps();
    const auto record = rig.pages->record;

    record->proposerFail("The draft could not be sent.");
    EXPECT_EQ(rig.model->failure(), "The draft could not be sent.");
    record->reviewsNotify("Reply sent.");
    EXPECT_EQ(rig.model->notice(), "Reply sent.");
    rig.clock->advance(4s);
    EXPECT_FALSE(rig.model->notice().has_value());
    // The scope holds both apps of the shown product, not just the one in the current store.
    EXPECT_EQ(record->nextStepsScope(), (std::set<std::int64_t>{1, 2}));

    // The callbacks outlive the model. Called from here on they must do nothing, and the scope
    // gives none instead of ids 1 and 2.
    rig.model.reset();
    record->proposerFail("Too late.");
    record->reviewsNotify("Too late.");
    EXPECT_FALSE(record->nextStepsScope().has_value());
}

TEST(AppModelLifetime, aModelDestroyedWithWorkInFlightResumesNothing)
{
    AppModelRig rig;
    rig.showHabits();
    rig.model->setPage(Page::keywordTable()); // a load is posted
    rig.model->show("Saved.");                // a clearing waits on the clock
    rig.pages->record->reviewsNotify("Reply sent.");
    // Two notices were shown, one directly and one through the reviews callback, and each has its
    // own clearing waiting.
    ASSERT_EQ(rig.clock->pendingWaits(), 2u);
    // The read is bound to the model, so its result counts only while the model lives.
    auto read = onWorker(rig.model.get(), [] { return 7; });

    rig.model.reset();
    AppModelRig::runPosted();
    // Five seconds pass the four-second limit of both clearings, so a clearing that still reached
    // for the model would do so here.
    rig.clock->advance(5s);

    EXPECT_EQ(rig.clock->pendingWaits(), 0u);
    // The worker may well have computed 7, but the task ends without a value because the model is
    // gone.
    EXPECT_FALSE(QCoro::waitFor(read).has_value());
}

} // namespace
} // namespace tallisk
