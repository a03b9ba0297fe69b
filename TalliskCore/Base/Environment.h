#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// The process environment as a value, read once by a main and handed down, so the rules that read
// it can be tested with any environment.
using Environment = std::map<std::string, std::string, std::less<>>;

Environment processEnvironment();

// The variable's value when it is present and not empty.
std::optional<std::string> nonEmpty(const Environment& environment, std::string_view name);

} // namespace tallisk
