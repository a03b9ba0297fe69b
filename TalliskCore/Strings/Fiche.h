#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Fiche {

// The listing card of the market page: the listing's lines with their character counts, and the
// tracked keywords found in neither line.
inline constexpr Text title{"Your Listing in This Country", "Ta fiche dans ce pays"};
inline constexpr Text missing{"Missing", "Absents"};
inline constexpr Text missingHelp{
    "Keywords tracked in this country that appear neither in the name nor in the second line.",
    "Mots suivis dans ce pays qui n'apparaissent ni dans le nom ni dans la deuxième ligne."};

// `day` written by Strings::shortDay.
std::string readOn(std::string_view day);
// The help of a line longer than its field's limit.
std::string over(std::int64_t limit);

} // namespace tallisk::Strings::Fiche
