#pragma once

#include "Records/AppFace.h"
#include "Records/Day.h"
#include "Records/FailureReason.h"
#include "Records/ListingField.h"
#include "Records/ObservationStatus.h"
#include "Records/Store.h"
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
// "{storeName} ({countryName})".
std::string place(Store store, std::string_view country);

// The day written with an ICU date pattern ("d MMMM", "EEEE d MMMM") in the locale of the language
// in force, Gregorian, in UTC: the stored calendar day whatever the machine's time zone.
std::string format(const Day& day, std::string_view pattern);
// "5 March" / "5 mars".
std::string dayName(const Day& day);
// "Thursday 5 March" / "jeudi 5 mars".
std::string longDay(const Day& day);
// "5 Mar" in English; "05/03" (day first) in French.
std::string shortDay(const Day& day);
// The days in ascending order (repeats kept) as a list: "on 3 March, 5 March and 7 March" /
// "le 3 mars, le 5 mars et le 7 mars"; "" for none.
std::string dayList(std::vector<Day> days);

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
// A rank as an ordinal: "1st", "12th", "23rd"; "1er", "12e".
std::string ordinal(std::int64_t number);

// The store's name inside a sentence ("the App Store") and at its start ("The App Store").
std::string_view storeName(Store store);
std::string_view storeSubject(Store store);
// The store's name after "of", with French's contraction: "of the Mac App Store", "du Mac App
// Store", "de l'App Store".
std::string_view ofStore(Store store);
// The device the store serves: "iPhone", "iPad", "Mac", "Google Play".
std::string_view device(Store store);
// The field's name inside a sentence, in lower case; fieldTitle upper-cases its first letter.
std::string_view fieldName(ListingField field);
std::string fieldTitle(ListingField field);
// Plain words for why a measurement failed or was skipped, placed after "no measurement: ".
std::string_view reason(FailureReason reason);
std::string_view reason(SkipReason reason);

// An app's rating in one line: "★ 4.6 · 1.2 k reviews", or the stars alone when the count is
// unknown. None without a rating, for a rating of 0 or less, or for a count of 0.
std::optional<std::string> rating(const AppFace& face);
struct RatingParts {
    std::string stars;
    std::optional<std::string> reviews;
    bool operator==(const RatingParts&) const = default;
};
std::optional<RatingParts> ratingParts(const AppFace& face);

// Alert sentences of the measurement run; the caller gives the subject or source name.
std::string formatChanged(std::string_view host);
std::string hostBlocked(std::string_view host);
std::string listingUnreadable(std::string_view source);
// The countries are counted once each and named in display order.
std::string appNotFound(std::string_view name, Store store,
                        const std::vector<std::string>& countries);
// `kind` "crosscheck" is the check against the store's web search; any other, the own-name check.
std::string canaryFailed(Store store, std::string_view country, std::string_view kind);
std::string measuresFailed(std::int64_t count, const Day& day);
// Which of the missing days the backup network filled decides between the three sentences.
std::string daysMissing(const std::vector<Day>& days, const std::vector<Day>& filled);

namespace Count {

inline constexpr Counted countries{{"1 country", "1 pays"}, {"{n} countries", "{n} pays"}};
inline constexpr Counted keywords{{"1 keyword", "1 mot"}, {"{n} keywords", "{n} mots"}};
// The noun follows `shown` (the count written by the caller, `grouped` when none); singular
// only for exactly 1.
std::string reviews(std::int64_t count, std::optional<std::string_view> shown = std::nullopt);

} // namespace Count

} // namespace tallisk::Strings
