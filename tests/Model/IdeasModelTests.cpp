/*
 * Drives an AppModel's idea search, from a seed word to suggested ideas, rank checks and
 * popularity figures, against a scripted store and a temporary database. Most tests set a seed,
 * await findIdeas, then read the slot the model filled and the terms the store was asked. A held
 * store call keeps one search waiting while a second runs, which shows whether late answers are
 * dropped. A hold must be set before findIdeas is called, as the task starts at once. The script
 * is looked up only after a hold ends, so it may still change while a call waits.
 */
#include "AppModel/AppModel.h"
#include "Work/Worker.h"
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

#include "Agent/Runtime.h"
#include "Navigation/Product.h"
#include "Records/PopularityFigure.h"
#include "Records/PopularityRow.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Strings/Notice.h"

#include "Model/Support/CoreModelRuntime.h"
#include "Model/Support/EventPump.h"
#include "Model/Support/FakePageModels.h"
#include "Model/Support/VirtualModelClock.h"

#include "Support/RunKit.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::CoreModelRuntime;

// A store that answers suggestions by prefix and searches by term from a script; a prefix may be
// held until the test lets it go. Any thread may call it.
class IdeaStore final : public SearchService {
public:
    // Prefixes match exactly, case and spaces included: "timer" and "timer " are two entries.
    // Scripting a prefix again replaces its list.
    void suggest(const std::string& prefix, std::vector<std::string> list)
    {
        std::lock_guard lock(m_mutex);
        m_lists[prefix] = std::move(list);
    }
    // Terms match with their case, so the page for "Timer App" does not serve "timer app". A term
    // without a page is answered as offline.
    void answer(const std::string& term, SearchResult result)
    {
        std::lock_guard lock(m_mutex);
        m_pages[term] = std::move(result);
    }
    // The list of every prefix not scripted; unset, those go unanswered.
    void suggestEverywhere(std::vector<std::string> list)
    {
        std::lock_guard lock(m_mutex);
        m_everywhere = std::move(list);
    }
    // The next ask of `prefix` waits until the returned promise is set.
    std::promise<void>& hold(const std::string& prefix) { return gate("suggest:" + prefix); }
    // The next search of `term` waits likewise.
    std::promise<void>& holdSearch(const std::string& term) { return gate("search:" + term); }
    // Returns a copy made under the lock, so a test can look through it while other threads go on
    // adding to the list.
    std::vector<std::string> asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }
    std::vector<std::string> searched() const
    {
        std::lock_guard lock(m_mutex);
        return m_searched;
    }

    SearchResult search(std::string_view term, const Market&, const FetchScope& scope) override
    {
        EXPECT_TRUE(scope.interactive);
        {
            // Noted before any wait, so a test can see that a held search has arrived. The lock
            // ends with this block; kept through the wait, it would block the test's own calls to
            // the store.
            std::lock_guard lock(m_mutex);
            m_searched.emplace_back(term);
        }
        waitIfHeld("search:" + std::string(term));
        // The page is looked up after the wait, so an answer scripted while the search was held
        // still counts.
        std::lock_guard lock(m_mutex);
        const auto found = m_pages.find(std::string(term));
        return found == m_pages.end() ? SearchResult::offline() : found->second;
    }
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view, std::string_view, const FetchScope&) override
    {
        return std::nullopt;
    }
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>&,
                                                    std::string_view, const FetchScope&) override
    {
        return {};
    }
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix, const Market&,
                                                        const FetchScope&) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_asked.emplace_back(prefix);
        }
        waitIfHeld("suggest:" + std::string(prefix));
        std::lock_guard lock(m_mutex);
        const auto found = m_lists.find(std::string(prefix));
        // Without a general list this is nullopt, the store not answering, which is not the same
        // as a scripted empty list.
        if (found == m_lists.end()) return m_everywhere;
        return found->second;
    }

private:
    // Ties the test's promise to a future the store waits on. The "suggest:" and "search:" parts
    // of the key keep the two kinds of call for one word apart. Call it once per key: a promise
    // gives out its future a single time, and a second get_future throws std::future_error. The
    // reference stays good while other gates are added, since std::map does not move its elements.
    std::promise<void>& gate(const std::string& key)
    {
        std::lock_guard lock(m_mutex);
        auto& gate = m_gates[key];
        m_held[key] = gate.get_future().share();
        return gate;
    }
    // Blocks the calling thread until the promise is set, so the call must come from another
    // thread than the one that sets it.
    void waitIfHeld(const std::string& key)
    {
        std::shared_future<void> wait;
        {
            std::lock_guard lock(m_mutex);
            if (const auto held = m_held.find(key); held != m_held.end()) {
                wait = held->second;
                // Taking the entry out makes the hold good for one call. In the "estimate" case
                // below, the second search asks for "Timer App" again and must get through while
                // the first ask still waits.
                m_held.erase(held);
            }
        }
        // A default-made shared_future is not valid, which here means nothing was held. The wait
        // is outside the lock, so other calls can use the store meanwhile.
        if (wait.valid()) wait.wait();
    }

    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<std::string>> m_lists;
    std::optional<std::vector<std::string>> m_everywhere;
    std::map<std::string, SearchResult> m_pages;
    std::map<std::string, std::promise<void>> m_gates;
    std::map<std::string, std::shared_future<void>> m_held;
    std::vector<std::string> m_asked;
    std::vector<std::string> m_searched;
};

// The core of a temporary data folder, with ideas found and checked in the test's store.
class IdeasRuntime final : public PageContext {
public:
    Calendar calendar() const override { return m_core.calendar(); }
    Runtime& core() override { return m_core.core(); }
    SearchService& ideaSearch() override { return store; }

    IdeaStore store;

private:
    CoreModelRuntime m_core;
};

// One own App Store app on screen, measured in the US, with the test's store.
struct IdeasWorld {
    std::shared_ptr<testing::VirtualModelClock> clock =
        std::make_shared<testing::VirtualModelClock>();
    // Order matters from here on: scenario reaches the database through runtime, and app is made
    // by scenario, so each is declared after what it uses. The model stays null until the
    // constructor's body.
    std::shared_ptr<IdeasRuntime> runtime = std::make_shared<IdeasRuntime>();
    std::unique_ptr<AppModel> model;
    testing::RunScenario scenario{db()};
    TrackedApp app = scenario.ownApp(Store::appStore, "301", "Focus");
    Market us = Market::appStore("us", "en");

    IdeasWorld()
    {
        AppModel::Services services;
        services.runtime = runtime;
        services.clock = clock;
        services.pageModels = std::make_shared<testing::FakePageModelFactory>();
        model = std::make_unique<AppModel>(std::move(services));
        model->setProducts(groupProducts({app}));
        // The product's id can be read only once setProducts has filled the list.
        model->setLastProductID(model->products().front().id);
        model->setTrackedMarkets({{*app.id, {{"us", us}}}});
    }
    IdeasWorld(const IdeasWorld&) = delete;
    IdeasWorld& operator=(const IdeasWorld&) = delete;
    ~IdeasWorld()
    {
        // The model goes first, while runtime and clock are still there for any work it leaves
        // behind.
        model.reset();
        // Each round makes waits on the virtual clock fall due, lets the pool finish and delivers
        // the calls queued to this thread. One step can set off another, such as a pool job that
        // posts a call back, so a single round may not be enough.
        for (int round = 0; round < 4; ++round) {
            clock->advance(std::chrono::hours(24 * 365));
            workPool().waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        }
    }

