// The to-do page's refresh on the two-year database after one new observation: the data mark
// moves, so the model reads it, computes on its worker the part of the report that rests on the
// observed app's readings, joins it with the other apps' kept parts and installs the report. From
// the start of the refresh to the report installed stays under 100 ms. Writing the observation is
// not timed. The first report of a process, with the word lists still to load and no part kept,
// stays under 250 ms.
#include "BenchWorld.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "Base/SystemSleeper.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Platform/HealthMarks.h"
#include "Records/Tracking.h"
#include "Storage/DataPaths.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "Work/ModelClock.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace tallisk::bench {
namespace {

// The refresh reads only the database: a store that is never asked.
class SilentTransport final : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        throw std::runtime_error("the refresh asked a store");
    }
};

// The core over a copy of the two-year database, so that the observations the bench adds never
// reach the generated file.
class BenchRuntime final : public PageContext {
public:
    explicit BenchRuntime(const std::filesystem::path& root)
        : m_runtime(
              DataPaths{root / "data", root / "logs"}, Calendar::utc(),
              TalliskDatabase::windowBusyTimeout, m_sleeper, m_transport,
              [](std::stop_token) { return true; }, m_marks)
    {
    }
    Calendar calendar() const override { return Calendar::utc(); }
    Runtime& core() override { return m_runtime; }

private:
    SystemSleeper m_sleeper;
    SilentTransport m_transport;
    MemoryHealthMarks m_marks;
    Runtime m_runtime;
};

// Noon of the bench's today, whatever the machine's date.
class BenchDayClock final : public ModelClock {
public:
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override
    {
        return m_system.sleep(duration);
    }
    std::chrono::system_clock::time_point now() const override
    {
        return benchToday().startDate(Calendar::utc()) + std::chrono::hours(12);
    }

private:
    SystemModelClock m_system;
};

std::shared_ptr<BenchRuntime> copiedTwoYears()
{
    const auto root = benchDataFolder() / "todo-refresh";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::filesystem::copy_file(benchDatabase(benchDataFolder(), twoYears()),
                               DataPaths{root / "data", root / "logs"}.database());
    return std::make_shared<BenchRuntime>(root);
}

NextStepsModel::Services servicesOver(std::shared_ptr<BenchRuntime> runtime)
{
    NextStepsModel::Services services;
    services.runtime = std::move(runtime);
    services.clock = std::make_shared<BenchDayClock>();
    return services;
}

// Registered first, so that its one timed refresh is the process's first: it loads the lists.
void firstReportOfTheProcess(benchmark::State& state)
{
    const auto runtime = copiedTwoYears();
    for (auto _ : state) {
        NextStepsModel model(servicesOver(runtime));
        QCoro::waitFor(model.refresh());
        state.PauseTiming();
        if (!model.report()) throw std::runtime_error("the first report did not come");
        state.ResumeTiming();
    }
}
BENCHMARK(firstReportOfTheProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

void refreshAfterOneNewObservation(benchmark::State& state)
{
    const auto runtime = copiedTwoYears();
    auto& db = runtime->core().db();
    const auto trackings = db.trackings();
    const auto tracked = std::find_if(trackings.begin(), trackings.end(), [](const auto& row) {
        return row.app.isMine && row.app.id && row.phrase.id;
    });
    if (tracked == trackings.end()) throw std::runtime_error("no tracking of an own app");

    NextStepsModel model(servicesOver(runtime));
    QCoro::waitFor(model.refresh());
    if (!model.report()) throw std::runtime_error("the first report did not come");

    std::int64_t sample = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RankObservation observation;
        observation.day = benchToday();
        observation.appID = *tracked->app.id;
        observation.phraseID = *tracked->phrase.id;
        observation.sample = 100 + sample++;
        observation.status = ObservationStatus::measured(12 + sample % 5);
        observation.measuredAt = std::chrono::system_clock::now();
        observation.source = "bench";
        db.record(observation);
        const auto before = model.report();
        state.ResumeTiming();

        QCoro::waitFor(model.refresh());

        state.PauseTiming();
        if (model.problem()) throw std::runtime_error(*model.problem());
        benchmark::DoNotOptimize(model.report() == before);
        state.ResumeTiming();
    }
}
BENCHMARK(refreshAfterOneNewObservation)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench

// The refresh resumes through the event loop of the thread that awaits it.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
