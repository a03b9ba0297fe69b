#include "Window/RootView.h"

#include "AppModel/AppModel.h"
#include "Work/WindowWork.h"

#include "ReadModels/Seal.h"
#include "Records/Market.h"
#include "Records/RankObservation.h"
#include "Records/RunRecord.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Toolbar.h"

#include "Model/Support/HeldSearchStore.h"
#include "Support/RunKit.h"
#include "UI/Support/WorldWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>

// This program is its own test entry, so that the leak check at its end reads what a quit leaves
// and nothing else.
namespace tallisk {
namespace {

using namespace std::chrono_literals;

// Runs the application's event loop; once `ready` holds, `quit` asks the window to quit, as the
// user would. True when that ended the loop; false when it never got ready, or when the loop went
// on after the ask and the test's own guard had to end it (the ask then quits nothing).
bool loopEndsByTheQuit(const std::function<bool()>& ready, const std::function<void()>& quit)
{
    bool asked = false;
    bool guarded = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (asked || !ready()) return;
        asked = true;
        quit();
        // A quit ends the loop at its next turn: only a quit that does nothing gets this far.
        QTimer::singleShot(10s, &watch, [&] {
            guarded = true;
            QCoreApplication::quit();
        });
    });
    // The guards belong to the watch, and go with it.
    QTimer::singleShot(60s, &watch, [&] {
        guarded = true;
        QCoreApplication::quit();
    });
    watch.start(10);
    QApplication::exec();
    return asked && !guarded;
}

// What the program does once its loop has ended: the windows go, then the model's work ends
// within the quit's limit, the model last. False when the program would abandon work.
bool endsAsTheProgramDoes(testing::WorldWindow& shown)
{
    shown.window.reset();
    return quitWindowWork(*shown.world.modelClock, [&] { shown.world.model.reset(); });
}

// The File menu's item of that text, as the menu bar shows it.
QAction* fileMenuItem(RootView& window, const std::string& text)
{
    for (QAction* top : window.menuBar()->actions()) {
        if (!top->menu()) continue;
        for (QAction* item : top->menu()->actions())
            if (item->text() == QString::fromStdString(text)) return item;
    }
    return nullptr;
}

// Ctrl+Q in the window while "Measure Now" runs in this process against a store on 127.0.0.1
// that answered the first search and holds the next: the application's event loop ends, the job
// stops within its held search, and the work the window left ends within the quit's limit. The
// run reads as one the process ended during: what it measured stays and nothing says it failed.
TEST(WindowQuit, ctrlQDuringAMeasurementEndsItsWorkAndLeavesTheRunOpen)
{
    testing::WorldWindow shown;
    auto& world = shown.world;
    const testing::HeldSearchStore store(world);
    shown.showWindow({store.app()});

    QTimer::singleShot(0, [&] { world.model->measureNow(); });
    ASSERT_TRUE(loopEndsByTheQuit(
        [&] { return store.searchHeld(); },
        [&] { QTest::keyClick(shown.window.get(), Qt::Key_Q, Qt::ControlModifier); }));
    const auto asked = world.server.requests().size();
    EXPECT_TRUE(endsAsTheProgramDoes(shown));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(world.server.requests().size(), asked) << "nothing goes to the store after the quit";

    const auto observations = world.db().observations(store.today());
    ASSERT_EQ(observations.size(), 1u);
    EXPECT_EQ(observations.front().status, ObservationStatus::measured(2));
    const auto runs = world.db().runs(store.today());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs.front().endedAt);
    EXPECT_FALSE(runs.front().report);
    const auto seal = Seal::state(world.db(), store.app(), store.today(), runs.front().startedAt);
    EXPECT_FALSE(std::holds_alternative<SealState::Interrupted>(seal.value));
}

// The File menu's Quit while the run closes two months of past days (untried rows, each written
// on its own): the closing stops between two rows, and the next run goes on from there.
TEST(WindowQuit, theQuitMenuItemWhilePastDaysCloseEndsTheClosing)
{
    testing::WorldWindow shown;
    auto& world = shown.world;
    const Day today = world.parts->core->today();
    testing::RunScenario scenario(world.db());
    const auto app = scenario.ownApp(Store::appStore, "123", "Notes");
    for (int keyword = 0; keyword < 60; ++keyword)
        scenario.track(
            app, scenario.phrase("word " + std::to_string(keyword), Market::appStore("us", "en")),
            today.adding(-60));
    shown.showWindow({app});
    const auto closedThrough = [&] { return world.db().setting("closedThrough"); };

    QTimer::singleShot(0, [&] { world.model->measureNow(); });
    QAction* quit = fileMenuItem(*shown.window, std::string(Strings::Toolbar::quit()));
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(
        loopEndsByTheQuit([&] { return closedThrough().has_value(); }, [&] { quit->trigger(); }));
    EXPECT_TRUE(endsAsTheProgramDoes(shown));
    EXPECT_LT(*closedThrough(), today.adding(-1).string()) << "the closing went on to its end";
}

} // namespace
} // namespace tallisk
