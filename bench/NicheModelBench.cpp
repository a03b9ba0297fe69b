// Opening the niche page over a database that holds a year of daily readings of one niche: the
// model's load (the last 20 runs, the newest reading with its 60 phrases, its ideas and the
// remembered quota, read on a worker and shown) stays under 50 ms.
#include "BenchWorld.h"

#include "Niches/NicheFinder.h"
#include "Pages/Niche/NicheModel.h"
#include "Storage/Connection.h"
#include "Storage/TalliskDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallisk::bench {
namespace {

using NicheFinder::Candidate;
using NicheFinder::Source;

// One finished reading a day for a year, each with 60 phrases searched and scored.
std::shared_ptr<TalliskDatabase> yearOfReadings()
{
    static std::shared_ptr<TalliskDatabase> database;
    if (database) return database;
    const auto file = benchDataFolder() / "niche-model-year.sqlite";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    database = std::make_shared<TalliskDatabase>(file, TalliskDatabase::windowBusyTimeout);
    const auto niche = NicheFinder::niche(Store::appStore, "us", 6013);
    if (!niche) throw std::runtime_error("no niche for the United States");
    std::vector<Candidate> candidates;
    for (int i = 0; i < NicheFinder::searchesPerRun; ++i)
        candidates.push_back({"phrase " + std::to_string(i), Source::names, 2});
    std::vector<NicheFinder::TopApp> top;
    for (int place = 0; place < 10; ++place)
        top.push_back({.id = std::to_string(1000 + place),
                       .name = "App " + std::to_string(place),
                       .icon = "https://example.com/icon.png",
                       .rating = 4.2,
                       .ratings = 40 * (place + 1)});
    const auto at = std::chrono::system_clock::time_point(std::chrono::hours(490'000));
    const Day today = benchToday();
    database->write([&](Connection& c) {
        for (int back = 365; back >= 0; --back) {
            const auto run = TalliskDatabase::startNicheRun(c, *niche, today.adding(-back), at);
            TalliskDatabase::saveNicheCandidates(c, candidates, run.id, 180);
            for (int i = 0; i < NicheFinder::searchesPerRun; ++i) {
                TalliskDatabase::saveNicheSearch(c, run.id, i, std::nullopt, top,
                                                 NicheFinder::Facts{.results = 50,
                                                                    .known = 10,
                                                                    .weak = 2,
                                                                    .medianRatings = 220,
                                                                    .averageRating = 4.2},
                                                 at);
                TalliskDatabase::saveNichePopularity(c, run.id, i, 40 + i % 50, true, 19 + i % 7);
            }
            TalliskDatabase::endNicheRun(c, run.id, NicheFinder::Run::End::finished, at);
        }
    });
    return database;
}

void loadTheNichePage(benchmark::State& state)
{
    const auto database = yearOfReadings();
    NicheModel::Services services;
    services.db = database.get();
    services.today = [] { return benchToday(); };
    services.now = [] { return std::chrono::system_clock::now(); };
    services.keep = database;
    for (auto _ : state) {
        NicheModel model(services, "us");
        QCoro::waitFor(model.load());
        if (!model.result() || model.result()->phrases.size() != NicheFinder::searchesPerRun)
            throw std::runtime_error("the newest reading did not show");
        benchmark::DoNotOptimize(model.chosen());
    }
}
BENCHMARK(loadTheNichePage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench

// The model's load resumes through the event loop of the thread that awaits it.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
