#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Settings {

// The first choice of the language and appearance pickers: follow the computer's own setting.
inline constexpr Text languageSystem{"System", "Comme l'ordinateur"};

} // namespace tallisk::Strings::Settings
