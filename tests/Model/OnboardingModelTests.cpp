/*
 * Drives OnboardingModel through its opening, its resume after a restart and its app and countries
 * steps, checking both what the model shows and what it leaves in the database. A test first puts
 * apps, a stored progress text or server answers in place, then awaits noteData() and, where the
 * step's own work matters, appeared(). Work the model starts without handing back a task is given
 * time with settle() or runUntil() before its result is read. The model reaches its database,
 * clock and pages through the fake owner, so changing a field of the owner changes what the model
 * sees.
 */
#include "Pages/Onboarding/OnboardingModel.h"
#include "Work/Worker.h"

#include "Agent/Runtime.h"
#include "FirstRun/KeywordTracking.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/StoreHosts.h"
#include "Strings/Onboarding.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/FakeOnboardingOwner.h"
#include "Model/Support/LoopbackModelWorld.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {
namespace {

using testing::FakeOnboardingOwner;
using testing::LoopbackModelCore;
using testing::LoopbackModelRuntime;
using testing::VirtualModelClock;
using Step = OnboardingStep;
using Direction = OnboardingModel::Direction;
using Reading = OnboardingModel::ReadingCountries;
using OnboardingAnswer = testing::LoopbackServer::Answer;

constexpr std::string_view kPuddleID = "1234567890"; // the app of StoreAccess/lookup.json

// A first-run model over a real database in a temporary data folder, a store on 127.0.0.1, a
// virtual clock for its waits and a fake owner. The computer's region is France.
struct OnboardingRig {
    std::shared_ptr<LoopbackModelCore> parts = std::make_shared<LoopbackModelCore>();
    std::shared_ptr<VirtualModelClock> clock = std::make_shared<VirtualModelClock>();
    std::shared_ptr<FakeOnboardingOwner> owner = std::make_shared<FakeOnboardingOwner>();
    // Held by pointer so that the destructor can end the model while the clock, the owner and the
    // database still live.
    std::unique_ptr<OnboardingModel> model;

    explicit OnboardingRig(std::optional<std::string> region = "fr")
    {
        parts->open();
        // The model is handed just the owner and the region, so the owner must have its data and
        // its clock before the model is built on it.
        owner->data = std::make_shared<LoopbackModelRuntime>(parts);
        owner->waits = clock;
        model = std::make_unique<OnboardingModel>(owner, std::move(region));
    }
    OnboardingRig(const OnboardingRig&) = delete;
    OnboardingRig& operator=(const OnboardingRig&) = delete;

