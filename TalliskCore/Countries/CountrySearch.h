#pragma once

#include <string>
#include <string_view>
#include <vector>

// Finding countries by what the user types, by their names in the interface language.
namespace tallisk::CountrySearch {

// Whether a country code matches a typed query: an empty (or blank) query matches every country;
// otherwise the query, trimmed and folded without regard to case and diacritics, is part of the
// country's folded name, or is the code itself.
bool matches(std::string_view country, std::string_view query);
// The codes ordered by their folded names (plain Unicode order, no locale collation), equal names
// keeping their order.
std::vector<std::string> sorted(const std::vector<std::string>& countries);

} // namespace tallisk::CountrySearch
