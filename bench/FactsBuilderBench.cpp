// The facts of a proposal, timed on the two-year database: the pack of the user's largest app
// (the one with the most trackings) over its three busiest countries stays under 50 ms. Every
// keyword seeks its best rank among two years of finals and reads its search page and popularity,
// so the pack's cost follows the number of keywords.
#include "BenchWorld.h"

#include "Proposals/FactsBuilder.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tallisk::bench {
namespace {

struct Opened {
    std::unique_ptr<TalliskDatabase> database;
    TrackedApp largest;
    std::vector<std::string> countries; // the three with the most of its trackings
};

Opened& opened()
{
    static std::unique_ptr<Opened> world;
    if (!world) {
        world = std::make_unique<Opened>();
        world->database = std::make_unique<TalliskDatabase>(
            benchDatabase(benchDataFolder(), twoYears()), TalliskDatabase::windowBusyTimeout);
        const auto trackings = world->database->trackings();
        std::map<std::int64_t, std::size_t> counts;
        for (const auto& row : trackings)
            if (row.app.isMine && row.app.id) ++counts[*row.app.id];
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](auto a, auto b) { return a.second < b.second; });
        std::map<std::string, std::size_t> byCountry;
        for (const auto& row : trackings) {
            if (row.app.id != most->first) continue;
            world->largest = row.app;
            ++byCountry[row.phrase.market.country];
        }
        std::vector<std::pair<std::string, std::size_t>> ranked(byCountry.begin(), byCountry.end());
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (std::size_t i = 0; i < ranked.size() && i < 3; ++i)
            world->countries.push_back(ranked[i].first);
    }
    return *world;
}

void packOfTheLargestAppInThreeCountries(benchmark::State& state)
{
    auto& world = opened();
    for (auto _ : state)
        benchmark::DoNotOptimize(FactsBuilder::pack(*world.database, world.largest, world.countries,
                                                    "en-US", benchToday()));
    state.SetLabel("2 years, " + std::to_string(world.countries.size()) + " countries");
}

BENCHMARK(packOfTheLargestAppInThreeCountries)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench
