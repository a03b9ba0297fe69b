#include "Window/RootView.h"

#include "AppModel/AppModel.h"
#include "Work/WindowWork.h"

#include "Base/CancellationError.h"
#include "Records/RankObservation.h"
#include "Records/RunRecord.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"

#include "Model/Support/HeldSearchStore.h"
#include "UI/Support/WorldWindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

// This program is its own test entry, so that the leak check at its end reads what a quit leaves
// and nothing else.
namespace tallisk {
namespace {

using namespace std::chrono_literals;

// Ctrl+Q in the window while "Measure Now" runs in this process against a store on 127.0.0.1
// that answered the first search and holds the next: the application's event loop ends, the job
// stops within its held search, and the work the window left ends with the model, as the program
// does after its quit.
TEST(WindowQuit, ctrlQDuringAMeasurementEndsTheJobAndAllTheWindowsWork)
{
    testing::WorldWindow shown;
    auto& world = shown.world;
    const testing::HeldSearchStore store(world);
    shown.showWindow({store.app()});

    bool pressed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!store.searchHeld()) return;
        watch.stop();
        pressed = true;
        QTest::keyClick(shown.window.get(), Qt::Key_Q, Qt::ControlModifier);
    });
    // Only a fault keeps the loop running this long.
    QTimer::singleShot(30s, [] { QCoreApplication::quit(); });
    QTimer::singleShot(0, [&] {
        world.model->measureNow();
        watch.start(10);
    });
    QApplication::exec();
    ASSERT_TRUE(pressed) << "the second search was never held";
    const auto asked = world.server.requests().size();

    shown.window.reset();
    world.model.reset();
    // Well inside the 3 s the program gives its quit: the held search ends at the stop.
    EXPECT_TRUE(endWindowWork(*world.modelClock, 2500ms));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(world.server.requests().size(), asked) << "nothing goes to the store after the quit";

    const auto observations = world.db().observations(store.today());
    ASSERT_EQ(observations.size(), 1u);
    EXPECT_EQ(observations.front().status, ObservationStatus::measured(2));
    const auto runs = world.db().runs(store.today());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs.front().endedAt);
    ASSERT_TRUE(runs.front().report);
    EXPECT_EQ(runs.front().report->error, Strings::Errors::plain(CancellationError()));
}

} // namespace
} // namespace tallisk
