#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Territory {

// The three-letter territory codes App Store Connect says where a review was written in (ISO
// 3166-1 alpha-3, upper case), each with the lower-case two-letter country code the rest of the
// program keeps: every officially assigned pair, and the withdrawn "ANT" of the Netherlands
// Antilles. Built once, on first use; never changed after.
const std::map<std::string, std::string, std::less<>>& table();

// The two-letter code of a territory code in any case; none for anything the table lacks (a
// two-letter code, an unassigned one, the empty text).
std::optional<std::string> country(std::string_view code);

} // namespace tallisk::Territory
