#include "AppModel/AppModel.h"
#include "Work/Worker.h"
#include "Work/ModelClock.h"
#include "Work/PageContext.h"
#include "Work/WindowWork.h"

#include "Measurement/MeasurementRunner.h"
#include "ReadModels/Seal.h"
#include "Records/RankObservation.h"
#include "Records/RunRecord.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Health.h"

#include "Model/Support/HeldSearchStore.h"
#include "Model/Support/LoopbackModelWorld.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <variant>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

TEST(Quit, duringAMeasurementStopsItKeepsWhatItMeasuredAndAsksTheStoreNothingMore)
{
    testing::LoopbackModelWorld world;
    const testing::HeldSearchStore store(world);
    world.model->measureNow();
    world.runUntil([&] { return store.searchHeld(); });
    ASSERT_TRUE(store.searchHeld());

    world.model->quit();
    const auto asked = world.server.requests().size();
    // The job notices the stop within its held search: the pool drains long before the 3 s the
    // program allows its quit.
    EXPECT_TRUE(workPool().waitForDone(3000));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(world.server.requests().size(), asked) << "nothing goes to the store after the quit";

    // The reading taken before the quit stays, and the run stays open, as one the process ended
    // during: the day's seal names no failure until the run is stale, and then says it stopped.
    const auto observations = world.db().observations(store.today());
    ASSERT_EQ(observations.size(), 1u);
    EXPECT_EQ(observations.front().status, ObservationStatus::measured(2));
    const auto runs = world.db().runs(store.today());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs.front().endedAt);
    EXPECT_FALSE(runs.front().report);
    const auto started = runs.front().startedAt;
    EXPECT_FALSE(runFailure(runs.front(), started + kRunStaleAfter));
    EXPECT_FALSE(std::holds_alternative<SealState::Interrupted>(
        Seal::state(world.db(), store.app(), store.today(), started + 1min).value));
    const auto stale =
        Seal::state(world.db(), store.app(), store.today(), started + Seal::kRunSilenceLimit + 1s);
    ASSERT_TRUE(std::holds_alternative<SealState::Interrupted>(stale.value));
    EXPECT_EQ(std::get<SealState::Interrupted>(stale.value).why,
              Strings::Health::stoppedBeforeTheEnd());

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
