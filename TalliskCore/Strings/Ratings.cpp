/*
 * Builds the rating sentences by filling two-language patterns with figures already written for
 * the reader. Averages and changes go through decimal, counts through grouped, while the singular
 * or plural pattern is chosen from the raw number.
 */
#include "Strings/Ratings.h"

#include "Records/RatingChange.h"
#include "Strings/TextHelpers.h"
#include "Text/Concatenation.h"

#include <cstdlib>

namespace tallisk::Strings::Ratings {

namespace {

constexpr Text kHelp{
    "The average of the stars people gave the app, and how many gave one, in the country where it "
    "has the most ({country}). Read once a day with its listing.",
    "La moyenne des étoiles données à l'app, et combien en ont donné, dans le pays où elle en a le "
    "plus ({country}). Relevée une fois par jour avec sa fiche."};
constexpr Text kWeek{"{change} this week", "{change} cette semaine"};
constexpr Text kMonth{"{change} in 28 days", "{change} en 28 jours"};
constexpr Counted kCount{{"{n} rating", "{n} note"}, {"{n} ratings", "{n} notes"}};
constexpr Counted kGained{{"{n} rating in 28 days", "{n} note en 28 jours"},
                          {"{n} ratings in 28 days", "{n} notes en 28 jours"}};
constexpr Text kInCountry{"{country}: {value} from {count}", "{country} : {value} sur {count}"};

// A change with its sign: "+" above 0, the number's own "-" below, none for 0.
std::string signedChange(const RatingChange& change)
{
    // A rating of 0.1 with 1 digit gives "+0.1" in English; -0.05 with 2 digits brings its own
    // minus.
    const std::string written = decimal(change.rating, change.digits);
    return change.rating > 0 ? "+" + written : written;
}

} // namespace

std::string help(std::string_view country)
{
    return fill(kHelp(), {{"country", countryName(country)}});
}

std::string value(double average, bool exact)
{
    return decimal(average, exact ? 2 : 1);
}

std::string week(const RatingChange& change)
{
    return fill(kWeek(), {{"change", signedChange(change)}});
}

std::string month(const RatingChange& change)
{
    return fill(kMonth(), {{"change", signedChange(change)}});
}

std::string count(std::int64_t n)
{
    return fill(kCount.form(n)(), {{"n", grouped(n)}});
}

std::string gained(std::int64_t n)
{
    // The plus is added by hand from 1 up, as grouped is given only the number.
    const std::string written = n >= 1 ? concatenated({"+", grouped(n)}) : grouped(n);
    // The form is chosen on the absolute value, so -1 takes the singular as 1 does.
    return fill(kGained.form(std::llabs(n))(), {{"n", written}});
}

std::string inCountry(std::string_view country, std::string_view value, std::string_view count)
{
    // `value` and `count` go in as they come: `count` must already hold its noun, as in "120
    // ratings". Only the country code is turned into a name here.
    return fill(kInCountry(),
                {{"country", countryName(country)}, {"value", value}, {"count", count}});
}

} // namespace tallisk::Strings::Ratings