    TalliskDatabase& db() { return runtime->core().db(); }
    IdeaStore& store() { return runtime->store; }
    Day today() { return runtime->core().today(); }
    const IdeasSlot& slot() { return model->ideasSlot(); }
    // Runs an event loop until the task ends, so results posted from other threads are delivered
    // while the test waits here.
    void await(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

    // "timer" suggests two ideas, one differing only in case from a third.
    void scriptTimer()
    {
        store().suggest("timer", {"Timer App", "focus timer"});
        // The seed is also asked with a space after it. "timer app" is the same idea as "Timer
        // App" and is dropped, which leaves "Timer App", "focus timer" and "timer clock", in that
        // order.
        store().suggest("timer ", {"timer app", "timer clock"});
        // The world's own app has the store id 301. It is second on this page, so the check
        // measures rank 2. It is missing from the page of "focus timer", and "timer clock" has no
        // page at all.
        store().answer("Timer App", SearchResult::page(testing::pageOf({"9", "301"}), {}, {}));
        store().answer("focus timer", SearchResult::page(testing::pageOf({"9"}), {}, {}));
    }
};

std::vector<std::string> ideaTexts(const std::vector<WordIdea>& ideas)
{
    std::vector<std::string> all;
    for (const auto& idea : ideas)
        all.push_back(idea.text);
    return all;
}

TEST(IdeasModel, aSeedOfSpacesAsksNothingAndChangesNothing)
{
    IdeasWorld world;
    world.model->setIdeasSeed(" \n ");
    // Copied after the seed is set, so the comparison covers findIdeas alone.
    const auto before = world.model->ideasSlots();

    world.await(world.model->findIdeas());

    EXPECT_EQ(world.model->ideasSlots(), before);
    EXPECT_TRUE(world.store().asked().empty());
}

TEST(IdeasModel, countriesPutTheCommonMarketsFirstAndNoneSearchesTheUS)
{
    IdeasWorld world;
    std::map<std::string, Market> markets;
    // The map orders these as at, de, jp, nz, us. Expected are us, de and jp first, then the
    // others, at and nz, in the order of their codes.
    for (const char* code : {"jp", "de", "nz", "us", "at"})
        markets[code] = Market::appStore(code, "en");
    world.model->setTrackedMarkets({{*world.app.id, markets}});
    EXPECT_EQ(world.model->ideaCountries(),
              (std::vector<std::string>{"us", "de", "jp", "at", "nz"}));
    EXPECT_EQ(world.model->ideasCountry(), "us");

    // With nothing tracked no country is chosen, yet a search still needs a market, so it falls
    // back to the US.
    world.model->setTrackedMarkets({});
    EXPECT_EQ(world.model->ideasCountry(), "");
    EXPECT_EQ(world.model->ideaMarket(), Market::on(Store::appStore, "us", "us"));
}

TEST(IdeasModel, findingListsTheSuggestionsAndMeasuresEachOnce)
{
    IdeasWorld world;
    world.scriptTimer();
    // Tracked as "Focus Timer" while the store suggests "focus timer": the idea must count as
    // tracked although the case differs.
    world.scenario.track(world.app, world.scenario.phrase("Focus Timer", world.us), world.today());
    const std::vector<PopularityRow> weekly{{"focus timer", "us", "2026-12-07", 48, {}, {}, {}}};
    world.db().savePopularity(weekly, world.runtime->core().sleeper().now());
    // The spaces around the seed are dropped; the store has a list for "timer" and the slot
    // reports that as the seed found.
    world.model->setIdeasSeed("  timer ");

    world.await(world.model->findIdeas());

    const auto& slot = world.slot();
    EXPECT_EQ(world.model->ideasState(), IdeasState::found);
    EXPECT_EQ(world.model->ideasFoundSeed(), "timer");
    EXPECT_EQ(slot.country, "us");
    EXPECT_EQ(slot.market, world.us);
    EXPECT_EQ(ideaTexts(slot.ideas),
              (std::vector<std::string>{"Timer App", "focus timer", "timer clock"}));
    EXPECT_TRUE(slot.ideas[1].tracked);
    EXPECT_EQ(slot.run, 1);
    EXPECT_EQ(slot.measuringAll, std::nullopt);
    EXPECT_TRUE(slot.checking.empty());
    // Checks are kept under the lower-case text, so "Timer App" is found as "timer app".
    ASSERT_TRUE(slot.checks.contains("timer app"));
    EXPECT_EQ(slot.checks.at("timer app").reading->status, ObservationStatus::measured(2));
    // No page for "timer clock": kept as unanswered, not searched again by a second pass.
    EXPECT_TRUE(slot.checks.at("timer clock").isUnavailable());
    EXPECT_EQ(world.store().searched(),
              (std::vector<std::string>{"Timer App", "focus timer", "timer clock"}));
    world.await(world.model->checkAllIdeas());
    EXPECT_EQ(world.store().searched().size(), 3u);
    // The store-ads figure needs no estimate.
    EXPECT_EQ(slot.popularity, (std::map<std::string, std::int64_t>{{"focus timer", 48}}));
    EXPECT_FALSE(slot.estimates.contains("focus timer"));

    // The ideas found are the page's table, a row each in the store's order.
    world.model->setPage(Page::ideas());
    ASSERT_TRUE(world.model->hasTable());
    const auto table = world.model->currentTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows.size(), 3u);
    EXPECT_NE(table->name.find("timer"), std::string::npos);
}

