// The next-steps advisor's reads, timed on the two-year database and on the 90-day one: the step
// context of the user's largest app (the one with the most trackings) stays under 50 ms on the
// two-year database, within 1.3 times its time on the 90-day one; so do the app's live listings,
// which look back through up to 32 snapshots per country. The computation for that app (its
// context, every rule, the better keywords with their week's scan record, and the verdicts)
// stays under 100 ms on the two-year database, within 1.3 times its time on the 90-day one: it
// runs again whenever the data mark changes. The whole report, every own app together, is timed
// beside it.
#include "BenchWorld.h"

#include "NextSteps/BetterKeywordFinder.h"
#include "NextSteps/LiveListing.h"
#include "NextSteps/NextSteps.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <set>

namespace tallisk::bench {
namespace {

struct Opened {
    std::unique_ptr<TalliskDatabase> database;
    std::vector<TrackedApp> apps;
    std::vector<TrackingRow> trackings;
    TrackedApp largest;
    std::set<std::string> countries; // of the largest app's trackings
    std::set<std::int64_t> unreleased;
};

Opened& opened(std::int64_t shapeIndex)
{
    static std::array<std::unique_ptr<Opened>, 2> all;
    auto& slot = all[static_cast<std::size_t>(shapeIndex)];
    if (!slot) {
        const auto shape = shapeIndex == 0 ? ninetyDays() : twoYears();
        slot = std::make_unique<Opened>();
        slot->database = std::make_unique<TalliskDatabase>(benchDatabase(benchDataFolder(), shape),
                                                           TalliskDatabase::windowBusyTimeout);
        slot->apps = slot->database->apps();
        slot->trackings = slot->database->trackings();
        slot->unreleased = slot->database->unreleasedApps();
        std::map<std::int64_t, std::size_t> counts;
        for (const auto& row : slot->trackings)
            if (row.app.isMine && row.app.id) ++counts[*row.app.id];
        std::int64_t largest = 0;
        std::size_t most = 0;
        for (const auto& [id, count] : counts) {
            if (count > most) {
                most = count;
                largest = id;
            }
        }
        for (const auto& app : slot->apps)
            if (app.id == largest) slot->largest = app;
        for (const auto& row : slot->trackings)
            if (row.app.id == largest) slot->countries.insert(row.phrase.market.country);
    }
    return *slot;
}

void label(benchmark::State& state)
{
    state.SetLabel(state.range(0) == 0 ? "90 days" : "2 years");
}

void stepContextOfTheLargestApp(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(NextStepsContext::read(*world.database, world.largest, world.apps,
                                                        world.trackings, benchToday()));
    label(state);
}

void liveListingsOfTheLargestApp(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            NextSteps::listings(*world.database, world.largest, world.countries, benchToday()));
    label(state);
}

void computeForTheLargestApp(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state) {
        const auto context = NextStepsContext::read(*world.database, world.largest, world.apps,
                                                    world.trackings, benchToday());
        std::vector<NextStep> steps;
        for (const auto rule :
             {NextSteps::nearTop10, NextSteps::competitorsAhead, NextSteps::lostGround,
              NextSteps::wastedCharacters, NextSteps::storeCorrects, NextSteps::competitorWords,
              NextSteps::betterKeywords, NextSteps::verdicts}) {
            auto found = rule(context);
            std::move(found.begin(), found.end(), std::back_inserter(steps));
        }
        benchmark::DoNotOptimize(BetterKeywords::week(*world.database, world.largest, benchToday(),
                                                      world.unreleased, world.trackings, false));
        benchmark::DoNotOptimize(NextSteps::sorted(std::move(steps)));
    }
    label(state);
}

void computeTheWholeReport(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(NextSteps::compute(*world.database, benchToday()));
    label(state);
}

BENCHMARK(stepContextOfTheLargestApp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(liveListingsOfTheLargestApp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(computeForTheLargestApp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(computeTheWholeReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench
