#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The order in which countries are shown wherever several are listed, or a tie between countries
// is broken: these codes first, in this order, then every other code in plain text order.
inline constexpr std::array<std::string_view, 19> kCountryOrder{
    "us", "fr", "de", "gb", "it", "es", "br", "jp", "kr", "ru",
    "tr", "ca", "au", "mx", "nl", "pt", "be", "ch", "at"};

// The codes in display order; a stable sort, so equal codes keep their order.
std::vector<std::string> sortedCountries(std::vector<std::string> codes);

} // namespace tallisk
