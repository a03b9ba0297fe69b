#pragma once

#include <filesystem>
#include <string>

namespace tallisk::testing {

// The recorded input tests/fixtures/<relative>.
std::filesystem::path fixturePath(const std::filesystem::path& relative);
// Its bytes; throws when there is no such file.
std::string fixtureBytes(const std::filesystem::path& relative);

} // namespace tallisk::testing
