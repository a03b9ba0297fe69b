#include "Support/Fixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tallisk::testing {

// The folder comes in through this file alone: an absolute path on every test file's command line
// would keep the compiler cache from sharing their objects between checkouts.
std::filesystem::path fixturePath(const std::filesystem::path& relative)
{
    return std::filesystem::path(TALLISK_FIXTURES_DIR) / relative;
}

std::string fixtureBytes(const std::filesystem::path& relative)
{
    const auto file = fixturePath(relative);
    std::ifstream input(file, std::ios::binary);
    if (!input) throw std::runtime_error("no fixture at " + file.string());
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

} // namespace tallisk::testing