    // Ends the model first, then drains what it may have left running. A wait that ends can start
    // pool work, whose result is posted back to this thread and can start another wait, so one
    // pass over the three is not enough; four rounds follow such a chain four links deep.
    ~OnboardingRig()
    {
        model.reset();
        for (int round = 0; round < 4; ++round) {
            // A year outlasts the pauses of seconds the model waits for, so a wait still pending
            // comes due in this round.
            clock->advance(std::chrono::hours(24 * 365));
            workPool().waitForDone();
            // The null receiver means every object of this thread, and MetaCall limits the
            // delivery to queued calls, which is how results get back from the pool.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        }
    }

    // A second start of the program over the same data folder.
    std::unique_ptr<OnboardingModel> restart()
    {
        // Shares the owner, and through it the open database, with the first model, which stays
        // alive beside this one. The region is "fr" here even if the rig was built with another.
        auto again = std::make_unique<OnboardingModel>(owner, "fr");
        QCoro::waitFor(again->noteData());
        return again;
    }

    TalliskDatabase& db() { return parts->core->db(); }
    // The raw text of the progress, or nullopt when the key was never written; tests compare it to
    // the letter, as in "skipped:app".
    std::optional<std::string> stored() { return db().setting(OnboardingRecord::key); }

    template <typename Done> bool runUntil(Done done) { return testing::pumpUntil(done); }
    // Lets the writes and reads the model started land.
    void settle() { testing::settleWorkers(); }

    // Writes the app straight to the database, past the model. Where the number of apps matters it
    // has to run before noteData(), which takes the count.
    TrackedApp track(Store store, std::string_view storeID, std::string_view name,
                     bool isMine = true)
    {
        return testing::RunScenario(db()).app(store, storeID, name, isMine);
    }
};

TEST(OnboardingModel, anEmptyDatabaseOpensTheWindowAtStepOneOfSix)
{
    OnboardingRig rig;
    auto& model = *rig.model;
    // Nothing is known before the data is noted: a user who has not begun sees the main window.
    EXPECT_FALSE(model.isShown());

    QCoro::waitFor(model.noteData());
    EXPECT_EQ(model.appsTracked(), 0);
    EXPECT_TRUE(model.isShown());
    QCoro::waitFor(model.appeared());
    EXPECT_EQ(model.step(), Step::welcome);
    // number() counts from 1, so welcome gives 1 and not the zero of a first enumerator.
    EXPECT_EQ(Strings::Onboarding::stepOf(number(model.step()), 6), "Step 1 of 6");
    rig.settle();
    // Opening the window is enough to save the progress; no button was pressed.
    EXPECT_EQ(rig.stored(), "at:welcome");

    // The window is an introduction for a release; a development build or an install offer on
    // screen leave the main window in place.
    rig.owner->build = BuildKind::owner;
    EXPECT_FALSE(model.isShown());
    // Put back to release first, so that the offer set next is the one thing hiding the window.
    // Nothing is noted again in between: isShown() follows the owner's present values.
    rig.owner->build = BuildKind::release;
    rig.owner->moveOffered = true;
    EXPECT_FALSE(model.isShown());
}

TEST(OnboardingModel, aDatabaseWithAppsButNoProgressNeverShowsIt)
{
    OnboardingRig rig;
    rig.track(Store::appStore, "1", "Puddle");
    QCoro::waitFor(rig.model->noteData());
    EXPECT_EQ(rig.model->appsTracked(), 1);
    EXPECT_FALSE(rig.model->isShown());

    // Only the first note counts.
    rig.db().setSetting(OnboardingRecord::key, "at:app");
    // A stored "at:" text reopens the window when the first note finds it, as the resume cases
    // below show. Written after that note, it changes nothing for this model.
    QCoro::waitFor(rig.model->noteData());
    EXPECT_FALSE(rig.model->isShown());
}

TEST(OnboardingModel, setUpLaterOnTheAppStepIsStoredAndTheNextStartOpensTheMainWindow)
{
    OnboardingRig rig;
    Product puddle;
    puddle.id = "mine|Puddle";
    puddle.isMine = true;
    Product rival;
    rival.id = "watched|Rival";
    // The rival stands first, so opening the page of "mine|Puddle" cannot come from taking the
    // first product shown.
    rig.owner->shown = {rival, puddle};
    auto& model = *rig.model;
    QCoro::waitFor(model.noteData());
    QCoro::waitFor(model.appeared());
    model.primary();
    EXPECT_EQ(model.step(), Step::app);

    model.setUpLater();
    EXPECT_FALSE(model.isShown());
    // step() moves on to measure when the setup is put off, while the stored text keeps the step
    // that was left. The two differ from here on.
    EXPECT_EQ(model.step(), Step::measure);
    ASSERT_EQ(rig.owner->pages.size(), 1U);
    EXPECT_EQ(rig.owner->pages.front(), Page::today("mine|Puddle"));
    rig.settle();
    EXPECT_EQ(rig.stored(), "skipped:app");
    EXPECT_EQ(rig.owner->refreshes, 1);

    const auto again = rig.restart();
    EXPECT_FALSE(again->isShown());
    // The new model has nothing but the stored "skipped:app" to go by, so this checks that the
    // text is read back into the same progress, step included.
    EXPECT_EQ(again->flow().progress, OnboardingProgress::skipped(Step::app));
}

TEST(OnboardingModel, showingTheIntroductionAgainStartsOverAtWelcome)
{
    OnboardingRig rig;
    rig.track(Store::appStore, "1", "Puddle");
    rig.db().setSetting(OnboardingRecord::key, "finished");
    auto& model = *rig.model;
    QCoro::waitFor(model.noteData());
    EXPECT_FALSE(model.isShown());
    // Gives the query a value, so that its being empty after showAgain() means it was cleared.
    model.setQuery("Puddle");

    model.showAgain();
    EXPECT_TRUE(model.isShown());
    EXPECT_EQ(model.step(), Step::welcome);
    EXPECT_EQ(model.query(), "");
    rig.settle();
    EXPECT_EQ(rig.stored(), "at:welcome");

    // The app step names the app already tracked and lets the user go on with it.
    model.primary();
    // The tracked apps are read in the background once the app step is entered; query and summary
    // are filled from them and would still be empty right after primary().
    rig.runUntil([&] { return !model.existingMine().empty(); });
    EXPECT_EQ(model.query(), "Puddle");
    // No app was marked in this run. The one already in the database is enough to continue and to
    // fill the footer.
    EXPECT_TRUE(model.canContinue());
    ASSERT_TRUE(model.pickedSummary());
    EXPECT_EQ(model.footerNote(),
              (OnboardingModel::Note{OnboardingModel::Note::Kind::picked, *model.pickedSummary()}));
    EXPECT_NE(model.pickedSummary()->find("Puddle"), std::string::npos);
}

// One stored progress with the data found beside it. When the step lacks something, reopensAt is
// the step where the user can supply it: app for a missing app, keywords for missing keywords.
struct ResumeCase {
    const char* name;
    const char* stored;
    bool ownApp;
    // Looked at only when ownApp is true, since the keywords are tracked for that app.
    bool keywords;
    Step reopensAt;
};

class OnboardingResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(OnboardingResume, reopensWhereWhatTheStepNeedsIsThere)
{
    const auto& given = GetParam();
    OnboardingRig rig;
    if (given.ownApp) {
        const auto app = rig.track(Store::appStore, "1", "Puddle");
        if (given.keywords)
            OnboardingSetup::track({"weather"}, {"us"}, {app}, {}, Day{2026, 3, 2}, rig.db());
    } else {
        // A watched app, not the user's own. The database is not empty, yet the keywords step has
        // no app to work for, so "at:keywords" reopens at app.
        rig.track(Store::appStore, "2", "Rival", false);
    }
    rig.db().setSetting(OnboardingRecord::key, given.stored);
    auto& model = *rig.model;
    QCoro::waitFor(model.noteData());
    EXPECT_TRUE(model.isShown());
    QCoro::waitFor(model.appeared());
    EXPECT_EQ(model.step(), given.reopensAt);
    rig.settle();
    // The step fallen back to replaces the stored one: "at:competitors" without keywords becomes
    // "at:keywords".
    EXPECT_EQ(rig.stored(), OnboardingProgress::at(given.reopensAt).stored());
}

// The lambda turns the name field into the end of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnboardingResume,
    ::testing::Values(ResumeCase{"competitorsWithoutKeywords", "at:competitors", true, false,
                                 Step::keywords},
                      ResumeCase{"keywordsWithoutApp", "at:keywords", false, false, Step::app},
                      ResumeCase{"measureWithBoth", "at:measure", true, true, Step::measure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnboardingModel, backAtWelcomeStaysThereButClearsTheMessageAndSavesAgain)
{
    OnboardingRig rig;
    auto& model = *rig.model;
    QCoro::waitFor(model.noteData());
    QCoro::waitFor(model.appeared());
    // Lets the save made on opening land first; arriving after the next line, it would overwrite
    // "garbage" and pass for the save that move() has to make.
    rig.settle();
    rig.db().setSetting(OnboardingRecord::key, "garbage");

    model.move(Direction::backward);
    EXPECT_EQ(model.flow().progress, OnboardingProgress::at(Step::welcome));
    EXPECT_EQ(model.direction(), Direction::backward);
    rig.settle();
    EXPECT_EQ(rig.stored(), "at:welcome");
}

TEST(OnboardingModel, theCountriesStepProposesTheStorefrontsCountryFirstThenTheRegion)
{
    OnboardingRig rig;
    // This answer fits a lookup in "us" alone, so the review count expected below can only come
    // from a reading of that storefront.
    rig.parts->server.on("GET", std::string(StoreHosts::kITunesLookup),
                         testing::modelLookupTarget(std::string(kPuddleID), "us"),
                         OnboardingAnswer::fixture("StoreAccess/lookup.json"));
    rig.track(Store::googlePlay, "com.puddle", "Puddle");
    rig.track(Store::appStore, std::string(kPuddleID), "Puddle");
    auto& model = *rig.model;
    // Before anything is read, the region of the computer is proposed.
    ASSERT_EQ(model.proposals().size(), 1U);
    EXPECT_EQ(model.proposals().front().country, "fr");
    // The starting choice is wider than the proposal: the region followed by "us".
    EXPECT_EQ(model.countries(), (std::vector<std::string>{"fr", "us"}));

    // Has to come before appeared(), which starts the reading; the search country decides which
    // storefront is read first.
    model.setSearchCountry("us");
    rig.db().setSetting(OnboardingRecord::key, "at:countries");
    QCoro::waitFor(model.noteData());
    QCoro::waitFor(model.appeared());
    ASSERT_TRUE(rig.runUntil([&] { return !model.countryReviews().empty(); }));

    // The first storefront read is the search country's, with the App Store app, never the
    // Google Play one, which is older.
    EXPECT_EQ(model.countryReviews(), (std::map<std::string, std::int64_t>{{"us", 12345}}));
    EXPECT_EQ(model.appLanguages(), (std::vector<std::string>{"en", "fr", "de"}));
    EXPECT_EQ(model.readingCountries(), Reading::reading(1));
    // With its 12345 reviews read, "us" passes the region "fr", which was the only proposal until
    // then.
    const auto proposals = model.proposals();
    ASSERT_GE(proposals.size(), 2U);
    EXPECT_EQ(proposals[0].country, "us");
    EXPECT_EQ(proposals[1].country, "fr");
    // The App Store comes first here although the Google Play app was tracked first.
    EXPECT_EQ(model.stores(), (std::vector<Store>{Store::appStore, Store::googlePlay}));

    // The next country waits out its pause; leaving the step stops the reading at once.
    ASSERT_TRUE(rig.runUntil([&] { return rig.clock->pendingWaits() == 1; }));
    model.move(Direction::forward);
    EXPECT_EQ(model.readingCountries(), Reading::idle());
    EXPECT_EQ(model.step(), Step::keywords);
    // Ends the pause the left reading was waiting for. Had the reading gone on, a second request
    // to /lookup would make the count below 2.
    rig.clock->advance(OnboardingModel::countryPause);
    rig.settle();
    EXPECT_EQ(model.readingCountries(), Reading::idle());
    const auto requests = rig.parts->server.requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& request) { return request.path == "/lookup"; }),
              1);
}

