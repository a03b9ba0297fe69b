#pragma once

#include "Records/Day.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tallisk::bench {

// The shape of a synthetic measuring history, as a heavy user's: three own apps and seven followed
// competitors tracked on about 850 keywords of 30 markets (90 of them in the main country), each
// measured three times a day and closed with a final, every day of the span; the tracked apps
// stand in the result pages where their finals place them; listings, ratings and listing
// changes in every tracked country; the stores' search figures, reviews, name searches and
// keyword opportunities of the own apps. Two years hold about 2.5 million observation rows.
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

// Writes the world into a new file through the database's own write operations (a plain insert
// for the Google Play figures, whose save replaces a whole month), one transaction per day.
// Deterministic for a given shape. Replaces any file already there.
void writeBenchDatabase(const std::filesystem::path& file, const BenchShape& shape);

// The file of the shape in `folder`, written first when it is not there yet.
std::filesystem::path benchDatabase(const std::filesystem::path& folder, const BenchShape& shape);

// The folder the benchmark programs keep their databases in: $TALLISK_BENCH_DATA, else the one
// the build names.
std::filesystem::path benchDataFolder();

} // namespace tallisk::bench
