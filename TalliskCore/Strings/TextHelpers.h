#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings {

// The shared helpers that put values into words: every number, day, list and country name shown
// to the user goes through them. Numbers, plurals and lists follow the product's own rules, not
// the locale's: "," and U+202F group thousands, "." and "," mark decimals, 0 takes the plural. Only
// region, month and weekday names come from the locale ("en_GB", "fr_FR").

// The region name of the upper-cased code in the language in force; "China" / "Chine" for "cn";
// the upper-cased code itself when the locale has no name for it.
std::string countryName(std::string_view code);
// The two regional indicator symbols of a two-letter code in any case; "" for anything else.
std::string flag(std::string_view code);

// "" for none, the item for one, else "a, b and c" / "a, b et c" (no comma before the last).
std::string list(const std::vector<std::string>& items);

// Digits grouped by three from the right with "," (English) or U+202F (French); "-" in front of
// a negative number.
std::string grouped(std::int64_t number);
// Up to 999 (negative numbers included) plain digits; then thousands ("k") up to 999,499 and
// millions ("M") above, with one decimal below 9.95 and none from there, the unit after U+202F.
std::string compactCount(std::int64_t count);
// Fixed decimals with the language's decimal mark, no grouping.
std::string decimal(double value, int digits);
// Two decimals: "$12.50" in English, "12,50 $" in French.
std::string dollars(double value);
// Only the suffix that follows the number: "st", "nd", "rd", "th"; "er" or "e" in French.
std::string_view ordinalSuffix(std::int64_t number);

// Alert sentences of the measurement run; the caller gives the subject or source name.
std::string formatChanged(std::string_view host);
std::string hostBlocked(std::string_view host);
std::string listingUnreadable(std::string_view source);

namespace Count {

inline constexpr Counted countries{{"1 country", "1 pays"}, {"{n} countries", "{n} pays"}};
inline constexpr Counted keywords{{"1 keyword", "1 mot"}, {"{n} keywords", "{n} mots"}};
// The noun follows `shown` (the count written by the caller, `grouped` when none); singular
// only for exactly 1.
std::string reviews(std::int64_t count, std::optional<std::string_view> shown = std::nullopt);

} // namespace Count

} // namespace tallisk::Strings
