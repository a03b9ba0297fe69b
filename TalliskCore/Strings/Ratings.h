#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk {
struct RatingChange;
}

namespace tallisk::Strings::Ratings {

// The rating figures: the overview's rating panel, the competitor rating figure and the name
// watch. Averages and changes are written with a point in English and a comma in French.

inline constexpr Text title{"Rating", "Note"};
inline constexpr Text helpBefore{
    "The average of the stars people gave the app, and how many gave one. Read once a day with "
    "its listing.",
    "La moyenne des étoiles données à l'app, et combien en ont donné. Relevée une fois par jour "
    "avec sa fiche."};
inline constexpr Text noRating{"No rating yet on this store.", "Pas encore de note sur ce store."};
// While no chart exists yet.
inline constexpr Text readNext{"Read with the listing at the next measurement.",
                               "Relevée avec la fiche à la prochaine mesure."};
inline constexpr Text sameAsFourWeeksAgo{"same as 28 days ago", "comme il y a 28 jours"};

// `helpBefore` with the country where the app has the most ratings.
std::string help(std::string_view country);
// The average with 2 decimals when exact, else 1: "4.57", "4,6".
std::string value(double average, bool exact);
// "+0.1 this week" / "+0,1 cette semaine".
std::string week(const RatingChange& change);
// "-0.05 in 28 days" / "-0,05 en 28 jours".
std::string month(const RatingChange& change);
// "1,234 ratings" / "1 234 notes", digits grouped.
std::string count(std::int64_t n);
// "+1 rating in 28 days"; the singular for 1 and -1.
std::string gained(std::int64_t n);
// "France: 4.6 from 120 ratings": `value` and `count` as the figure shows them.
std::string inCountry(std::string_view country, std::string_view value, std::string_view count);

} // namespace tallisk::Strings::Ratings
