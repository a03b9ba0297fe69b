#pragma once

#include "Base/AppIdentity.h"
#include "Platform/LaunchAgent.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace tallisk {

// Where the running copy of the program lies. An installed copy is an app folder (the window
// program, the agent and the identity file together) under a library folder of an install prefix:
// the user's ~/.local/lib, /usr/local/lib, /usr/lib or /opt. That is "in Applications"; a build
// tree or a copy anywhere else is "elsewhere".
struct AppPlacement {
    struct Elsewhere {
        // The app folder as its user knows it: its path, the home folder written "~" (the name
        // of the folder holding it alone says little of a build tree or an unpacked download).
        std::string folder;
        bool operator==(const Elsewhere&) const = default;
    };
    struct Applications {
        bool operator==(const Applications&) const = default;
    };
    // The running program could not be located (no absolute path to it).
    struct Unbundled {
        bool operator==(const Unbundled&) const = default;
    };

    std::variant<Elsewhere, Applications, Unbundled> value = Unbundled{};

    static AppPlacement elsewhere(std::string folder) { return {Elsewhere{std::move(folder)}}; }
    static AppPlacement applications() { return {Applications{}}; }
    static AppPlacement unbundled() { return {Unbundled{}}; }

    bool isApplications() const { return std::holds_alternative<Applications>(value); }

    // `appFolder` is the folder holding the running program.
    static AppPlacement of(const std::filesystem::path& appFolder,
                           const std::filesystem::path& home);

    bool operator==(const AppPlacement&) const = default;
};

// Whether the launch agent must be installed or repaired at launch.
namespace AgentSetup {

struct Install {
    LaunchAgent::Schedule schedule;
    bool operator==(const Install&) const = default;
};
// The agent runs another copy's program: install it again, keeping its time.
struct Repair {
    LaunchAgent::Schedule schedule;
    bool operator==(const Repair&) const = default;
};
struct None {
    bool operator==(const None&) const = default;
};
using Action = std::variant<Install, Repair, None>;

// Only a release build in an installed copy with an agent program beside it sets the agent up.
Action action(BuildKind build, const AppPlacement& placement,
              const std::optional<LaunchAgent::Installed>& installed,
              const std::optional<std::filesystem::path>& agentExecutable);

} // namespace AgentSetup

} // namespace tallisk
