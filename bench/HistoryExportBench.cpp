// The whole-history export on the two-year database: every final reading since 2000-01-01 read in
// one snapshot and turned into the table's rows stays under 3 s; writing it as CSV is timed beside
// it, as the save does both.
#include "BenchWorld.h"

#include "ReadModels/PageTables.h"
#include "Storage/TalliskDatabase.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tallisk::bench {
namespace {

TalliskDatabase& twoYearDatabase()
{
    static const auto database = std::make_unique<TalliskDatabase>(
        benchDatabase(benchDataFolder(), twoYears()), TalliskDatabase::windowBusyTimeout);
    return *database;
}

void historyTable(benchmark::State& state)
{
    auto& database = twoYearDatabase();
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto table = DataTables::history(database, Day{2000, 1, 1}, benchToday());
        rows = table.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void historyCSV(benchmark::State& state)
{
    const auto table = DataTables::history(twoYearDatabase(), Day{2000, 1, 1}, benchToday());
    for (auto _ : state) {
        const auto bytes = table.csv(".");
        benchmark::DoNotOptimize(bytes.data());
    }
}

BENCHMARK(historyTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(historyCSV)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tallisk::bench
