#pragma once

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
#include "FirstRun/LaunchPlan.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Model/Support/CoreModelRuntime.h"
#include "Model/Support/EventPump.h"
#include "Model/Support/FakeMeasuringSystem.h"
#include "Model/Support/FakePageModels.h"
#include "Model/Support/VirtualModelClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>

#include <chrono>

#include <functional>
#include <memory>

namespace tallisk::testing {

// A window model for the user's actions: a real core on a temporary data folder, a recording
// computer for the background measuring, and a virtual clock for the model's own waits.
struct ActionModelRig {
    std::shared_ptr<VirtualModelClock> clock = std::make_shared<VirtualModelClock>();
    std::shared_ptr<CoreModelRuntime> runtime;
    std::shared_ptr<FakeMeasuringSystem> system = std::make_shared<FakeMeasuringSystem>();
    std::unique_ptr<AppModel> model;

    struct Options {
        bool withRuntime = true;
        bool withSystem = true;
    };

    ActionModelRig() : ActionModelRig(Options{}) {}
    explicit ActionModelRig(Options options)
    {
        AppModel::Services services;
        if (options.withRuntime) {
            runtime = std::make_shared<CoreModelRuntime>();
            services.runtime = runtime;
        }
        services.clock = clock;
        services.pageModels = std::make_shared<FakePageModelFactory>();
        model = std::make_unique<AppModel>(std::move(services));
        if (options.withSystem) model->setMeasuringSystem(system);
    }

    ActionModelRig(const ActionModelRig&) = delete;
    ActionModelRig& operator=(const ActionModelRig&) = delete;

    // The model goes first; then every wait still pending on the clock, every work still on a
    // worker and every resumption posted back is run out, so that nothing outlives the runtime
    // and no coroutine is left suspended.
    ~ActionModelRig()
    {
        model.reset();
        for (int round = 0; round < 4; ++round) {
            clock->advance(std::chrono::hours(24 * 365));
            workPool().waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        }
    }

    TalliskDatabase& db() { return runtime->core().db(); }
};

} // namespace tallisk::testing
