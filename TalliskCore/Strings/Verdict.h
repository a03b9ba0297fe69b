#pragma once

#include "Strings/Text.h"

#include <string>
#include <string_view>

namespace tallisk::Strings::Verdict {

// The verdict of a listing experiment. `before` and `after` are the average ranks as the
// experiment label writes them, put in unchanged.

inline constexpr Text noEffect{"no measurable effect", "sans effet mesurable"};
inline constexpr Text notEnough{"not enough measurements to conclude",
                                "pas assez de mesures pour conclure"};

std::string helped(std::string_view before, std::string_view after);
std::string hurt(std::string_view before, std::string_view after);

} // namespace tallisk::Strings::Verdict
