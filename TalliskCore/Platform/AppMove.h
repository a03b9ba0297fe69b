#pragma once

#include "Base/AppIdentity.h"
#include "Platform/AppPlacement.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

// Installing the running copy into the user's prefix (~/.local): the programs of its app folder
// (what the owner may run there, so no build files) go to ~/.local/lib under the folder's name,
// replacing an older copy of the same program, and a desktop entry that starts it goes to the
// applications folder of the user's data home ($XDG_DATA_HOME, by default ~/.local/share). The copy
// is compared with the original before it takes the place, so nothing is put where it runs unless
// it arrived whole. Every operation blocks on the file system: run it away from the window's
// thread.
struct AppMove {
    std::filesystem::path source;       // the running copy's app folder
    std::filesystem::path destination;  // <prefix>/lib/<the app folder's name>
    bool replacing = false;             // an older copy of this program is there
    std::string bundleID;               // names the desktop entry and marks the app folder
    std::string program;                // the window program's file name inside the app folder
    std::filesystem::path applications; // where the desktop entry goes: <data home>/applications

    // Why no move is planned.
    struct AnotherAppIsThere {
        std::filesystem::path destination;
        bool operator==(const AnotherAppIsThere&) const = default;
    };
    struct NowhereToWrite {
        bool operator==(const NowhereToWrite&) const = default;
    };
    using Refusal = std::variant<AnotherAppIsThere, NowhereToWrite>;

    // Disposes of one replaced copy; may throw (its error is ignored).
    using Trash = std::function<void(const std::filesystem::path&)>;

    // The file in an app folder that names the program it holds: its bundle identifier.
    static constexpr std::string_view kIdentityFile = "app-id";

    // Offered once, to a release build that runs from elsewhere.
    static bool offers(BuildKind build, const AppPlacement& placement, bool alreadyOffered);

    // `dataHome` is the user's data home ($XDG_DATA_HOME, by default ~/.local/share).
    // `bundleIDAt` answers none when nothing lies at a path, the empty text when something lies
    // there without a readable identity, and the identifier otherwise.
    static std::variant<AppMove, Refusal>
    plan(const std::filesystem::path& source, std::string_view program,
         const std::filesystem::path& home, const std::filesystem::path& dataHome,
         std::string_view bundleID,
         const std::function<bool(const std::filesystem::path&)>& isWritable,
         const std::function<std::optional<std::string>(const std::filesystem::path&)>& bundleIDAt);
    // The same with the real file system.
    static std::variant<AppMove, Refusal> planFor(const std::filesystem::path& source,
                                                  std::string_view program,
                                                  const std::filesystem::path& home,
                                                  const std::filesystem::path& dataHome,
                                                  std::string_view bundleID);

    // Throws the file system's error of the step that failed, after its clean-up; a copy that
    // was at the destination before is still there, or has been replaced by the new one.
    void perform(const Trash& trash) const;

    // The desktop entry that starts `program`. Throws std::invalid_argument for a path with a
    // control character, which no entry can hold.
    static std::string desktopEntry(const std::filesystem::path& program);
    std::filesystem::path desktopEntryFile() const;

    // The XDG trash of the user whose data folder is `dataHome` (~/.local/share).
    static Trash xdgTrash(const std::filesystem::path& dataHome);

    bool operator==(const AppMove&) const = default;
};

} // namespace tallisk