TEST(IdeasModel, aSecondSearchDropsTheFirstAnswer)
{
    IdeasWorld world;
    world.scriptTimer();
    world.store().suggest("clock", {"clock widget"});
    auto& gate = world.store().hold("timer");
    world.model->setIdeasSeed("timer");
    auto first = world.model->findIdeas();
    // The first search must be inside the store before the second starts; otherwise no late answer
    // would be certain to come back.
    ASSERT_TRUE(testing::pumpUntil([&] { return !world.store().asked().empty(); }));

    world.model->setIdeasSeed("clock");
    // Runs to its end while the first search is still blocked, as only the ask for "timer" is
    // held.
    world.await(world.model->findIdeas());
    gate.set_value();
    // Awaiting the first task too puts the expectations after its late answer has arrived.
    world.await(std::move(first));

    EXPECT_EQ(world.slot().run, 2);
    EXPECT_EQ(world.slot().foundSeed, "clock");
    EXPECT_EQ(ideaTexts(world.slot().ideas), (std::vector<std::string>{"clock widget"}));
    EXPECT_FALSE(world.slot().checks.contains("timer app"));
}

struct StaleWorkCase {
    const char* name;
    bool holdsTheCheck; // else the check answers and its popularity estimate is held
    const char* secondSeed;
    // The terms searched over both runs, in order: what the first reached before it was held, then
    // those of the second.
    std::vector<std::string> searched;
};
class IdeasStaleWork : public ::testing::TestWithParam<StaleWorkCase> {};

TEST_P(IdeasStaleWork, workOfAnEarlierSearchWritesNothing)
{
    IdeasWorld world;
    world.scriptTimer();
    world.store().suggest("clock", {"clock widget"});
    const bool check = GetParam().holdsTheCheck;
    // The estimate of "Timer App" types it whole first.
    auto& gate = check ? world.store().holdSearch("Timer App") : world.store().hold("Timer App");
    world.model->setIdeasSeed("timer");
    auto first = world.model->findIdeas();
    // A call is noted before it waits, so once it is in the list the first search is stopped at
    // exactly that point.
    ASSERT_TRUE(testing::pumpUntil([&] {
        const auto asked = check ? world.store().searched() : world.store().asked();
        return std::find(asked.begin(), asked.end(), "Timer App") != asked.end();
    }));

    world.model->setIdeasSeed(GetParam().secondSeed);
    world.await(world.model->findIdeas());
    // Taken with the second search done and the first still held, so a later difference can come
    // only from the first.
    const auto second = world.model->ideasSlots();
    // Only the held estimate can be made now: were it written, the slot would change.
    world.store().suggestEverywhere({"timer app"});
    // The held ask looks up its list only now and finds "timer app", so the old estimate succeeds.
    // Had it gone unanswered, an unchanged slot would prove less.
    gate.set_value();
    world.await(std::move(first));

    EXPECT_EQ(world.model->ideasSlots(), second);
    EXPECT_EQ(world.slot().run, 2);
    EXPECT_EQ(world.slot().measuringAll, std::nullopt);
    EXPECT_TRUE(world.slot().checking.empty());
    // The first pass stopped with its idea: it searched nothing more.
    EXPECT_EQ(world.store().searched(), GetParam().searched);
}