TEST(OnboardingModel, storefrontReadingsTakeTheFirstLanguagesAndStopWhenTheStoreRefuses)
{
    OnboardingRig rig;
    auto& model = *rig.model;
    // A reading of an earlier run is dropped and ends that run.
    EXPECT_FALSE(model.take(StorefrontReading::found(5, {"de"}, "Alt."), "de", 7));
    EXPECT_TRUE(model.countryReviews().empty());

    // The last argument names the run a reading belongs to. No run was started, so 0 is the
    // present one and the 7 above is foreign. The result says whether the run goes on, which a
    // country without the app or without an answer does not prevent.
    EXPECT_TRUE(model.take(StorefrontReading::found(0, {"it"}, "Diario."), "it", 0));
    EXPECT_TRUE(model.take(StorefrontReading::found(9, {"de"}, "Tagebuch."), "de", 0));
    EXPECT_TRUE(model.take(StorefrontReading::notThere(), "cn", 0));
    EXPECT_TRUE(model.take(StorefrontReading::unanswered(), "jp", 0));
    // "it" came first and keeps languages and text, though it has no reviews; "de" comes later and
    // adds only its 9 reviews. A count of zero gets no entry in countryReviews().
    EXPECT_EQ(model.appLanguages(), std::vector<std::string>{"it"});
    EXPECT_EQ(model.appAbout(), "Diario.");
    EXPECT_EQ(model.countryReviews(), (std::map<std::string, std::int64_t>{{"de", 9}}));
    // Four readings went in and three are counted.
    EXPECT_EQ(model.readingCountries(), Reading::reading(3));

    EXPECT_FALSE(model.take(StorefrontReading::stop(), "gb", 0));
    EXPECT_EQ(model.readingCountries(), Reading::stopped());
    // A refusal ends the run but keeps what was read before it.
    EXPECT_EQ(model.countryReviews().size(), 1U);
}

