#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tallisk {

// The window appearance setting, kept by its stored name under the preferences key "appearance".
// Its label in the interface language comes from the text catalogue.
enum class AppearanceChoice { system, light, dark };

// In the order the appearance switch offers them.
inline constexpr std::array kAllAppearanceChoices{AppearanceChoice::system, AppearanceChoice::light,
                                                  AppearanceChoice::dark};

std::string_view rawValue(AppearanceChoice choice);
// Exactly "system", "light" or "dark"; none otherwise.
std::optional<AppearanceChoice> appearanceChoiceFromRaw(std::string_view raw);
// What a stored preference means: "light" and "dark" as such, anything else (nothing stored, a
// text in another case) follows the system. Never fails.
AppearanceChoice appearanceChoiceFromStored(std::optional<std::string_view> stored);

} // namespace tallisk