// In "check" the first run stops at "Timer App" and the second adds "clock widget". In "estimate"
// both runs have the same seed, so the seed's text cannot tell them apart: the first "Timer App"
// belongs to the held run, the other three terms to the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdeasStaleWork,
    ::testing::Values(StaleWorkCase{"check", true, "clock", {"Timer App", "clock widget"}},
                      StaleWorkCase{"estimate",
                                    false,
                                    "timer",
                                    {"Timer App", "Timer App", "focus timer", "timer clock"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdeasModel, theStoreNotAnsweringLeavesTheSlotUnavailable)
{
    IdeasWorld world;
    // No list is scripted, so the ask for suggestions goes unanswered and there is no idea to
    // search for.
    world.model->setIdeasSeed("timer");
    world.await(world.model->findIdeas());
    EXPECT_EQ(world.slot().state, IdeasState::unavailable);
    EXPECT_TRUE(world.slot().ideas.empty());
    EXPECT_TRUE(world.store().searched().empty());
}

struct EstimateAgeCase {
    const char* name;
    int daysOld;
    bool estimatedAgain;
};
class IdeaEstimateAge : public ::testing::TestWithParam<EstimateAgeCase> {};

TEST_P(IdeaEstimateAge, aWeekOldEstimateIsMadeAgain)
{
    IdeasWorld world;
    world.scriptTimer();
    world.store().suggestEverywhere({"timer app"}); // first after one letter: 95
    // Differs from a new estimate in prefix, place and day: this one is second after "tim", a new
    // one is first after "T". The figure shown therefore tells which of the two was kept.
    const auto old = PopularityEstimate::of(3, 2, "tim", world.today().adding(-GetParam().daysOld));
    world.db().savePopularityEstimate(old, "Timer App", Store::appStore, "us",
                                      world.runtime->core().sleeper().now());
    world.model->setIdeasSeed("timer");

    world.await(world.model->findIdeas());

    // Asked for in capitals, as figures are found whatever the case of the idea.
    const auto shown = world.model->ideaFigure(WordIdea{"TIMER APP", false});
    ASSERT_TRUE(shown && shown->isEstimate());
    if (GetParam().estimatedAgain)
        EXPECT_EQ(shown->estimate(), PopularityEstimate::of(1, 1, "T", world.today()));
    else
        EXPECT_EQ(shown->estimate(), old);
}

// The two ages lie on either side of the limit: at six days the stored estimate still stands, at
// seven it is replaced.
INSTANTIATE_TEST_SUITE_P(Cases, IdeaEstimateAge,
                         ::testing::Values(EstimateAgeCase{"sixDays", 6, false},
                                           EstimateAgeCase{"sevenDays", 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IdeasModel, anEstimateWithoutAnswerKeepsTheOlderOneElseIsUnanswered)
{
    IdeasWorld world;
    world.scriptTimer(); // no list for "t" and the like: no estimate can be made
    // Ten days is past the week, so this estimate is due again, and the new attempt gets no
    // answer.
    const auto old = PopularityEstimate::of(2, 1, "ti", world.today().adding(-10));
    world.db().savePopularityEstimate(old, "Timer App", Store::appStore, "us",
                                      world.runtime->core().sleeper().now());
    world.model->setIdeasSeed("timer");

    world.await(world.model->findIdeas());

    // A failed attempt must not wipe out the older value. "focus timer" had nothing stored, so its
    // entry records only that no answer came.
    EXPECT_EQ(world.slot().estimates.at("timer app"), IdeaEstimate::done(old));
    EXPECT_EQ(world.slot().estimates.at("focus timer"), IdeaEstimate::unanswered());
    // Never measured: never estimated.
    EXPECT_FALSE(world.slot().estimates.contains("timer clock"));
}

TEST(IdeasModel, readingStoredEstimatesTouchesTheSlotOnlyWhenOneIsStored)
{
    IdeasWorld world;
    const std::vector<WordIdea> ideas{{"Timer App", false}, {"focus timer", false}};
    int edits = 0;
    QObject::connect(world.model.get(), &AppModel::changed, [&](AppModel::Prop prop) {
        if (prop == AppModel::Prop::ideasSlots) ++edits;
    });

    world.await(world.model->readIdeaEstimates(ideas, world.us, *world.app.id));
    EXPECT_EQ(edits, 0);

    const auto stored = PopularityEstimate::of(2, 1, "ti", world.today());
    // Saved as "timer app" but read for the idea "Timer App", so the stored text is matched
    // without regard to case. "focus timer" has nothing stored and gets no entry.
    world.db().savePopularityEstimate(stored, "timer app", Store::appStore, "us",
                                      world.runtime->core().sleeper().now());
    world.await(world.model->readIdeaEstimates(ideas, world.us, *world.app.id));
    // The count runs from the start of the test: none for the empty read, one for this read of two
    // ideas.
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(world.model->ideaEstimates(),
              (std::map<std::string, IdeaEstimate>{{"timer app", IdeaEstimate::done(stored)}}));
}

TEST(IdeasModel, theStoresOwnFigureWinsOnTheIPhoneAndIPadStoresOnly)
{
    // The figure is worked out from the slot passed in, so one filled by hand is enough, without a
    // model or a store.
    IdeasSlot slot;
    const auto estimate = PopularityEstimate::of(2, 1, "ti", Day{2026, 12, 1});
    slot.popularity["café"] = 61;
    slot.estimates["café"] = IdeaEstimate::done(estimate);
    // Decomposed accent, capitals: the same idea.
    const WordIdea idea{"CAFE\xCC\x81", false};
    // Here the result carries both 61 and the estimate. For the Mac and Google Play the 61 is left
    // out, although the slot holds it.
    EXPECT_EQ(AppModel::figure(idea, slot, Store::appStore), PopularityFigure::of(61, estimate));
    EXPECT_EQ(AppModel::figure(idea, slot, Store::iPad), PopularityFigure::of(61, estimate));
    EXPECT_EQ(AppModel::figure(idea, slot, Store::mac), PopularityFigure::of({}, estimate));
    EXPECT_EQ(AppModel::figure(idea, slot, Store::googlePlay), PopularityFigure::of({}, estimate));
    // An estimate still being made has no value to show, and 61 does not count on the Mac, so
    // nothing remains.
    slot.estimates["café"] = IdeaEstimate::estimating();
    EXPECT_EQ(AppModel::figure(idea, slot, Store::mac), std::nullopt);
}

TEST(IdeasModel, followingAnIdeaTracksItUnderTheSeedAndMarksIt)
{
    IdeasWorld world;
    world.scriptTimer();
    world.model->setIdeasSeed("timer");
    world.await(world.model->findIdeas());

    // The idea is passed as a new WordIdea, so the model has to find its own entry, the third in
    // the list, to mark it as tracked.
    world.await(world.model->followIdea(WordIdea{"timer clock", false}));

    EXPECT_EQ(world.model->notice(), Strings::Notice::tracked("timer clock", "US"));
    EXPECT_TRUE(world.slot().ideas[2].tracked);
    EXPECT_TRUE(world.slot().tracking.empty());
    const auto rows = world.db().trackings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].phrase.text, "timer clock");
    EXPECT_EQ(rows[0].concept_.label, "timer");
    EXPECT_EQ(rows[0].phrase.market, world.us);
}

TEST(IdeasModel, eachAppKeepsItsOwnSlot)
{
    IdeasWorld world;
    // Two apps of the same name in different stores, grouped together so that setStore can move
    // between them.
    const auto play = world.scenario.ownApp(Store::googlePlay, "com.focus", "Focus");
    world.model->setProducts(groupProducts({world.app, play}));
    world.model->setIdeasSeed("timer");
    world.model->setStore(Store::googlePlay);
    // The Google Play app has no seed yet; the one typed for the App Store app must not show here.
    EXPECT_EQ(world.model->ideasSeed(), "");
    world.model->setIdeasSeed("clock");
    world.model->setStore(Store::appStore);
    // Back on the first app, its seed is still there and "clock" has not replaced it.
    EXPECT_EQ(world.model->ideasSeed(), "timer");
}

} // namespace
} // namespace tallisk