TEST(OnboardingModel, countryChoicesSurviveGoingBackAndForth)
{
    OnboardingRig rig;
    rig.track(Store::appStore, "1", "Puddle");
    rig.db().setSetting(OnboardingRecord::key, "at:countries");
    auto& model = *rig.model;
    QCoro::waitFor(model.noteData());
    QCoro::waitFor(model.appeared());

    model.addCountry("de");
    model.addCountry("de");
    // Traced: the list starts as fr, us; the first "de" makes it fr, us, de; the second is a
    // duplicate and adds nothing; taking out "fr" leaves us, de.
    model.removeCountry("fr");
    const std::vector<std::string> chosen{"us", "de"};
    EXPECT_EQ(model.countries(), chosen);
    EXPECT_EQ(model.plan().countries, chosen);

    model.move(Direction::backward);
    EXPECT_EQ(model.step(), Step::app);
    model.move(Direction::forward);
    EXPECT_EQ(model.step(), Step::countries);
    // Entering the step again reads on where the last visit stopped.
    ASSERT_TRUE(rig.runUntil(
        [&] { return model.readingCountries().readingCase == Reading::Case::reading; }));
    EXPECT_EQ(model.countries(), chosen);
    EXPECT_EQ(model.plan().countries, chosen);

    // The list never empties, and with nothing proposed the region's defaults come back.
    model.removeCountry("us");
    // "de" is the last one left by now, so this call is refused and the list stays as it is.
    model.removeCountry("de");
    EXPECT_EQ(model.countries(), std::vector<std::string>{"de"});
    // Stopped first, so that no storefront answer can still add a proposal before keepSuggested()
    // takes them up.
    model.stopReadingCountries();
    model.keepSuggested();
    EXPECT_EQ(model.countries(), (std::vector<std::string>{"fr"}));
}

