#include "AppModel/AppModel.h"
#include "Work/ModelClock.h"
#include "Work/PageContext.h"
#include "Work/WindowWork.h"

#include "Base/CancellationError.h"
#include "Records/RankObservation.h"
#include "Records/RunRecord.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"

#include "Model/Support/HeldSearchStore.h"
#include "Model/Support/LoopbackModelWorld.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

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
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(3000));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(world.server.requests().size(), asked) << "nothing goes to the store after the quit";

    // The reading taken before the quit stays, and the run is closed as one that the stop ended.
    const auto observations = world.db().observations(store.today());
    ASSERT_EQ(observations.size(), 1u);
    EXPECT_EQ(observations.front().status, ObservationStatus::measured(2));
    const auto runs = world.db().runs(store.today());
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
