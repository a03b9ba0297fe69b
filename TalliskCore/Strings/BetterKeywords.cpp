/*
 * Composes the title, date and reason of a suggested keyword from small bilingual patterns. The
 * pieces nest: popularity and difficulty make the figure parts, figures can join the two, and
 * alreadyThere or better sets them into a full sentence. For better, the place comes from
 * alreadyAt, at or notYet, so the wording of these patterns has to fit together.
 */
#include "Strings/BetterKeywords.h"

namespace tallisk::Strings::BetterKeywords {

namespace {

constexpr Text kTitle{"Track “{keyword}”", "Suis « {keyword} »"};
constexpr Text kSearchedOn{"Searched by Ranquill on {day}.", "Cherché par Ranquill le {day}."};
constexpr Text kPopularity{"popularity {value}", "popularité {value}"};
constexpr Text kEstimatedPopularity{"estimated popularity {value}", "popularité estimée {value}"};
constexpr Text kDifficulty{"difficulty {value}", "difficulté {value}"};
constexpr Text kYours{"{figure}, yours: {yours}", "{figure}, les tiens : {yours}"};
// The separator belongs to the pattern because French puts a space before the semicolon and
// English doesn't.
constexpr Text kFigures{"{popularity}; {difficulty}", "{popularity} ; {difficulty}"};
constexpr Text kAlreadyThere{
    "Your app is already {place} on it and you don’t track it ({figures}).",
    "Ton app y est déjà {place} et tu ne le suis pas ({figures})."};
constexpr Text kBetter{
    "Searched more than most of your keywords ({popularity}), its top 10 is "
    "easier ({difficulty}) and {place}.",
    "Plus cherché que la plupart de tes mots-clés ({popularity}), son top 10 est "
    "plus facile ({difficulty}) et {place}."};
// This clause and the next two start in lower case and have no full stop, since kBetter sets them
// after "and" and ends the sentence itself.
constexpr Text kAlreadyAt{"your app is already {place}", "ton app y est déjà {place}"};
constexpr Text kAt{"your app is {place}", "ton app y est {place}"};
constexpr Text kNotYet{"your app is not in its first {depth} results yet",
                       "ton app n'est pas encore dans ses {depth} premiers résultats"};

std::string withYours(std::string figure, std::optional<std::string_view> yours)
{
    // Tests for presence, not for content; without a median the figure goes back unchanged.
    if (!yours) return figure;
    return fill(kYours(), {{"figure", figure}, {"yours", *yours}});
}

} // namespace

std::string title(std::string_view keyword)
{
    return fill(kTitle(), {{"keyword", keyword}});
}

std::string searchedOn(std::string_view day)
{
    return fill(kSearchedOn(), {{"day", day}});
}

std::string popularity(std::int64_t value, bool estimated, std::optional<std::string_view> yours)
{
    const Text& pattern = estimated ? kEstimatedPopularity : kPopularity;
    // The value is filled in first and the result becomes the figure of the second pattern: 45,
    // estimated, with "30" gives "estimated popularity 45, yours: 30".
    return withYours(fill(pattern(), {{"value", digits(value)}}), yours);
}

std::string difficulty(std::int64_t value, std::optional<std::string_view> yours)
{
    return withYours(fill(kDifficulty(), {{"value", digits(value)}}), yours);
}

std::string figures(std::string_view popularity, std::string_view difficulty)
{
    return fill(kFigures(), {{"popularity", popularity}, {"difficulty", difficulty}});
}

std::string alreadyThere(std::string_view place, std::string_view figures)
{
    return fill(kAlreadyThere(), {{"place", place}, {"figures", figures}});
}

std::string better(std::string_view popularity, std::string_view difficulty, std::string_view place)
{
    // The place here is a whole clause, not the bare ordinal that alreadyThere takes: at("34th")
    // ends the sentence with "and your app is 34th."
    return fill(kBetter(),
                {{"popularity", popularity}, {"difficulty", difficulty}, {"place", place}});
}

std::string alreadyAt(std::string_view place)
{
    return fill(kAlreadyAt(), {{"place", place}});
}

std::string at(std::string_view place)
{
    return fill(kAt(), {{"place", place}});
}

std::string notYet(std::int64_t depth)
{
    return fill(kNotYet(), {{"depth", digits(depth)}});
}

} // namespace tallisk::Strings::BetterKeywords