TEST(OnboardingModel, onlyGooglePlayInChinaLeavesNothingToMeasure)
{
    OnboardingRig rig("cn");
    rig.track(Store::googlePlay, "com.puddle", "Puddle");
    rig.db().setSetting(OnboardingRecord::key, "at:countries");
    auto& model = *rig.model;
    QCoro::waitFor(model.noteData());
    QCoro::waitFor(model.appeared());
    // The only app is on Google Play, so there is no App Store storefront to read and the reading
    // does not start.
    EXPECT_EQ(model.readingCountries(), Reading::playOnly());

    // "us" was the one starting country with a Google Play market. What is left is "cn", which has
    // none, so the step cannot be left although the list is not empty.
    model.removeCountry("us");
    EXPECT_EQ(model.countries(), std::vector<std::string>{"cn"});
    EXPECT_FALSE(model.canContinue());
    EXPECT_EQ(model.footerNote(),
              (OnboardingModel::Note{OnboardingModel::Note::Kind::problem,
                                     std::string(Strings::Onboarding::noPlayMarket())}));
}

TEST(OnboardingModel, aModelAtAPictureStepReadsAndWritesNothing)
{
    OnboardingRig rig;
    // The third argument fixes the model at a step. It shares the owner with the rig's own model,
    // which is never noted here and so writes nothing that could blur the last check.
    OnboardingModel picture(rig.owner, "fr", Step::keywords);
    QCoro::waitFor(picture.noteData());
    QCoro::waitFor(picture.appeared());
    picture.setUpLater();
    picture.move(Direction::forward);
    EXPECT_TRUE(picture.isShown());
    EXPECT_EQ(picture.step(), Step::keywords);
    rig.settle();
    // Not even "at:keywords" is written: the key does not exist.
    EXPECT_EQ(rig.stored(), std::nullopt);
}

// The app step

std::vector<std::string> onboardingStoreIDs(TalliskDatabase& db)
{
    // One text per app in the database's order: "111111 mine Snap" for the user's app labelled
    // Snap, "999" for a watched app without a label.
    std::vector<std::string> ids;
    for (const auto& app : db.apps())
        ids.push_back(app.storeID + (app.isMine ? " mine" : "") +
                      (app.label ? " " + *app.label : ""));
    return ids;
}

// Answers the lookup of this one id. An id without such an answer, like "333333" below, counts as
// not found.
void answerLookup(OnboardingRig& rig, const std::string& id, const std::string& name)
{
    rig.parts->server.on(
        "GET", std::string(StoreHosts::kITunesLookup), testing::modelLookupTarget(id),
        OnboardingAnswer::text(testing::modelLookupAnswer({testing::modelLookupRecord(id, name)})));
}

