#pragma once

#include <filesystem>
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

// The user's home folder: `HOME` when set, else the account's entry, else "/".
std::filesystem::path homeFolder(const Environment& environment);

// An XDG base folder: the variable when it holds an absolute path, else `fallback` under the home
// folder (for example "XDG_CONFIG_HOME" and ".config").
std::filesystem::path xdgFolder(const Environment& environment, std::string_view variable,
                                const std::filesystem::path& fallback);

} // namespace tallisk
