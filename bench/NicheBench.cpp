// Going on with a stopped niche reading in a database that holds a year of daily readings of the
// same niche: finding the day's run, reopening it and loading its 60 phrases stays under 50 ms.
#include "BenchWorld.h"

#include "Niches/NicheFinder.h"
#include "Storage/Connection.h"
#include "Storage/TalliskDatabase.h"

#include <benchmark/benchmark.h>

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

// The filled database together with the niche its runs belong to, since the timed loop looks the
// run up by that niche.
struct Stopped {
    std::unique_ptr<TalliskDatabase> database;
    NicheFinder::Niche niche;
};

// Ten apps whose ids don't overlap between phrases: phrase 3 gets 1030 to 1039, phrase 4 starts at
// 1040. Ratings rise from 40 to 400 in steps of 40, so their median is (200 + 240) / 2 = 220, the
// medianRatings saved with each search below.
std::vector<NicheFinder::TopApp> topApps(int phrase)
{
    std::vector<NicheFinder::TopApp> top;
    for (int place = 0; place < 10; ++place)
        top.push_back({.id = std::to_string(1000 + phrase * 10 + place),
                       .name = "App " + std::to_string(place),
                       .icon = "https://example.com/icon.png",
                       .rating = 4.2,
                       .ratings = 40 * (place + 1)});
    return top;
}

// One run a day for a year, each with 60 phrases searched and scored, and today's run stopped
// halfway through its searches.
Stopped& stopped()
{
    // Built on the first call and kept for the life of the process, so later calls reuse the same
    // filled database.
    static std::unique_ptr<Stopped> world;
    if (world) return *world;
    world = std::make_unique<Stopped>();
    const auto file = benchDataFolder() / "niche-year.sqlite";
    std::filesystem::create_directories(file.parent_path());
    // A file left by an earlier process would already hold these days' runs; removing it starts
    // the year from an empty database.
    std::filesystem::remove(file);
    world->database = std::make_unique<TalliskDatabase>(file, TalliskDatabase::windowBusyTimeout);
    const auto niche = NicheFinder::niche(Store::appStore, "us", 6013);
    if (!niche) throw std::runtime_error("no niche for the United States");
    world->niche = *niche;
    std::vector<Candidate> candidates;
    for (int i = 0; i < NicheFinder::searchesPerRun; ++i)
        candidates.push_back({"phrase " + std::to_string(i), Source::names, 2});
    // Every run starts, searches and ends at this one instant; only the day passed to
    // startNicheRun tells the runs apart.
    const auto at = std::chrono::system_clock::time_point(std::chrono::hours(490'000));
    const Day today = benchToday();
    world->database->write([&](Connection& c) {
        // Counts down from 365 to 0 inclusive, so 366 runs are written, oldest first, and today's
        // stopped run is both the newest day and the last one written.
        for (int back = 365; back >= 0; --back) {
            const auto run = TalliskDatabase::startNicheRun(c, *niche, today.adding(-back), at);
            TalliskDatabase::saveNicheCandidates(c, candidates, run.id, 180);
            // Today's run saves all its candidates but searches only half: with 60 phrases, 0 to
            // 29 have results and 30 to 59 are still waiting.
            const int searched =
                back == 0 ? NicheFinder::searchesPerRun / 2 : NicheFinder::searchesPerRun;
            for (int i = 0; i < searched; ++i) {
                const auto top = topApps(i);
                TalliskDatabase::saveNicheSearch(c, run.id, i, std::nullopt, top,
                                                 NicheFinder::Facts{.results = 50,
                                                                    .known = 10,
                                                                    .weak = 2,
                                                                    .medianRatings = 220,
                                                                    .averageRating = 4.2},
                                                 at);
                // Today's searched phrases get no popularity, unlike those of the finished runs.
                if (back > 0) TalliskDatabase::saveNichePopularity(c, run.id, i, 40, true, 19);
            }
            TalliskDatabase::endNicheRun(
                c, run.id,
                back == 0 ? NicheFinder::Run::End::stopped : NicheFinder::Run::End::finished, at);
        }
    });
    return *world;
}

void reopenAStoppedRun(benchmark::State& state)
{
    // The first call fills the year of runs here, before the loop, so that work is not timed.
    auto& world = stopped();
    auto& db = *world.database;
    for (auto _ : state) {
        const auto run = db.lastNicheRun(world.niche);
        // Timing a finished or absent run would measure something else, so the bench fails
        // instead.
        if (!run || run->finished()) throw std::runtime_error("no stopped run to go on with");
        db.reopenNicheRun(run->id);
        auto phrases = db.nichePhrasesInOrder(run->id);
        benchmark::DoNotOptimize(phrases);
        state.PauseTiming();
        // Stops the run again, untimed, so the next iteration finds it in the state this one did.
        db.endNicheRun(run->id, NicheFinder::Run::End::stopped, std::chrono::system_clock::now());
        state.ResumeTiming();
    }
}
BENCHMARK(reopenAStoppedRun)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench
