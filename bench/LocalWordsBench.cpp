// Local words: reading the seven system word lists stays under 1 s and under 16 MB (each list is
// kept as sorted 64-bit hashes); the needs of the two-year database, read and selected with the
// lists already loaded, stay under 50 ms, as the to-do page and the sheet compute them on every
// opening. Without the lists installed the needs are timed over none.
#include "BenchWorld.h"

#include "LocalWords/LocalWords.h"
#include "LocalWords/Vocabulary.h"
#include "Storage/TalliskDatabase.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tallisk::bench {
namespace {

constexpr const char* kSystemLists = "/usr/share/dict";

void readTheSevenLists(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto vocabulary = Vocabulary::fromFolder(kSystemLists);
        bytes = vocabulary.bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void needsOfTheTwoYearDatabase(benchmark::State& state)
{
    static const auto database = std::make_unique<TalliskDatabase>(
        benchDatabase(benchDataFolder(), twoYears()), TalliskDatabase::windowBusyTimeout);
    const auto& vocabulary = Vocabulary::system();
    std::size_t found = 0;
    for (auto _ : state) {
        found = LocalWords::needs(*database, vocabulary).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["needs"] = static_cast<double>(found);
}

BENCHMARK(readTheSevenLists)->Unit(benchmark::kMillisecond);
BENCHMARK(needsOfTheTwoYearDatabase)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench
