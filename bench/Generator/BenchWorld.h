#pragma once

#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tallisk::bench {

// The shape of a synthetic measuring history: a few apps tracked on a few hundred phrases in 30
// markets, measured three times a day and closed with a final, every day of the span.
struct BenchShape {
    std::string name; // the file's stem
    std::int64_t days = 0;
    std::uint64_t seed = 0;
};

// Two years, and the same world over 90 days: a day-bounded read should cost the same on both.
BenchShape twoYears();
BenchShape ninetyDays();

// The last day of every generated history: "today" for the benchmarks.
Day benchToday();

// Writes the world into a new file through the database's own write operations, one
// transaction per day. Deterministic for a given shape. Replaces any file already there.
void writeBenchDatabase(const std::filesystem::path& file, const BenchShape& shape);

// The file of the shape in `folder`, written first when it is not there yet.
std::filesystem::path benchDatabase(const std::filesystem::path& folder, const BenchShape& shape);

// The folder the benchmark programs keep their databases in: $TALLISK_BENCH_DATA, else the one
// the build names.
std::filesystem::path benchDataFolder();

} // namespace tallisk::bench
