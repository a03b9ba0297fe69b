/*
 * Maps the appearance setting to its stored names and back. The strict lookup reports an unknown
 * name as none, and the lenient one builds on it and falls back to the system's appearance.
 */
#include "Records/AppearanceChoice.h"

namespace tallisk {

std::string_view rawValue(AppearanceChoice choice)
{
    switch (choice) {
    case AppearanceChoice::system:
        return "system";
    case AppearanceChoice::light:
        return "light";
    case AppearanceChoice::dark:
        return "dark";
    }
    return "system";
}

std::optional<AppearanceChoice> appearanceChoiceFromRaw(std::string_view raw)
{
    for (const auto choice : kAllAppearanceChoices)
        if (rawValue(choice) == raw) return choice;
    return std::nullopt;
}

AppearanceChoice appearanceChoiceFromStored(std::optional<std::string_view> stored)
{
    // Must come before the lookup, which needs a text to compare.
    if (!stored) return AppearanceChoice::system;
    return appearanceChoiceFromRaw(*stored).value_or(AppearanceChoice::system);
}

} // namespace tallisk
