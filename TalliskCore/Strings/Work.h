#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Work {

// Labels of buttons and spinners while work runs. `adding` and `measuring` exist plain and with
// their progress, so they are functions.

inline constexpr Text working{"Working", "En cours"};
inline constexpr Text removing{"Removing…", "Suppression…"};
inline constexpr Text searching{"Searching…", "Recherche…"};
inline constexpr Text stop{"Stop", "Arrêter"};

std::string_view adding();
std::string_view measuring();
// `done`: the item in progress or done so far, out of `total`, as the caller counts them.
std::string adding(std::int64_t done, std::int64_t total);
std::string measuring(std::int64_t done, std::int64_t total);

} // namespace tallisk::Strings::Work
