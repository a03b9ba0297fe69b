/*
 * Fills the few sentences about keyword ideas that need a value. Words the user typed or may track
 * go through Strings::quoted first, so they stand apart from the sentence around them.
 */
#include "Strings/Ideas.h"

#include "Strings/Quoted.h"

namespace tallisk::Strings::Ideas {

namespace {

constexpr Text kIdeasFor{"Ideas for {seed}", "Idées pour {seed}"};
constexpr Counted kCount{{"1 idea · {country}", "1 idée · {country}"},
                         {"{n} ideas · {country}", "{n} idées · {country}"}};
constexpr Text kAddsToDaily{"Adds {phrase} to the daily measurement.",
                            "Ajoute {phrase} à la mesure de chaque jour."};
constexpr Text kEyebrow{"Find Keywords · {detail}", "Trouver des mots · {detail}"};

} // namespace

std::string ideasFor(std::string_view seed)
{
    return fill(kIdeasFor(), {{"seed", Strings::quoted(seed)}});
}

std::string count(std::int64_t count, std::string_view country)
{
    // The number goes in through kCount(count), which also picks singular or plural, so fill has
    // only the country left to place.
    return fill(kCount(count), {{"country", country}});
}

std::string addsToDaily(std::string_view phrase)
{
    return fill(kAddsToDaily(), {{"phrase", Strings::quoted(phrase)}});
}

std::string eyebrow(std::string_view detail)
{
    return fill(kEyebrow(), {{"detail", detail}});
}

} // namespace tallisk::Strings::Ideas
