// Writes the benchmark databases that are missing from the folder given (or the build's own).
#include "BenchWorld.h"

#include <chrono>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace tallisk::bench;
    const std::filesystem::path folder = argc > 1 ? argv[1] : benchDataFolder();
    for (const auto& shape : {ninetyDays(), twoYears()}) {
        const auto started = std::chrono::steady_clock::now();
        const auto file = benchDatabase(folder, shape);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::cout << file.string() << " ready (" << took.count() << " s)\n";
    }
    return 0;
}