TEST(OnboardingAppStep, findsTheAppByNameAndWritesTheOneMarkedUnderItsBaseName)
{
    OnboardingRig rig;
    // The target holds the text trimmed and percent-encoded, so the search for " photo editor "
    // gets an answer only if the model takes off the outer spaces.
    rig.parts->server.on(
        "GET", std::string(kAppStoreSearchHost), testing::nativeSearchTarget("photo%20editor"),
        OnboardingAnswer::text(testing::nativeSearchAnswer("photo editor", {"111111", "222222"})));
    answerLookup(rig, "111111", "Snap: Photo Editor");
    auto& model = *rig.model;
    model.setSearchCountry("us");

    // Blank text searches nothing.
    model.setQuery("   ");
    QCoro::waitFor(model.runSearch());
    EXPECT_EQ(model.searching(), OnboardingModel::Searching::idle);

    model.setQuery(" photo editor ");
    QCoro::waitFor(model.runSearch());
    EXPECT_EQ(model.searching(), OnboardingModel::Searching::answered);
    const auto rows = model.results(Store::appStore);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].storeID, "111111");
    // Google Play had no answer: no rows until an app is marked there.
    EXPECT_TRUE(model.results(Store::googlePlay).empty());

    // A copy, since the search answer was built from ids alone and the full store name is needed
    // to see it shortened on saving.
    FoundApp picked = rows[0];
    picked.name = "Snap: Photo Editor";
    model.toggleMine(picked);
    // One app can be marked per store: marking 222222 pushes out 111111, and marking 111111 again
    // pushes out 222222.
    model.toggleMine(rows[1]);
    EXPECT_FALSE(model.isMine(picked));
    model.toggleMine(picked);
    ASSERT_EQ(model.mine().size(), 1U);
    EXPECT_TRUE(model.isMine(picked));
    // The base name is the part before the colon, so "Snap: Photo Editor" gives "Snap", in the
    // summary as in the label written below.
    EXPECT_EQ(model.pickedSummary(), Strings::Onboarding::yourApp("Snap", "App Store"));

    EXPECT_TRUE(QCoro::waitFor(model.commitApps()));
    EXPECT_EQ(onboardingStoreIDs(rig.db()), std::vector<std::string>{"111111 mine Snap"});
    EXPECT_EQ(rig.owner->refreshes, 1);
    EXPECT_FALSE(model.adding());
}

TEST(OnboardingAppStep, aPastedIdIsAddedAtOnceAndDroppedWhenUnmarkedBeforeContinuing)
{
    OnboardingRig rig;
    answerLookup(rig, "111111", "Puddle");
    answerLookup(rig, "222222", "Drizzle");
    const auto older = rig.track(Store::appStore, "999", "Older", false);
    auto& model = *rig.model;
    QCoro::waitFor(model.noteData());
    QCoro::waitFor(model.appeared());

    // Digits alone are read as a store id, and running the search writes the app without waiting
    // for commitApps().
    model.setQuery("111111");
    QCoro::waitFor(model.runSearch());
    ASSERT_EQ(model.mine().count(Store::appStore), 1U);
    EXPECT_EQ(model.mine().at(Store::appStore).storeID, "111111");
    EXPECT_EQ(onboardingStoreIDs(rig.db()), (std::vector<std::string>{"999", "111111 mine"}));

    // Another app marked in its place: the one added by the paste goes, the older one stays.
    model.toggleMine(FoundApp{Store::appStore, "222222", "Drizzle", std::nullopt, AppFace{}});
    // The model tells what this run wrote from what was there before: 111111 came with the paste
    // and is deleted, while 999 is older and stays, though neither is marked now.
    EXPECT_TRUE(QCoro::waitFor(model.commitApps()));
    EXPECT_EQ(onboardingStoreIDs(rig.db()),
              (std::vector<std::string>{"999", "222222 mine Drizzle"}));
    static_cast<void>(older);

    // An id no store knows says so, and writes nothing.
    model.setQuery("333333");
    QCoro::waitFor(model.runSearch());
    ASSERT_TRUE(model.appMessage());
    EXPECT_EQ(*model.appMessage(), Strings::Onboarding::notFound("333333"));
    EXPECT_FALSE(model.adding());
}

TEST(OnboardingAppStep, continuingWithNothingMarkedAndNoAppAsksForOne)
{
    OnboardingRig rig;
    auto& model = *rig.model;
    QCoro::waitFor(model.noteData());
    QCoro::waitFor(model.appeared());
    model.primary();
    ASSERT_EQ(model.step(), Step::app);
    EXPECT_FALSE(model.canContinue());

    // A false result means the step may not be left. The refusal also turns the footer into a
    // problem note, and the step stays where it was.
    EXPECT_FALSE(QCoro::waitFor(model.commitApps()));
    EXPECT_EQ(model.footerNote(),
              (OnboardingModel::Note{OnboardingModel::Note::Kind::problem,
                                     std::string(Strings::Onboarding::noPickYet())}));
    EXPECT_EQ(model.step(), Step::app);
}

} // namespace
} // namespace tallisk
