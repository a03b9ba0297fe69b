#include "AppModel/AppModel.h"
#include "Work/ModelClock.h"
#include "Work/PageContext.h"
#include "Work/WindowWork.h"

#include "Base/CancellationError.h"
#include "Records/Market.h"
#include "Records/RankObservation.h"
#include "Records/RunRecord.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Answer = testing::LoopbackServer::Answer;

const std::vector<std::string> kTerms{"notes", "lists", "tasks"};

bool searchesOurTerm(const testing::LoopbackServer::Request& request)
{
    if (request.path != testing::kNativeSearchPath) return false;
    for (const auto& term : kTerms)
        if (request.target == testing::nativeSearchTarget(term)) return true;
    return false;
}

std::size_t searchesOfOurTerms(const testing::LoopbackServer& server)
{
    std::size_t count = 0;
    for (const auto& request : server.requests())
        if (searchesOurTerm(request)) ++count;
    return count;
}

// Measure Now in this process over a store on 127.0.0.1 that answers the first search of the
// app's keywords at once and holds every later one: the quit comes while a search is under way.
struct MeasuringWorld {
    testing::LoopbackModelWorld world;
    Day today = world.parts->core->today();

    MeasuringWorld()
    {
        testing::RunScenario scenario(world.db());
        const auto app = scenario.app(Store::appStore, "123", "Notes");
        for (const auto& term : kTerms) {
            scenario.track(app, scenario.phrase(term, Market::appStore("us", "en")), today);
            world.server.on("GET", "search.itunes.apple.com", testing::nativeSearchTarget(term),
                            Answer::text(testing::nativeSearchAnswer(term, {"11", "123"})));
        }
        auto answered = std::make_shared<std::atomic<int>>(0);
        world.server.setGate(
            [answered](const testing::LoopbackServer::Request& request) -> std::optional<Answer> {
                if (!searchesOurTerm(request) || answered->fetch_add(1) == 0) return std::nullopt;
                Answer held;
                held.stall = 60s;
                return held;
            });
    }
};

TEST(Quit, duringAMeasurementStopsItKeepsWhatItMeasuredAndAsksTheStoreNothingMore)
{
    MeasuringWorld measuring;
    auto& world = measuring.world;
    world.model->measureNow();
    ASSERT_TRUE(world.server.waitForRequests(1, 10s));
    world.runUntil([&] {
        return searchesOfOurTerms(world.server) >= 2 &&
               !world.db().observations(measuring.today).empty();
    });
    ASSERT_GE(searchesOfOurTerms(world.server), 2u) << "the second search is held";
    ASSERT_FALSE(world.db().observations(measuring.today).empty());

    world.model->quit();
    const auto asked = world.server.requests().size();
    // The job notices the stop within its held search: the pool drains long before the 3 s the
    // program allows its quit.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(3000));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(world.server.requests().size(), asked) << "nothing goes to the store after the quit";

    // The reading taken before the quit stays, and the run is closed as one that the stop ended.
    const auto observations = world.db().observations(measuring.today);
    ASSERT_EQ(observations.size(), 1u);
    EXPECT_EQ(observations.front().status, ObservationStatus::measured(2));
    const auto runs = world.db().runs(measuring.today);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs.front().endedAt);
    ASSERT_TRUE(runs.front().report);
    EXPECT_EQ(runs.front().report->error, Strings::Errors::plain(CancellationError()));

    // The job's end lands in the model; a later Measure Now starts nothing.
    world.runUntil([&] { return !world.model->measuring(); });
    ASSERT_FALSE(world.model->measuring());
    world.model->measureNow();
    EXPECT_FALSE(world.model->measuring());
}

TEST(Quit, aRuntimeThatOpensAfterTheQuitIsStoppedAtOnce)
{
    testing::LoopbackModelWorld world(false);
    const auto runtime = std::make_shared<testing::LoopbackModelRuntime>(world.parts);
    world.parts->open();
    world.model->quit();
    AppModel::RuntimeOpener open = [runtime]() -> std::shared_ptr<PageContext> { return runtime; };
    testing::LoopbackModelWorld::await(world.model->startUp(std::move(open)));
    EXPECT_TRUE(runtime->quitting().stop_requested());
    EXPECT_TRUE(runtime->jobStop()->stop_requested());
}

} // namespace
} // namespace tallisk
