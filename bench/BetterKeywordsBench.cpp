// The better-keyword reads of the user's largest app (the one with the most trackings) on the
// two-year database: its candidates in its first market, and its weekly scan record with the
// reasons filled in, each under 50 ms. Both run whenever the scan or the advisor does.
#include "BenchWorld.h"

#include "Keywords/OpportunityScan.h"
#include "NextSteps/BetterKeywordFinder.h"
#include "NextSteps/OpportunityScanRun.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>

namespace tallisk::bench {
namespace {

struct Opened {
    std::unique_ptr<TalliskDatabase> database;
    std::vector<TrackedApp> apps;
    std::vector<TrackingRow> trackings;
    std::set<std::int64_t> unreleased;
    TrackedApp largest;
};

Opened& opened()
{
    static std::unique_ptr<Opened> slot;
    if (!slot) {
        slot = std::make_unique<Opened>();
        slot->database = std::make_unique<TalliskDatabase>(
            benchDatabase(benchDataFolder(), twoYears()), TalliskDatabase::windowBusyTimeout);
        slot->apps = slot->database->apps();
        slot->trackings = slot->database->trackings();
        slot->unreleased = slot->database->unreleasedApps();
        std::map<std::int64_t, std::size_t> counts;
        for (const auto& row : slot->trackings)
            if (row.app.isMine && row.app.id) ++counts[*row.app.id];
        std::int64_t largest = 0;
        std::size_t most = 0;
        for (const auto& [id, count] : counts)
            if (count > most) {
                most = count;
                largest = id;
            }
        for (const auto& app : slot->apps)
            if (app.id == largest) slot->largest = app;
    }
    return *slot;
}

void candidatesOfTheLargestApp(benchmark::State& state)
{
    auto& world = opened();
    const auto markets = OpportunityScan::markets(world.largest, world.trackings);
    if (markets.empty()) {
        state.SkipWithError("the largest app has no market");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(BetterKeywords::candidates(
            *world.database, world.largest, markets.front(), world.apps, world.trackings,
            benchToday(), OpportunityScan::candidatesPerMarket));
}

void weekRecordOfTheLargestApp(benchmark::State& state)
{
    auto& world = opened();
    for (auto _ : state)
        benchmark::DoNotOptimize(BetterKeywords::week(*world.database, world.largest, benchToday(),
                                                      world.unreleased, world.trackings, true));
}

BENCHMARK(candidatesOfTheLargestApp)->Unit(benchmark::kMillisecond);
BENCHMARK(weekRecordOfTheLargestApp)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench
