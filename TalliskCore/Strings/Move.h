#pragma once

#include "Strings/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::Move {

// Moving this copy of Ranquill to where the daily measurement can run it: on this computer,
// installing it into its installation prefix.

inline constexpr Text move{"Install Ranquill", "Installer Ranquill"};

// The offer made once, at launch, to a copy that is not installed.
inline constexpr Text title{"Install Ranquill?", "Installer Ranquill ?"};
inline constexpr Text notNow{"Not Now", "Plus tard"};
// Where this copy runs and why installing it matters. `folder`: the name of the folder that holds
// the running copy; none when it could not be told.
std::string detail(std::optional<std::string_view> folder);

// Why the copy was not installed, or could not start again from its installed place.
inline constexpr Text nowhereToWrite{
    "The installation folder (~/.local/lib) can’t be written to: install Ranquill with "
    "“cmake --install” instead.",
    "Le dossier d'installation (~/.local/lib) n'est pas accessible en écriture : installe Ranquill "
    "avec « cmake --install » à la place."};
inline constexpr Text openItYourself{
    "Ranquill is now installed but couldn’t open again by itself: quit this window, then open it "
    "from the applications menu.",
    "Ranquill est maintenant installé mais n'a pas pu se rouvrir tout seul : quitte cette fenêtre, "
    "puis ouvre-le depuis le menu des applications."};

// `name`: the file name of the program already installed in Ranquill's place.
std::string anotherAppIsThere(std::string_view name);
// `reason`: the error's sentence.
std::string failed(std::string_view reason);

} // namespace tallisk::Strings::Move
