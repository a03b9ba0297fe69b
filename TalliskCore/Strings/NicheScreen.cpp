/*
 * Writes the sentences of the page whose numbers, names or times are known only at run time: the
 * line of the last reading, the map and its dots, the openings and the agent's ideas. A function
 * picks a wording, with a separate one where none or one needs other words, then fills its
 * {placeholders} by name, so English and French are free to order them differently. A name given
 * to fill() therefore has to match the one written in both languages of the pattern.
 */
#include "Strings/NicheScreen.h"

#include "Strings/AIService.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"
#include "Text/Concatenation.h"

namespace tallisk::Strings::NicheScreen {

namespace {

constexpr Text kCount{"{done} of {total}", "{done} sur {total}"};
constexpr Text kReadToday{"Read today at {time}", "Lue aujourd'hui à {time}"};
constexpr Text kReadYesterday{"Read yesterday at {time}", "Lue hier à {time}"};
constexpr Text kReadOn{"Read on {day} at {time}", "Lue le {day} à {time}"};
// {took} touches the word before it: finishedLine puts the space into the value, so a line without
// a duration still ends in "measured." with no gap before the full stop.
constexpr Counted kFinishedLine{{"{when}: {apps} apps, 1 search measured{took}.",
                                 "{when} : {apps} apps, 1 recherche mesurée{took}."},
                                {"{when}: {apps} apps, {n} searches measured{took}.",
                                 "{when} : {apps} apps, {n} recherches mesurées{took}."}};
constexpr Text kPartialLine{"{when}: {apps} apps, {searched} of {total} searches measured.",
                            "{when} : {apps} apps, {searched} recherches mesurées sur {total}."};
constexpr Text kNoChartsLine{"{when}: the charts weren’t read.",
                             "{when} : les classements n'ont pas été lus."};
// The sentence quotes the label of the button, NicheScreen::read, so renaming the button means
// changing both languages here too.
constexpr Text kUnfinishedOn{
    "This reading of {day} stopped before its end: “Read the Category” reads it again today.",
    "Cette lecture du {day} s'est arrêtée avant la fin : « Lire la catégorie » la refait "
    "aujourd'hui."};

constexpr Text kSummaryNone{
    "The map of searches by popularity and difficulty: none measured yet.",
    "La carte des recherches par popularité et difficulté : aucune mesurée pour l'instant."};
constexpr Text kSummaryOneOpen{
    "{count} searches by popularity and difficulty; 1 sits in the open ground, popular with an "
    "easy top 10.",
    "{count} recherches par popularité et difficulté ; 1 dans le terrain libre, très cherchée "
    "avec un top 10 facile."};
constexpr Text kSummaryOpen{
    "{count} searches by popularity and difficulty; {open} sit in the open ground, popular with "
    "an easy top 10.",
    "{count} recherches par popularité et difficulté ; {open} dans le terrain libre, très "
    "cherchées avec un top 10 facile."};
constexpr Counted kSummaryNoneOpen{
    {"1 search by popularity and difficulty; none sits in the open ground.",
     "1 recherche par popularité et difficulté ; aucune dans le terrain libre."},
    {"{n} searches by popularity and difficulty; none sits in the open ground.",
     "{n} recherches par popularité et difficulté ; aucune dans le terrain libre."}};
constexpr Text kPopularityEstimated{"Popularity {popularity}, estimated",
                                    "Popularité {popularity}, estimée"};
constexpr Text kPopularityApple{"Popularity {popularity}, Apple’s figure",
                                "Popularité {popularity}, chiffre d'Apple"};
constexpr Text kDifficulty{"Difficulty {difficulty}", "Difficulté {difficulty}"};
constexpr Text kWithinReach{"{places} of 10 places within reach: small apps or none",
                            "{places} places sur 10 à portée : petites apps ou aucune"};
constexpr Text kSharedByNone{"In no top app’s name: the store suggests it",
                             "Dans aucun nom d'app du top : le store la suggère"};
constexpr Counted kSharedBy{{"In the name of 1 top app", "Dans le nom de 1 app du top"},
                            {"In the names of {n} top apps", "Dans le nom de {n} apps du top"}};

constexpr Text kOfTen{"{places} of 10", "{places} sur 10"};
constexpr Text kChoose{"Choose {phrase}", "Choisir {phrase}"};
constexpr Text kRowLabel{
    "{phrase}: popularity {popularity}, difficulty {difficulty}, {withinReach} of 10 places "
    "within reach",
    "{phrase} : popularité {popularity}, difficulté {difficulty}, {withinReach} places sur 10 à "
    "portée"};
constexpr Text kUsedInNoName{"In none of the {apps} names: the store suggests it.",
                             "Dans aucun des {apps} noms : le store la suggère."};
constexpr Text kUsedInNames{"Used in {count} of the {apps} names.",
                            "Dans {count} des {apps} noms."};
constexpr Text kMedianTop10{"Median top 10: {ratings} ratings.",
                            "Top 10 médian : {ratings} notes."};
// The limit of 100 ratings is written in the words, as it is in Niche::withinReachHelp and
// Niche::formula: a different limit means changing these texts together.
constexpr Text kSmallApp{"{name}: fewer than 100 ratings, within reach",
                         "{name} : moins de 100 notes, à portée"};
constexpr Text kNothingInOpenGround{
    "Nothing sits in the open ground here: no search is both searched a lot and easy to enter. "
    "The best of the rest: {phrase} (popularity {popularity}, difficulty {difficulty}).",
    "Rien dans le terrain libre ici : aucune recherche n'est à la fois très cherchée et facile à "
    "atteindre. La meilleure du reste : {phrase} (popularité {popularity}, difficulté "
    "{difficulty})."};
constexpr Text kNoneChosen{"None chosen", "Aucune choisie"};
constexpr Counted kChosen{{"1 chosen", "1 choisie"}, {"{n} chosen", "{n} choisies"}};

constexpr Text kUsesLast{"Uses your last proposal this month",
                         "Utilise ta dernière proposition du mois"};
constexpr Text kUsesOne{"Uses 1 of your {remaining} proposals left this month",
                        "Utilise 1 des {remaining} propositions qu'il te reste ce mois-ci"};
constexpr Text kWrittenOn{"Written by the agent on {day} from the measurements above.",
                          "Écrites par l'agent le {day} d'après les mesures ci-dessus."};
constexpr Text kPlanThisAppHelp{"Opens Plan an App with {title} and its searches.",
                                "Ouvre Planifier une app avec {title} et ses recherches."};
constexpr Text kIdeaLabel{"{title}, for {phrases}", "{title}, pour {phrases}"};
constexpr Text kChipLabel{"{phrase}, popularity {popularity}, difficulty {difficulty}",
                          "{phrase}, popularité {popularity}, difficulté {difficulty}"};

// The figures of a search after its text, as several lines write them.
std::string withFigures(const Text& pattern, std::string_view phrase, std::int64_t popularity,
                        std::int64_t difficulty)
{
    // The phrase goes in as received: nothingInOpenGround passes it quoted, because it falls
    // inside a sentence, while chipLabel passes it bare.
    return fill(pattern(), {{"phrase", phrase},
                            {"popularity", digits(popularity)},
                            {"difficulty", digits(difficulty)}});
}

// The 10 is part of both patterns used with this, and `places` is written as received, so the
// caller keeps it between 0 and 10.
std::string withPlaces(const Text& pattern, std::int64_t places)
{
    return fill(pattern(), {{"places", digits(places)}});
}

} // namespace

std::string count(std::int64_t done, std::int64_t total)
{
    return fill(kCount(), {{"done", digits(done)}, {"total", digits(total)}});
}

std::string readToday(std::string_view time)
{
    return fill(kReadToday(), {{"time", time}});
}

std::string readYesterday(std::string_view time)
{
    return fill(kReadYesterday(), {{"time", time}});
}

std::string readOn(std::string_view day, std::string_view time)
{
    return fill(kReadOn(), {{"day", day}, {"time", time}});
}

// The form follows `searched`, and `took` adds its words only when present. With 180 apps, 42
// searches and "in about 6 minutes", the line ends "180 apps, 42 searches measured in about 6
// minutes."; without `took` it ends "42 searches measured."
std::string finishedLine(std::string_view when, std::int64_t apps, std::int64_t searched,
                         std::optional<std::string_view> took)
{
    const std::string duration = took ? concatenated({" ", *took}) : std::string();
    return fill(kFinishedLine(searched),
                {{"when", when}, {"apps", digits(apps)}, {"took", duration}});
}

std::string partialLine(std::string_view when, std::int64_t apps, std::int64_t searched,
                        std::int64_t total)
{
    return fill(kPartialLine(), {{"when", when},
                                 {"apps", digits(apps)},
                                 {"searched", digits(searched)},
                                 {"total", digits(total)}});
}

std::string noChartsLine(std::string_view when)
{
    return fill(kNoChartsLine(), {{"when", when}});
}

std::string unfinishedOn(std::string_view day)
{
    return fill(kUnfinishedOn(), {{"day", day}});
}

// An empty map is tested first, since `open` says nothing when no search is measured. After that
// `open` chooses the wording: for 12 searches, 0 gives "none sits", 1 gives "1 sits" and 3 gives
// "3 sit". The last two are separate patterns because the verb follows `open`, while a Counted
// would choose by the number it writes as {n}, which is the total.
std::string summary(std::int64_t count, std::int64_t open)
{
    if (count == 0) return std::string(kSummaryNone());
    if (open == 0) return kSummaryNoneOpen(count);
    const Text& pattern = open == 1 ? kSummaryOneOpen : kSummaryOpen;
    // kSummaryOneOpen has its 1 in the words and no {open}, so one call serves both patterns as
    // long as fill() passes over a value without a placeholder.
    return fill(pattern(), {{"count", digits(count)}, {"open", digits(open)}});
}

// Inside the body the parameter hides the function of the same name, as it does in difficulty()
// and rowLabel().
std::string popularity(std::int64_t popularity, bool estimated)
{
    const Text& pattern = estimated ? kPopularityEstimated : kPopularityApple;
    return fill(pattern(), {{"popularity", digits(popularity)}});
}

std::string difficulty(std::int64_t difficulty)
{
    return fill(kDifficulty(), {{"difficulty", digits(difficulty)}});
}

std::string withinReach(std::int64_t places)
{
    return withPlaces(kWithinReach, places);
}

// Zero has its own sentence, which says where the search comes from instead of giving a count;
// kSharedBy covers one app and several.
std::string sharedBy(std::int64_t apps)
{
    if (apps == 0) return std::string(kSharedByNone());
    return kSharedBy(apps);
}

std::string ofTen(std::int64_t places)
{
    return withPlaces(kOfTen, places);
}

std::string choose(std::string_view phrase)
{
    return fill(kChoose(), {{"phrase", Strings::quoted(phrase)}});
}

std::string rowLabel(std::string_view phrase, std::int64_t popularity, std::int64_t difficulty,
                     std::int64_t withinReach)
{
    return fill(kRowLabel(), {{"phrase", phrase},
                              {"popularity", digits(popularity)},
                              {"difficulty", digits(difficulty)},
                              {"withinReach", digits(withinReach)}});
}

// `apps` shows in both wordings, `count` only when it isn't zero: 7 of 180 gives "Used in 7 of the
// 180 names."
std::string usedInNames(std::int64_t count, std::int64_t apps)
{
    const Text& pattern = count == 0 ? kUsedInNoName : kUsedInNames;
    return fill(pattern(), {{"count", digits(count)}, {"apps", digits(apps)}});
}

std::string medianTop10(std::int64_t ratings)
{
    return fill(kMedianTop10(), {{"ratings", grouped(ratings)}});
}

// Only the name comes in, so the caller must already know that the app has fewer than 100 ratings.
std::string smallApp(std::string_view name)
{
    return fill(kSmallApp(), {{"name", name}});
}

// The sentence states that the open ground is empty, so it fits only when that is the case; the
// arguments describe the best search outside it.
std::string nothingInOpenGround(std::string_view phrase, std::int64_t popularity,
                                std::int64_t difficulty)
{
    return withFigures(kNothingInOpenGround, Strings::quoted(phrase), popularity, difficulty);
}

std::string chosen(std::int64_t count)
{
    if (count == 0) return std::string(kNoneChosen());
    return kChosen(count);
}

// A remainder of zero or below goes to AIService::left, the only branch that uses the calendar.
// One left has its own sentence, which avoids "1 of your 1". From two up, the number shown is what
// is left before this proposal is spent: 5 remaining gives "Uses 1 of your 5 proposals left this
// month".
std::string usesOne(const AIQuota& quota, const Calendar& calendar)
{
    if (quota.remaining <= 0) return AIService::left(quota, calendar);
    if (quota.remaining == 1) return std::string(kUsesLast());
    return fill(kUsesOne(), {{"remaining", digits(quota.remaining)}});
}

std::string writtenOn(std::string_view day)
{
    return fill(kWrittenOn(), {{"day", day}});
}

// The title is quoted here because it falls in the middle of a sentence; ideaLabel starts with it
// and leaves it bare.
std::string planThisAppHelp(std::string_view title)
{
    return fill(kPlanThisAppHelp(), {{"title", Strings::quoted(title)}});
}

std::string ideaLabel(std::string_view title, std::string_view phrases)
{
    return fill(kIdeaLabel(), {{"title", title}, {"phrases", phrases}});
}

std::string chipLabel(std::string_view phrase, std::int64_t popularity, std::int64_t difficulty)
{
    return withFigures(kChipLabel, phrase, popularity, difficulty);
}

} // namespace tallisk::Strings::NicheScreen
