// Writes a short history of the benchmarks' world into the file given, for the tests that start
// the window program over data of some size: write-start-world FILE DAYS
#include "BenchWorld.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: write-start-world FILE DAYS\n";
        return 2;
    }
    auto shape = tallisk::bench::twoYears();
    shape.name = "start";
    shape.days = std::atoi(argv[2]);
    if (shape.days < 1) {
        std::cerr << "write-start-world: DAYS must be a positive number\n";
        return 2;
    }
    tallisk::bench::writeBenchDatabase(std::filesystem::path(argv[1]), shape);
    return 0;
}
