/*
 * Fills the variable texts of the keyword page, from its header to the title of its provenance
 * card. The functions keep no state: they take a two-language pattern from the constants below and
 * give fill the values by placeholder name. Numbers go through digits first, while days, levels
 * and positions arrive as ready-made text.
 */
#include "Strings/Keyword.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Keyword {

namespace {

constexpr Text kEyebrow{"Keyword · {country} · {device}", "Mot-clé · {country} · {device}"};
constexpr Text kMeaning{"meaning: {meaning}", "sens : {meaning}"};
// The 3 is part of the wording and only {n} varies, so the count passed in has to stay between 1
// and 3 for the sentence to make sense.
constexpr Text kProvisional{"Provisional · search {n} of 3 today",
                            "Provisoire · mesure {n} sur 3 aujourd'hui"};
// The two leading spaces are the gap after the number this is appended to; trimming them would
// join the day to the rank.
constexpr Text kOnDay{"  on {day}", "  le {day}"};
// The two languages punctuate {level} and {median} differently, which works because values are
// matched by name and the pattern owns everything around them.
constexpr Text kCompetitionHelp{
    "Difficulty: {level}, {median}. Under 100 reviews, a new app can get in; from 10,000, the top "
    "is held by apps installed for years.",
    "Difficulté {level} : {median}. Sous 100 avis, une app récente peut entrer ; dès 10 000, le "
    "haut est tenu par des apps installées depuis des années."};

constexpr Text kProvisionalPoint{"{rank}{suffix} · provisional", "{rank}{suffix} · provisoire"};
constexpr Text kOneSearch{
    "As the day's first search showed it: the order moves a little from one search to the next, "
    "so your position, {position}, is the middle of the day's three searches.",
    "Tel que la première recherche du jour l'a montré : l'ordre bouge un peu d'une recherche à "
    "l'autre, alors ta position, {position}, est le milieu des trois recherches du jour."};

constexpr Text kExperiment{"Experiment", "Expérience"};
constexpr Text kExperimentOf{"Experiment · {field} {country} ({day})",
                             "Expérience · {field} {country} ({day})"};
// The quotation marks belong to the pattern and differ by language, so both values must come
// without their own.
constexpr Text kReplaces{"“{after}” replaces “{before}”.", "« {after} » remplace « {before} »."};
constexpr Text kVerdictOn{"verdict on {day}", "verdict le {day}"};

constexpr Text kWhereNotRankedComesFrom{"Where This “>{cap}” Comes From",
                                        "D'où vient ce « >{cap} »"};

} // namespace

std::string eyebrow(std::string_view country, std::string_view device)
{
    return fill(kEyebrow(), {{"country", country}, {"device", device}});
}

std::string meaning(std::string_view text)
{
    return fill(kMeaning(), {{"meaning", text}});
}

std::string provisional(std::int64_t searches)
{
    return fill(kProvisional(), {{"n", digits(searches)}});
}

std::string onDay(std::string_view day)
{
    return fill(kOnDay(), {{"day", day}});
}

std::string competitionHelp(std::string_view level, std::string_view median)
{
    return fill(kCompetitionHelp(), {{"level", level}, {"median", median}});
}

// The one rank feeds both placeholders, so number and suffix cannot disagree: 3 fills {rank} with
// "3" and {suffix} with "rd".
std::string provisionalPoint(std::int64_t rank)
{
    return fill(kProvisionalPoint(), {{"rank", digits(rank)}, {"suffix", ordinalSuffix(rank)}});
}

std::string oneSearch(std::string_view position)
{
    return fill(kOneSearch(), {{"position", position}});
}

// This title has no placeholder, so it skips fill and returns a view instead of a new string.
std::string_view experiment()
{
    return kExperiment();
}

std::string experiment(std::string_view field, std::string_view country, std::string_view day)
{
    return fill(kExperimentOf(), {{"field", field}, {"country", country}, {"day", day}});
}

std::string replaces(std::string_view after, std::string_view before)
{
    return fill(kReplaces(), {{"after", after}, {"before", before}});
}

std::string verdictOn(std::string_view day)
{
    return fill(kVerdictOn(), {{"day", day}});
}

// The ">" is in the pattern, so the caller passes the bare depth: 100 gives “>100” in the title.
std::string whereNotRankedComesFrom(std::int64_t cap)
{
    return fill(kWhereNotRankedComesFrom(), {{"cap", digits(cap)}});
}

} // namespace tallisk::Strings::Keyword
