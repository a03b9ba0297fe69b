/*
 * Checks how a window model starts: it is made without a runtime, then given a function that opens
 * one. The function runs away from the main thread; if it succeeds the model keeps the runtime and
 * refreshes, and if it fails the model stays without one and holds a problem under "database". The
 * tests open either a live runtime on a temporary folder or a prepared data folder, and wait for
 * the start-up to finish before they look at the model.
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
#include "Pages/NextSteps/NextStepsModel.h"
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
#include "StartUp/LiveModelRuntime.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"
#include "Agent/Runtime.h"

#include "Model/Support/FakeMeasuringSystem.h"
#include "Model/Support/FakePageModels.h"
#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"

#include "Support/TemporaryFolder.h"

#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tallisk {
namespace {

// A live runtime over a data folder of its own, with its preferences and units beside it.
std::shared_ptr<PageContext> openStartUpFolder(const testing::TemporaryFolder& folder)
{
    // Points both home and configuration folders into the temporary folder, so that the runtime
    // does not touch those of the user running the tests. The folder must outlive the runtime
    // returned.
    const Environment environment{{"HOME", folder.path().string()},
                                  {"XDG_CONFIG_HOME", (folder / "config").string()}};
    return std::make_shared<LiveModelRuntime>(environment,
                                              DataPaths{folder / "data", folder / "logs"},
                                              Calendar::utc(), TalliskDatabase::windowBusyTimeout);
}

// Leaves the runtime out of the services on purpose, so that it can only arrive through startUp.
std::unique_ptr<AppModel> startUpModel()
{
    AppModel::Services services;
    services.clock = std::make_shared<testing::VirtualModelClock>();
    services.pageModels = std::make_shared<testing::FakePageModelFactory>();
    return std::make_unique<AppModel>(std::move(services));
}

TEST(StartUp, aDatabaseThatCannotBeOpenedIsSaidOnEveryPageAndByEveryAction)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    testing::TemporaryFolder folder;
    // SQLite would create a missing file, so a file must already be there, with content that does
    // not begin with its header, for the opening to fail.
    testing::writeFileBytes(folder / "data" / "tallisk.sqlite",
                            std::string(4096, 'x') + "not a database");
    auto model = startUpModel();

    // Runs the event loop until the start-up ends. A failed opening does not throw here; it shows
    // up in the model's problems.
    QCoro::waitFor(model->startUp([&] { return openStartUpFolder(folder); }));

    EXPECT_EQ(model->runtime(), nullptr);
    ASSERT_EQ(model->problems().size(), 1u);
    const auto text = model->problems().at("database");
    // Only the start and the end are fixed, as the cause in between comes from the failure itself.
    EXPECT_THAT(text, ::testing::StartsWith("The database couldn’t be opened: "));
    EXPECT_THAT(text, ::testing::EndsWith(
                          ". Nothing is lost: a backup is kept each day (Settings › Data › "
                          "Backups). Quit and open Ranquill again once the cause is fixed."));
    // Covers no page, a page of settings and a page with a problem of its own. On the keyword
    // table both problems apply, and the database's must win.
    for (const auto& page : {std::optional<Page>(), std::optional(Page::settings()),
                             std::optional(Page::keywordTable())}) {
        model->setPage(page);
        model->setProblems({{"database", text}, {"keywordTable", "Couldn’t read: x."}});
        EXPECT_EQ(model->problem(), text);
    }
    EXPECT_EQ(model->withoutDatabase(), (AppModel::Outcome{"Database unavailable.", false}));
    // Nothing else is attempted: no refresh reads, no icons.
    QCoro::waitFor(model->refresh());
    EXPECT_THAT(model->products(), ::testing::IsEmpty());
    EXPECT_FALSE(model->icons().has_value());
}

TEST(StartUp, opensTheRuntimeAwayFromTheMainThreadAndThenRefreshes)
{
    auto data = std::make_shared<testing::ModelDataFolder>();
    data->app(Store::appStore, "100", "Habits", true);
    auto model = startUpModel();
    // Written on the other thread and read only after the wait has ended, so the two accesses
    // cannot overlap.
    QThread* openedOn = nullptr;

    // The return type is spelled out because the lambda returns a pointer to the derived data
    // folder where one to PageContext is wanted.
    QCoro::waitFor(model->startUp([&]() -> std::shared_ptr<PageContext> {
        openedOn = QThread::currentThread();
        return data;
    }));

    EXPECT_NE(openedOn, QThread::currentThread());
    EXPECT_EQ(model->runtime(), data.get());
    EXPECT_THAT(model->problems(), ::testing::IsEmpty());
    // The only own product becomes the page shown, without the test choosing one.
    EXPECT_EQ(model->page(), Page::today("mine|Habits"));
    EXPECT_EQ(model->withoutDatabase(), std::nullopt);
    testing::settleModel();
}

// The sidebar asks the to-do model for its count before the database opens: that model still
// computes its report once the runtime comes.
TEST(StartUp, theToDoModelMadeBeforeTheDatabaseOpensComputesOnceItDoes)
{
    auto data = std::make_shared<testing::ModelDataFolder>();
    data->app(Store::appStore, "100", "Habits", true);
    AppModel::Services services;
    services.clock = std::make_shared<testing::VirtualModelClock>();
    // Uses the live factory, since a fake page model would not show whether the real report gets
    // computed.
    services.pageModels = std::make_shared<LivePageModelFactory>();
    AppModel model(std::move(services));
    // Asked for before startUp, so the model is created while there is no runtime to read from.
    NextStepsModel& early = model.nextSteps();
    EXPECT_FALSE(early.report().has_value());

    QCoro::waitFor(model.startUp([&]() -> std::shared_ptr<PageContext> { return data; }));

    // The same object must serve before and after, or a view that kept the early reference would
    // never see the report.
    EXPECT_EQ(&model.nextSteps(), &early);
    EXPECT_TRUE(early.report().has_value());
    testing::settleModel();
}

// The launch set-up does not need the database: a copy running outside the user's prefix is
// offered the install whether or not the database opens.
TEST(StartUp, runsTheLaunchSetUpWhetherOrNotTheDatabaseOpens)
{
    testing::TemporaryFolder folder;
    testing::writeFileBytes(folder / "data" / "tallisk.sqlite",
                            std::string(4096, 'x') + "not a database");
    const auto data = std::make_shared<testing::ModelDataFolder>();
    // Each pass makes its own model and system, so an offer recorded in the first cannot satisfy
    // the second.
    for (const bool opens : {false, true}) {
        SCOPED_TRACE(opens ? "opens" : "unreadable");
        auto model = startUpModel();
        const auto system = std::make_shared<testing::FakeMeasuringSystem>();
        system->where = AppPlacement::elsewhere("Downloads");
        // Set before startUp, so that the launch set-up finds a system to ask where the program is
        // running.
        model->setMeasuringSystem(system);

        QCoro::waitFor(model->startUp([&]() -> std::shared_ptr<PageContext> {
            if (opens) return data;
            return openStartUpFolder(folder);
        }));
        testing::settleModel();

        // Confirms that the pass really ran with or without a database, without which the two
        // checks below would prove less.
        EXPECT_EQ(model->runtime() != nullptr, opens);
        EXPECT_TRUE(model->offersMove());
        EXPECT_TRUE(system->moveOffered());
    }
}

TEST(StartUp, theLiveRuntimeWaitsFifteenSecondsForABusyDatabase)
{
    testing::TemporaryFolder folder;
    const auto runtime = openStartUpFolder(folder);

    const auto timeout = runtime->core().db().read([](Connection& c) {
        Statement statement{c, "PRAGMA busy_timeout"};
        statement.step();
        return statement.int64("timeout");
    });

    // Fifteen seconds, 15 × 1000 ms, which is the windowBusyTimeout passed by openStartUpFolder.
    EXPECT_EQ(timeout, 15000);
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "tallisk.sqlite"));
}

} // namespace
} // namespace tallisk
