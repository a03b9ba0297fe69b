#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// The fixed table of App Store storefront ids by lower-case two-letter country code. Built once on
// first use (thread-safe) and read-only afterwards.
namespace tallisk::StorefrontTable {

using Table = std::map<std::string, std::string, std::less<>>;

// The 32 countries the App Store opened with.
const Table& first();
// The 143 further countries; no country or id is shared with `first`.
const Table& added();
// `first` and `added` together: 175 entries.
const Table& ids();
const std::set<std::string, std::less<>>& firstCountries();

// The storefront id of a country code, any case ("FR" and "fr" alike); none for an unknown code.
std::optional<std::string> id(std::string_view country);

} // namespace tallisk::StorefrontTable
