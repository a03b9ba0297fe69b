/*
 * Gives each hue its text, finds a hue by comparing text with that same switch, and writes hues to
 * JSON in this form.
 */
#include "Records/Hue.h"

#include <nlohmann/json.hpp>

namespace tallisk {

std::string_view rawValue(Hue hue)
{
    switch (hue) {
    case Hue::ink:
        return "ink";
    case Hue::graphite:
        return "graphite";
    case Hue::gain:
        return "gain";
    case Hue::loss:
        return "loss";
    case Hue::amber:
        return "amber";
    case Hue::amberInk:
        return "amberInk";
    case Hue::signal:
        return "signal";
    }
    return "ink";
}

std::optional<Hue> hueFromRaw(std::string_view raw)
{
    // A hue must be listed in kAllHues to be found here.
    for (const Hue hue : kAllHues) {
        if (rawValue(hue) == raw) return hue;
    }
    return std::nullopt;
}

void to_json(nlohmann::json& json, Hue hue)
{
    json = rawValue(hue);
}

} // namespace tallisk
