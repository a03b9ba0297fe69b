/*
 * Drives the niche model over a real data folder, with a scripted AI, a fixed clock and a day that
 * tests can move. NicheWorld holds what the model and the test share: seed() writes a saved
 * reading, services() hands out the parts, and wait() runs an asynchronous call to its end. The
 * model shows a saved reading only after it has read the database, so tests seed before they load,
 * open or choose. From there readings go through start() and finished(), and ideas through
 * suggestIdeas().
 */
#include "Pages/Niche/NicheModel.h"
#include "Work/Worker.h"

#include "AI/AIError.h"
#include "AI/AIQuotaMemory.h"
#include "Agent/Runtime.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/ModelDataFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using End = NicheFinder::Run::End;
using namespace std::chrono_literals;

// The clock stands still, so a quota's reset can be put at a known distance on either side of it,
// 24 hours ahead or 1 hour behind.
const auto kModelNow = std::chrono::system_clock::time_point(490'000h);
const Day kToday{2026, 12, 18};
constexpr int kHealth = 6013;

// The AI behind the model: answers one scripted text, counting the requests it is sent.
struct AgentScript {
    std::mutex mutex;
    int sent = 0;
    std::string answer =
        R"({"ideas":[{"title":"A sleep aid","phrases":["sleep sounds","white noise"],"why":"w"}]})";
    std::optional<AIError> failure;
    // When valid, every request waits for it before answering.
    std::shared_future<void> gate;
    // When set, the AI is made telling the model it waits this long for the service to warm up.
    std::optional<double> warmUp;
};

class ScriptedAgent final : public ProposalAI {
public:
    explicit ScriptedAgent(std::shared_ptr<AgentScript> script) : m_script(std::move(script)) {}
    std::string_view source() const override { return "scripted"; }
    AIReply send(const AIRequest&, std::stop_token) override
    {
        // The gate is waited for before the lock is taken, so a held request does not keep the
        // mutex. The count goes up before a failure is thrown, so a failed request also counts as
        // sent.
        if (m_script->gate.valid()) m_script->gate.wait();
        std::lock_guard lock(m_script->mutex);
        ++m_script->sent;
        if (m_script->failure) throw *m_script->failure;
        return AIReply{m_script->answer, AIUsage{}, std::nullopt, false};
    }

private:
    // Shared with the test, so an answer changed between two asks reaches the next request.
    std::shared_ptr<AgentScript> m_script;
};

// A niche model over a real data folder, on a clock and a day the test moves.
struct NicheWorld {
    const Strings::ScopedLanguage english{UILanguage::en};
    std::shared_ptr<testing::ModelDataFolder> data = std::make_shared<testing::ModelDataFolder>();
    std::shared_ptr<Day> today = std::make_shared<Day>(kToday);
    std::shared_ptr<AgentScript> script = std::make_shared<AgentScript>();

    NicheModel::Services services(bool withAgent = true)
    {
        NicheModel::Services made;
        made.db = &data->db();
        made.fetcher = &data->core().fetcher();
        made.search = &data->core().search();
        made.sleeper = &data->core().sleeper();
        // Reads through the shared day at each call, so writing to *world.today moves the model's
        // day without a reload.
        made.today = [day = today] { return *day; };
        made.now = [] { return kModelNow; };
        made.build = BuildKind::release;
        if (withAgent)
            made.agent = [script =
                              script](NicheModel::OnWait onWait) -> std::unique_ptr<ProposalAI> {
                // The wait is announced while the AI is being made, so the note can show before
                // any request is answered.
                if (script->warmUp) onWait(*script->warmUp);
                return std::make_unique<ScriptedAgent>(script);
            };
        // The services carry raw pointers into the data folder. Holding it here keeps them valid
        // for as long as the services live.
        made.keep = data;
        return made;
    }

    // A saved reading of the category in the US with openings "sleep sounds", "white noise"
    // and `extra` more, ended as told.
    NicheFinder::Run seed(int genre, Day day, std::optional<End> end, int extra = 2)
    {
        auto& db = data->db();
        const auto niche = NicheFinder::niche(Store::appStore, "us", genre);
        const auto run = db.startNicheRun(*niche, day, kModelNow);
        std::vector<NicheFinder::Candidate> candidates{
            {"sleep sounds", NicheFinder::Source::names, 4},
            {"white noise", NicheFinder::Source::names, 2}};
        for (int at = 0; at < extra; ++at)
            candidates.push_back(
                {"calm word " + std::to_string(at), NicheFinder::Source::names, 1});
        // Candidates go in first, because searches and popularity are then saved by ordinal, which
        // is the place in this list.
        db.saveNicheCandidates(candidates, run.id, 120);
        for (int ordinal = 0; ordinal < std::ssize(candidates); ++ordinal) {
            db.saveNicheSearch(run.id, ordinal, std::nullopt, {},
                               NicheFinder::Facts{12, 10, 3, 100, 4.5}, kModelNow);
            // The score falls by one with each ordinal, from 50, so ordinal 0 is the best opening
            // and the default ticks are 0, 1 and 2.
            db.saveNichePopularity(run.id, ordinal, 60, true, 50 - ordinal);
        }
        // Without an end the run stays open, like one that was interrupted.
        if (end) db.endNicheRun(run.id, *end, kModelNow + 5min);
        // Read back from the database, so the returned run includes what was saved after it
        // started.
        return *db.nicheRun(run.id);
    }
};

// Runs the event loop until the task ends. If the task depends on something that the test itself
// must release, the release has to come before this call.
template <typename T> T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

TEST(NicheModelCountry, startsFromTheRegionWhenItHasAStorefront)
{
    EXPECT_EQ(NicheModel::defaultCountry("FR"), "fr");
    // Antarctica is a valid region without a storefront, so it falls back to the US just as a
    // missing region does.
    EXPECT_EQ(NicheModel::defaultCountry("AQ"), "us");
    EXPECT_EQ(NicheModel::defaultCountry(std::nullopt), "us");
}

TEST(NicheModelReading, isReadOnceADayAndContinuedOnlyTheSameDay)
{
    NicheWorld world;
    world.seed(kHealth, kToday, End::finished);
    // The saved US reading replaces this starting country once loaded. Until then no reading can
    // be started.
    NicheModel model(world.services(), "fr");
    EXPECT_FALSE(model.canRead());

    wait(model.load());

    EXPECT_TRUE(model.loaded());
    ASSERT_TRUE(model.result());
    EXPECT_EQ(model.country(), "us");
    EXPECT_EQ(model.genre(), kHealth);
    EXPECT_TRUE(model.isDoneToday());
    EXPECT_FALSE(model.canRead());
    EXPECT_FALSE(model.canContinue());
    EXPECT_EQ(model.chosen(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(model.selected(), 0);

    *world.today = kToday.adding(1);
    // Once the day has moved on, yesterday's finished reading no longer stands in the way of a new
    // one, but there is nothing to continue.
    EXPECT_FALSE(model.isDoneToday());
    EXPECT_TRUE(model.canRead());
    EXPECT_FALSE(model.canContinue());
}

// The page's load and the screen's first showing both ask for the first load: only the first
// reads, so a reading saved since shows only once the model reloads as a reading ends.
TEST(NicheModelReading, theFirstLoadReadsOnlyOnce)
{
    NicheWorld world;
    NicheModel model(world.services(), "fr");

    wait(model.loadOnce());
    EXPECT_TRUE(model.loaded());
    EXPECT_TRUE(model.runs().empty());

    world.seed(kHealth, kToday, End::finished);
    wait(model.loadOnce());
    EXPECT_TRUE(model.runs().empty());
    wait(model.load());
    EXPECT_EQ(model.runs().size(), 1u);
}

TEST(NicheModelReading, offersToContinueTodaysStoppedRunButNotABlockedOne)
{
    NicheWorld world;
    world.seed(kHealth, kToday, End::stopped);
    NicheModel model(world.services());
    wait(model.load());
    // A stop leaves both ways open for the same day, continuing or reading anew, whereas a block
    // closes both.
    EXPECT_TRUE(model.canContinue());
    EXPECT_TRUE(model.canRead());

    NicheWorld blocked;
    blocked.seed(kHealth, kToday, End::blocked);
    NicheModel other(blocked.services());
    wait(other.load());
    EXPECT_TRUE(other.isBlockedToday());
    EXPECT_FALSE(other.canRead());
    EXPECT_FALSE(other.canContinue());
}

TEST(NicheModelReading, runsTheFinderAndShowsHowItEnded)
{
    NicheWorld world;
    const auto run = world.seed(kHealth, kToday, End::finished);
    NicheModel model(world.services());
    wait(model.load());

    // Today's finished run of the picks: the finder answers at once, without the store.
    model.start();
    // The running state and the first progress are set before start() returns, so a second reading
    // is barred at once, with no wait in between.
    EXPECT_TRUE(model.isRunning());
    EXPECT_EQ(model.progress(), (NicheFinder::Progress{NicheFinder::Phase::readingCharts, 0, 2}));
    EXPECT_EQ(model.progressText(), "Reading the category’s charts…");
    EXPECT_FALSE(model.canRead());
    wait(model.finished());

    EXPECT_FALSE(model.isRunning());
    EXPECT_FALSE(model.progress());
    EXPECT_EQ(model.ending(), End::finished);
    EXPECT_FALSE(model.endingText());
    ASSERT_TRUE(model.result());
    // The same id and a single run show that the finished reading was reused and no second one
    // saved.
    EXPECT_EQ(model.result()->run.id, run.id);
    EXPECT_EQ(model.runs().size(), 1u);
}

// The finder holds a thread of the pool for the whole reading and waits for the page to reload
// the run after each search, a reload that needs a thread of the same pool: with a single one,
// as on a one-core machine or with the pool's others busy, the reading still goes on to its end.
TEST(NicheModelReading, goesOnToItsEndWhenThePoolHasASingleThread)
{
    NicheWorld world;
    auto& db = world.data->db();
    // No end is saved, so this is an interrupted run that the model offers to continue, with both
    // phrases still to be searched.
    const auto run =
        db.startNicheRun(*NicheFinder::niche(Store::appStore, "us", kHealth), kToday, kModelNow);
    db.saveNicheCandidates({{"sleep sounds", NicheFinder::Source::names, 4},
                            {"white noise", NicheFinder::Source::names, 2}},
                           run.id, 120);
    auto* pool = &workPool();
    // The pool outlives this test, so its size has to be put back even when an assertion returns
    // early. Declared before the model, the guard is destroyed after it, and the single thread
    // lasts as long as the model does.
    struct Restore {
        QThreadPool* pool;
        int threads;
        ~Restore() { pool->setMaxThreadCount(threads); }
    } const restore{pool, pool->maxThreadCount()};
    pool->setMaxThreadCount(1);
    NicheModel model(world.services());
    wait(model.load());
    ASSERT_TRUE(model.canContinue());

    std::vector<NicheFinder::Phase> phases;
    // Phases are gathered as they are announced, because progress() is empty again once the
    // reading is over.
    QObject::connect(&model, &NicheModel::changed, [&](NicheModel::Field field) {
        if (field == NicheModel::Field::progress && model.progress())
            phases.push_back(model.progress()->phase);
    });
    model.start();
    // Taken before stop(), so it tells whether the reading ended by itself.
    const bool ended = testing::pumpUntil([&] { return !model.isRunning(); });
    // Let go of a stuck reading, so that the test ends either way.
    model.stop();
    wait(model.finished());
    EXPECT_TRUE(ended);
    // Two announcements in the searching phase show that the finder got past a reload, where a
    // lone thread could have held it up.
    EXPECT_TRUE(std::ranges::count(phases, NicheFinder::Phase::searching) >= 2);
    EXPECT_NE(model.ending(), End::stopped);
}

TEST(NicheModelReading, startsAfreshOverYesterdaysReading)
{
    NicheWorld world;
    world.seed(kHealth, kToday.adding(-1), End::finished);
    NicheModel model(world.services());
    wait(model.load());
    ASSERT_TRUE(model.result());
    EXPECT_TRUE(model.canRead());

    // Starting clears the shown reading and its ticks at once. Ideas are built on openings that
    // are about to be replaced, so asking is barred as well.
    model.start();
    EXPECT_FALSE(model.result());
    EXPECT_TRUE(model.chosen().empty());
    EXPECT_FALSE(model.canSuggestIdeas());
    EXPECT_EQ(model.ideasUnavailable(), "The agent reads the openings once the reading is over.");
    model.stop();
    wait(model.finished());

    EXPECT_FALSE(model.isRunning());
    // How far the reading gets before the stop takes hold is not fixed, so an ending and a failure
    // are both accepted. Either way it is today's run that shows, not yesterday's.
    EXPECT_TRUE(model.ending() || model.failure());
    ASSERT_TRUE(model.result());
    EXPECT_EQ(model.result()->run.day, kToday);
}

TEST(NicheModelPicks, dropTheReadingOfAPickOvertakenByANewerOne)
{
    NicheWorld world;
    world.seed(kHealth, kToday, End::finished);
    const auto games = world.seed(6014, kToday, End::stopped);
    NicheModel model(world.services(), "us");

    // Both picks are under way before either is waited for, so the first can still come back with
    // its reading after the second was made. The newer pick has to win.
    auto first = model.choose(kHealth);
    auto second = model.choose(6014);
    wait(std::move(first));
    wait(std::move(second));

    ASSERT_TRUE(model.result());
    EXPECT_EQ(model.result()->run.id, games.id);
    EXPECT_EQ(model.genre(), 6014);

    // No reading is saved for 6000, so this pick clears the previous result along with its ending.
    wait(model.choose(6000));
    EXPECT_FALSE(model.result());
    EXPECT_FALSE(model.ending());
}

TEST(NicheModelChoices, keepTheUsersTicksAcrossReloadsOfTheSameRun)
{
    NicheWorld world;
    world.seed(kHealth, kToday, End::stopped);
    NicheModel model(world.services());
    wait(model.load());
    // Taking off the three default ticks leaves an empty set, which is a choice too: choosing the
    // same category again below reloads the run and must not bring the defaults back.
    model.toggleChosen(0);
    model.toggleChosen(1);
    model.toggleChosen(2);
    model.select(std::nullopt);
    EXPECT_TRUE(model.chosen().empty());
    EXPECT_TRUE(model.chosenPhrases().empty());
    EXPECT_FALSE(model.planRequest({}, std::nullopt));

    wait(model.choose(kHealth));
    EXPECT_TRUE(model.chosen().empty());
    EXPECT_FALSE(model.selected());

    // Ticked in the order 1 then 0, the phrases still come by score, 50 before 49.
    model.toggleChosen(1);
    model.toggleChosen(0);
    EXPECT_EQ(model.chosenPhrases(), (std::vector<std::string>{"sleep sounds", "white noise"}));
    const auto request = model.planRequest(model.chosenPhrases(), std::nullopt);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->genre, kHealth);
    EXPECT_EQ(request->country, "us");
}

TEST(NicheModelIdeas, sayWhyTheyCannotBeAsked)
{
    NicheWorld world;
    world.seed(kHealth, kToday, End::finished, 0);
    NicheModel lone(world.services(false));
    wait(lone.load());
    EXPECT_FALSE(lone.canSuggestIdeas());
    EXPECT_EQ(lone.ideasUnavailable(), "The agent isn’t available here.");
    // Asking when ideas are unavailable ends quietly, with no request sent and no problem shown.
    wait(lone.suggestIdeas());
    EXPECT_EQ(world.script->sent, 0);
    EXPECT_FALSE(lone.ideasProblem());

    // This model is not loaded, so it has no openings to offer although a reading is saved.
    NicheModel empty(world.services());
    EXPECT_EQ(empty.ideasUnavailable(),
              "The agent works from measured openings only: read a category first.");
    NicheModel model(world.services());
    wait(model.load());
    // The seed added no extra phrases, so two openings are enough to ask.
    EXPECT_TRUE(model.canSuggestIdeas());
}

TEST(NicheModelIdeas, waitForTheNextMonthOnceTheProposalsAreSpent)
{
    NicheWorld world;
    world.seed(kHealth, kToday, End::finished);
    const AIQuota spent{
        .remaining = 0, .period = AIQuota::Period::month, .resetsAt = kModelNow + 24h};
    // The model takes the quota from the database as it loads, so it has to be remembered before
    // that.
    AIQuotaMemory::remember(world.data->db(), spent);
    NicheModel model(world.services());
    wait(model.load());
    EXPECT_EQ(model.quota(), spent);
    EXPECT_EQ(model.ideasUnavailable(), AIServiceError::quotaSpent(spent).message());

    AIQuotaMemory::remember(
        world.data->db(),
        AIQuota{.remaining = 0, .period = AIQuota::Period::month, .resetsAt = kModelNow - 1h});
    // A spent quota whose reset is already past is dropped on load, so it no longer bars asking.
    wait(model.load());
    EXPECT_FALSE(model.quota());
    EXPECT_TRUE(model.canSuggestIdeas());
}

TEST(NicheModelIdeas, sendOneRequestForTwoQuickAsksAndShowTheKeptIdeas)
{
    NicheWorld world;
    const auto run = world.seed(kHealth, kToday, End::finished);
    NicheModel model(world.services());
    wait(model.load());

    // The asking state is set before this call returns. That is how the second ask finds it and
    // ends without sending, even though it is waited for first.
    auto first = model.suggestIdeas();
    EXPECT_TRUE(model.askingIdeas());
    EXPECT_FALSE(model.canSuggestIdeas());
    auto second = model.suggestIdeas();
    wait(std::move(second));
    wait(std::move(first));

    EXPECT_EQ(world.script->sent, 1);
    EXPECT_FALSE(model.askingIdeas());
    ASSERT_TRUE(model.ideas());
    EXPECT_EQ(model.ideas()->runID, run.id);
    EXPECT_EQ(model.ideas()->ideas.front().title, "A sleep aid");
    EXPECT_EQ(model.ideasArrival(), 1);
    EXPECT_TRUE(model.ideasAreFresh());
    EXPECT_TRUE(world.data->db().nicheIdeas(run.id));

    // Neither phrase is an opening of this reading, so nothing in the answer is kept. The earlier
    // ideas stay, with the problem told beside them.
    world.script->answer = R"({"ideas":[{"title":"Elsewhere","phrases":["x","y"],"why":""}]})";
    wait(model.suggestIdeas());
    EXPECT_EQ(model.ideas()->ideas.front().title, "A sleep aid");
    EXPECT_EQ(model.ideasProblem(),
              "The agent’s ideas used no opening of this map: none is kept. Ask again.");
}

TEST(NicheModelIdeas, dropTheAnswerForAReadingNoLongerShownAndClearTheWarmUpNote)
{
    NicheWorld world;
    const auto health = world.seed(kHealth, kToday, End::finished);
    const auto games = world.seed(6014, kToday, End::finished);
    std::promise<void> answer;
    // Holds the request open so that the pick can change while it is under way. The promise has to
    // be fulfilled before the asking task is waited for, or that wait would not end.
    world.script->gate = answer.get_future().share();
    world.script->warmUp = 3;
    NicheModel model(world.services());
    // Two readings are saved for today, so the one wanted is opened by its id.
    wait(model.open(health.id));

    auto asking = model.suggestIdeas();
    ASSERT_TRUE(model.askingIdeas());
    wait(model.choose(6014));
    // Changing the pick does not clear the note, since the request is still waiting. It goes when
    // the request ends.
    EXPECT_EQ(model.waitNote(), "Your first proposal will be ready in a moment");
    ASSERT_TRUE(model.result());
    EXPECT_EQ(model.result()->run.id, games.id);
    answer.set_value();
    wait(std::move(asking));

    EXPECT_FALSE(model.askingIdeas());
    EXPECT_FALSE(model.waitNote());
    // The answer belongs to the first reading, so under the second it must not show as ideas, as a
    // problem or as an arrival.
    EXPECT_FALSE(model.ideas());
    EXPECT_FALSE(model.ideasProblem());
    EXPECT_EQ(model.ideasArrival(), 0);
    // Kept with their reading: they show when it is shown again, but not as fresh.
    wait(model.open(health.id));
    ASSERT_TRUE(model.ideas());
    EXPECT_EQ(model.ideas()->ideas.front().title, "A sleep aid");
    EXPECT_FALSE(model.ideasAreFresh());
}

TEST(NicheModelIdeas, endAFailureThatMayHaveCountedWithItsNote)
{
    NicheWorld world;
    world.seed(kHealth, kToday, End::finished);
    world.script->failure = AIError::network("The network connection was lost.");
    NicheModel model(world.services());
    wait(model.load());

    wait(model.suggestIdeas());

    ASSERT_TRUE(model.ideasProblem());
    // The expectation is taken from the error itself, so the test checks that the text agrees with
    // mayHaveCounted(), whichever way network errors are classed.
    const bool counted = AIError::network("x").mayHaveCounted();
    EXPECT_EQ(model.ideasProblem()->find("It may have counted") != std::string::npos, counted);
    EXPECT_FALSE(model.askingIdeas());
    EXPECT_FALSE(model.ideas());
}

} // namespace
} // namespace tallisk
