#pragma once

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
#include "Work/WindowWork.h"
#include "Agent/Runtime.h"
#include "Platform/HealthMarks.h"

#include "Model/Support/FakePageModels.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tallisk::testing {

// A core runtime of the test's own with everything it refers to: a temporary data folder, a
// virtual clock and a store on 127.0.0.1. `online` is what the connectivity probe answers.
struct LoopbackModelCore {
    TemporaryFolder folder;
    FakeSleeper clock;
    LoopbackServer server;
    LoopbackTransport transport{server};
    MemoryHealthMarks marks;
    std::shared_ptr<std::atomic<bool>> online = std::make_shared<std::atomic<bool>>(true);
    std::unique_ptr<Runtime> core;

    void open()
    {
        core = std::make_unique<Runtime>(
            DataPaths{folder / "data", folder / "logs"}, Calendar::utc(),
            TalliskDatabase::backgroundBusyTimeout, clock, transport,
            [online = online](std::stop_token) { return online->load(); }, marks);
    }
};

// The window model's runtime over that core. It shares the core, as the program's runtime owns
// its own: a worker job still holding the runtime after the test ends keeps the database, the
// store and the folder alive until it finishes.
class LoopbackModelRuntime final : public PageContext {
public:
    explicit LoopbackModelRuntime(std::shared_ptr<LoopbackModelCore> parts)
        : m_parts(std::move(parts))
    {
    }
    Calendar calendar() const override { return Calendar::utc(); }
    Runtime& core() override { return *m_parts->core; }

private:
    std::shared_ptr<LoopbackModelCore> m_parts;
};

// A window model over a real core runtime, and a virtual clock for the model. Without a runtime
// the store and the folder are there all the same, for tests that check nothing is asked.
struct LoopbackModelWorld {
    std::shared_ptr<LoopbackModelCore> parts = std::make_shared<LoopbackModelCore>();
    LoopbackServer& server = parts->server;
    std::shared_ptr<std::atomic<bool>> online = parts->online;
    std::shared_ptr<VirtualModelClock> modelClock = std::make_shared<VirtualModelClock>();
    std::unique_ptr<AppModel> model;

    // `pageModels`: none for page models that only record what they are told.
    explicit LoopbackModelWorld(bool withRuntime = true,
                                std::shared_ptr<PageModelFactory> pageModels = nullptr)
    {
        AppModel::Services services;
        if (withRuntime) {
            parts->open();
            services.runtime = std::make_shared<LoopbackModelRuntime>(parts);
        }
        services.clock = modelClock;
        services.pageModels =
            pageModels ? std::move(pageModels) : std::make_shared<FakePageModelFactory>();
        model = std::make_unique<AppModel>(std::move(services));
    }

    LoopbackModelWorld(const LoopbackModelWorld&) = delete;
    LoopbackModelWorld& operator=(const LoopbackModelWorld&) = delete;

    // The model goes first, so that work ending now resumes nothing; then the model's pending
    // waits (the notices' four seconds), the work still on a worker and the resumptions posted
    // back are run out as the program does after its quit, so that no coroutine is left
    // suspended past the test.
    ~LoopbackModelWorld()
    {
        model.reset();
        static_cast<void>(endWindowWork(*modelClock, std::chrono::minutes(1)));
    }

    // Runs the main thread's events until `done` holds, for actions that start work and return.
    template <typename Done>
    void runUntil(Done done, std::chrono::seconds limit = std::chrono::seconds{10})
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
    }

    TalliskDatabase& db() { return parts->core->db(); }

    // The targets (path and query) the store was asked, in order.
    std::vector<std::string> targets() const
    {
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            out.push_back(request.target);
        return out;
    }

    template <typename T> static T await(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }
    static void await(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }
};

// One record of the App Store lookup, as the store writes it; `devices` is the inside of the
// "supportedDevices" array.
inline std::string modelLookupRecord(const std::string& id, const std::string& name,
                                     const std::string& kind = "software",
                                     const std::string& devices = R"("iPhone15,2-iPhone15,2")")
{
    return R"({"wrapperType":"software","kind":")" + kind + R"(","trackId":)" + id +
           R"(,"trackName":")" + name + R"(","supportedDevices":[)" + devices + "]}";
}

inline std::string modelLookupAnswer(const std::vector<std::string>& records)
{
    std::string body = R"({"resultCount":)" + std::to_string(records.size()) + R"(,"results":[)";
    for (std::size_t i = 0; i < records.size(); ++i)
        body += (i ? "," : "") + records[i];
    return body + "]}";
}

inline std::string modelLookupTarget(const std::string& id, const std::string& country = "us")
{
    return "/lookup?id=" + id + "&country=" + country + "&entity=software";
}

} // namespace tallisk::testing
