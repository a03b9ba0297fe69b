/*
 * Builds the overview page phrases that hold a value, in English or French. The patterns sit at
 * the top, English first and French second; a function calls its pattern to get the text in the
 * current language, then usually hands fill the values under their placeholder names. Numbers
 * become text before that step, through signedDigits where a rise or fall must show. A placeholder
 * has to keep the same name in both languages and in the function that fills it.
 */
#include "Strings/Overview.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Overview {

namespace {

constexpr Counted kKeywords{{"1 keyword", "1 mot-clé"}, {"{n} keywords", "{n} mots-clés"}};
constexpr Text kKeywordsIn{"{keywords} in {countries}", "{keywords} dans {countries}"};
constexpr Text kMeasuredAt{"Measured today at {time}", "Mesuré aujourd'hui à {time}"};
constexpr Text kNextMeasurement{"Next measurement at {time}", "Prochaine mesure à {time}"};
constexpr Text kVersusBefore{"{percent}% vs the 30 days before",
                             "{percent} % sur les 30 jours d'avant"};
constexpr Text kRefusedPlay{"Connected. Google hasn't opened its reports to Ranquill yet.",
                            "Connecté. Google n'a pas encore ouvert ses rapports à Ranquill."};
constexpr Text kRefusedApple{"Connected. The key needs the Admin role.",
                             "Connecté. La clé doit avoir le rôle Admin."};

// Even the singular keeps {n}, because the number shown carries a sign: "+1 place" or "-1 place".
constexpr Counted kPlacesThisWeek{{"{n} place this week", "{n} place cette semaine"},
                                  {"{n} places this week", "{n} places cette semaine"}};
constexpr Text kWeekFrom{"week's change from {day}", "évolution sur 7 jours dès le {day}"};
constexpr Text kThisWeek{"{n} this week", "{n} cette semaine"};
constexpr Text kMove{"#{from} → #{to}", "#{from} → #{to}"};
constexpr Text kSeeAllKeywords{"See All {count} Keywords", "Voir les {count} mots-clés"};
constexpr Text kSeeAll{"See All ({count})", "Tout voir ({count})"};

// "+" from `plusFrom` up; the minus sign of a negative number as it comes.
std::string signedDigits(std::int64_t number, std::int64_t plusFrom)
{
    const auto text = digits(number);
    return number >= plusFrom ? "+" + text : text;
}

} // namespace

std::string keywordsIn(std::int64_t keywords, std::int64_t countries)
{
    return fill(kKeywordsIn(),
                {{"keywords", kKeywords(keywords)}, {"countries", Count::countries(countries)}});
}

std::string measuredAt(std::string_view time)
{
    return fill(kMeasuredAt(), {{"time", time}});
}

std::string nextMeasurement(std::string_view time)
{
    return fill(kNextMeasurement(), {{"time", time}});
}

std::string versusBefore(std::int64_t percent)
{
    // Zero takes a plus here, so 0 gives "+0%" and 12 gives "+12%"; the figures that pass 1
    // instead show a bare "0".
    return fill(kVersusBefore(), {{"percent", signedDigits(percent, 0)}});
}

std::string_view figuresRefused(Store store)
{
    // These texts have no placeholder, so the pattern is returned as a view without going through
    // fill. Any store other than Google Play gets the message about the key's role.
    return store == Store::googlePlay ? kRefusedPlay() : kRefusedApple();
}

std::string placesThisWeek(std::int64_t places)
{
    // The form is picked by hand because calling the Counted takes the bare number, with no way to
    // ask for a plus. So 1 gives "+1 place this week", -1 gives "-1 place this week" and 0 gives
    // "0 places this week".
    const bool one = places == 1 || places == -1;
    return fill((one ? kPlacesThisWeek.one : kPlacesThisWeek.other)(),
                {{"n", signedDigits(places, 1)}});
}

std::string weekFrom(std::string_view day)
{
    return fill(kWeekFrom(), {{"day", day}});
}

std::string thisWeek(std::int64_t change)
{
    return fill(kThisWeek(), {{"n", signedDigits(change, 1)}});
}

std::string move(std::int64_t from, std::int64_t to)
{
    return fill(kMove(), {{"from", digits(from)}, {"to", digits(to)}});
}

std::string seeAllKeywords(std::int64_t count)
{
    return fill(kSeeAllKeywords(), {{"count", digits(count)}});
}

std::string seeAll(std::int64_t count)
{
    return fill(kSeeAll(), {{"count", digits(count)}});
}

} // namespace tallisk::Strings::Overview
