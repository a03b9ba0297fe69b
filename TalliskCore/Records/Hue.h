#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace tallisk {

// The name of one of the seven palette colours that read models and layouts carry instead of a
// colour (an attention item in the loss colour, a needle in the signal colour); the window turns it
// into its light or dark value when it draws.
enum class Hue { ink, graphite, gain, loss, amber, amberInk, signal };

inline constexpr std::array kAllHues{Hue::ink,   Hue::graphite, Hue::gain,  Hue::loss,
                                     Hue::amber, Hue::amberInk, Hue::signal};

// "ink", "graphite", "gain", "loss", "amber", "amberInk", "signal": also its encoded form.
std::string_view rawValue(Hue hue);
// Exact, case-sensitive match of a raw value.
std::optional<Hue> hueFromRaw(std::string_view raw);

// Written as its raw value; read models carry hues out (to the window, to MCP answers) but never
// read them back.
void to_json(nlohmann::json& json, Hue hue);

} // namespace tallisk
