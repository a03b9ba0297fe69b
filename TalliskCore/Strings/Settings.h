#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Settings {

// The first choice of the language and appearance pickers: follow the computer's own setting.
inline constexpr Text languageSystem{"System", "Comme l'ordinateur"};
inline constexpr const Text& appearanceSystem = languageSystem;

} // namespace tallisk::Strings::Settings
