#pragma once

#include "Records/Competition.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Competition {

// How crowded a keyword's top ten is: the levels, in lower case, and the difficulty out of 100.

inline constexpr Text low{"low", "faible"};
inline constexpr Text medium{"medium", "moyenne"};
inline constexpr Text high{"high", "forte"};
inline constexpr Text veryHigh{"very high", "très forte"};

// The text of a level.
std::string_view level(tallisk::Competition::Level level);
// `reviews` is the median review count as Strings::compactCount writes it.
std::string median(std::string_view reviews);
// The competition's median sentence, the count in its compact form.
std::string detail(const tallisk::Competition& competition);
// For the facts sent to the AI service.
std::string difficultyShort(std::int64_t score);
// The help of every difficulty figure and cell.
std::string difficultyHelp(const tallisk::Competition& competition);

} // namespace tallisk::Strings::Competition
