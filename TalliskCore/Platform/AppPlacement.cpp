/*
 * Sorts a copy of the program into installed, elsewhere or not locatable by comparing path text
 * alone, without touching the disk, and uses that answer to choose whether the launch agent is
 * installed, repaired or left alone.
 */
#include "Platform/AppPlacement.h"

#include <array>
#include <string_view>

namespace tallisk {

namespace {

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // For the folder /opt, the path /opt/tool gives "tool" and counts as inside; /opt itself gives
    // "." and /usr/bin gives "../usr/bin", so neither of those does.
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

} // namespace

AppPlacement AppPlacement::of(const std::filesystem::path& appFolder,
                              const std::filesystem::path& home)
{
    if (appFolder.empty() || !appFolder.is_absolute()) return unbundled();
    const auto folder = appFolder.lexically_normal();
    const std::array<std::filesystem::path, 4> libraries{home.lexically_normal() / ".local" / "lib",
                                                         "/usr/local/lib", "/usr/lib", "/opt"};
    for (const auto& library : libraries)
        if (isInside(folder, library)) return applications();
    // A trailing slash leaves an empty last element after normalizing; parent_path drops it, so
    // the folder shown has no slash at its end.
    const auto trimmed = folder.has_filename() ? folder : folder.parent_path();
    const auto ownHome = home.lexically_normal();
    if (!home.empty() && isInside(trimmed, ownHome))
        return elsewhere(
            (std::filesystem::path("~") / trimmed.lexically_relative(ownHome)).string());
    return elsewhere(trimmed.string());
}

namespace AgentSetup {

Action action(BuildKind build, const AppPlacement& placement,
              const std::optional<LaunchAgent::Installed>& installed,
              const std::optional<std::filesystem::path>& agentExecutable)
{
    if (build != BuildKind::release || !placement.isApplications() || !agentExecutable)
        return None{};
    if (!installed) return Install{LaunchAgent::standard};
    // Only the program path decides; a schedule other than the standard one is no reason for a
    // repair.
    if (installed->program == agentExecutable->string()) return None{};
    return Repair{installed->schedule};
}

} // namespace AgentSetup

} // namespace tallisk
