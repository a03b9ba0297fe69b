#pragma once

#include "Base/Environment.h"
#include "Theme/Palette.h"

#include <optional>
#include <string>

namespace tallisk {

// How the window's light or dark look is decided. TALLISK_APPEARANCE, when present, decides alone
// ("light", "dark"; any other value follows the desktop) and the stored choice is not read;
// otherwise the stored "appearance" preference decides the same way.
namespace WindowAppearance {

inline constexpr const char* kVariable = "TALLISK_APPEARANCE";

// The appearance for the variable's value (none when it is absent), the stored choice (none when
// nothing is stored) and the desktop's own appearance.
Appearance choose(const std::optional<std::string>& variable,
                  const std::optional<std::string>& stored, Appearance desktop);

// The desktop's appearance: dark when GTK_THEME names a ":dark" variant, or when the GTK settings
// under the XDG config folder prefer dark themes (gtk-4.0 first, then gtk-3.0); light otherwise.
Appearance desktop(const Environment& environment);

} // namespace WindowAppearance

} // namespace tallisk
