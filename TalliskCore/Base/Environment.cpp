/*
 * Copies the process's environment block into a map and finds folders from it. The folder lookups
 * read variables through nonEmpty, so one set to an empty string counts as unset, and xdgFolder
 * builds its fallback on homeFolder.
 */
#include "Base/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace tallisk {

Environment processEnvironment()
{
    Environment environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view line(*entry);
        // Splits at the first equals sign, so "A=b=c" gives the name A and the value "b=c".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        environment.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return environment;
}

std::optional<std::string> nonEmpty(const Environment& environment, std::string_view name)
{
    const auto found = environment.find(name);
    if (found == environment.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

} // namespace tallisk

namespace tallisk {

std::filesystem::path homeFolder(const Environment& environment)
{
    if (auto home = nonEmpty(environment, "HOME")) return *home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an account entry gives 0 and a null result, hence both checks. pw_dir points
    // into buffer and is copied into the returned path first.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_dir;
    return "/";
}

std::filesystem::path xdgFolder(const Environment& environment, std::string_view variable,
                                const std::filesystem::path& fallback)
{
    if (auto value = nonEmpty(environment, variable);
        value && std::filesystem::path(*value).is_absolute())
        return *value;
    return homeFolder(environment) / fallback;
}

} // namespace tallisk
