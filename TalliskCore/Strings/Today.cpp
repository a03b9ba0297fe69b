/*
 * Turns one app's daily figures into finished sentences in English or French. Patterns with named
 * slots hold the wording, and the functions fill them: counts and ranks come in as numbers and are
 * written out here, while names, country codes and days come in as text. Sentences that depend on
 * a count first pick their singular or plural form. The functions share only constant patterns, so
 * they can be called in any order.
 */
#include "Strings/Today.h"

#include "Strings/Apps.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Today {

namespace {

constexpr Text kEyebrow{"Today · {day} · {keywords} in {countries}",
                        "Aujourd'hui · {day} · {keywords} dans {countries}"};
constexpr Text kOvertake{"{app} is {rank}{suffix} for “{keyword}” ({country})",
                         "{app} est {rank}{suffix} sur « {keyword} » ({country})"};
constexpr Text kItsSubtitle{" Its subtitle: “{subtitle}”.", " Son sous-titre : « {subtitle} »."};
constexpr Text kCorrection{"“{typed}” becomes “{corrected}”",
                           "« {typed} » devient « {corrected} »"};
constexpr Text kCorrectionDetail{
    "{countries}: the store searches for a word other than the one typed.",
    "{countries} : le store cherche un autre mot que celui tapé."};
constexpr Text kExperiment{"Experiment: {field} {country}, {day}",
                           "Expérience : {field} {country} du {day}"};
constexpr Text kVerdictOn{"Verdict on {day}.", "Verdict le {day}."};
constexpr Text kSoFar{" So far: ▲ on {up}, = on {same}, ▼ on {down}.",
                      " Pour l'instant : ▲ sur {up}, = sur {same}, ▼ sur {down}."};

// Slots are found by name, so each language can order them its own way: with 3 and 12, English
// reads "3 of 12 keywords in the top 10" and French "3 mots dans le top 10 sur 12".
constexpr Text kCountryHelp{"{country}: {inTop10} of {total} keywords in the top 10",
                            "{country} : {inTop10} mots dans le top 10 sur {total}"};
// The first pair is for a count of one and has the 1 written in it; the second takes its number
// from {keywords}. A change of wording has to be made in both pairs.
constexpr Counted kRivalHelp{
    {"{app}: ahead of you on 1 keyword, best rank {best}. Countries: {countries}.",
     "{app} : devant toi sur 1 mot, meilleur rang {best}. Pays : {countries}."},
    {"{app}: ahead of you on {keywords} keywords, best rank {best}. Countries: {countries}.",
     "{app} : devant toi sur {keywords} mots, meilleur rang {best}. Pays : {countries}."}};
constexpr Text kFollowHelp{
    "Follow {app} as a competitor: measured in your keywords’ searches, with no search more.",
    "Suivre {app} en concurrent : mesuré dans les recherches de tes mots-clés, sans recherche de "
    "plus."};
constexpr Text kFollowingHelp{
    "Followed: measured in your keywords’ searches. Remove it in {appsTitle}.",
    "Suivi : mesuré dans les recherches de tes mots-clés. Retire-le dans « {appsTitle} »."};
constexpr Counted kFollowed{
    {"{app} followed: measured in 1 of your searches from today.",
     "{app} suivi : mesuré dans 1 de tes recherches dès aujourd'hui."},
    {"{app} followed: measured in {searches} of your searches from today.",
     "{app} suivi : mesuré dans {searches} de tes recherches dès aujourd'hui."}};
// The lower bound, 11th here and 51st in the next pattern, is part of the wording in both
// languages; only the upper bound is filled in. Moving the edge between the two bands means
// editing these sentences too.
constexpr Text kTop50Help{"Keywords where your app comes up between 11th and {last}{suffix}.",
                          "Mots-clés où ton app sort entre la 11e et la {last}{suffix} place."};
constexpr Text kBeyondHelp{"Keywords where your app comes up between 51st and {last}{suffix}.",
                           "Mots-clés où ton app sort entre la 51e et la {last}{suffix} place."};
constexpr Text kAbsentHelp{
    "Keywords where your app isn’t in the first {cap} results.",
    "Mots-clés où ton app n'apparaît pas dans les {cap} premiers résultats."};

// Derives the digits and the ordinal ending from the same number, so the two cannot disagree: in
// English, 50 gives "50" and "th".
std::string upTo(const Text& pattern, std::int64_t last)
{
    return fill(pattern(), {{"last", digits(last)}, {"suffix", ordinalSuffix(last)}});
}

} // namespace

std::optional<std::string_view> alertExplanation(AlertKind kind, std::string_view subject)
{
    switch (kind) {
    case AlertKind::formatChanged:
        // The test looks only at the end of the subject and is case-sensitive: "a/listing" gets
        // the listing text, "a/listing/b" the general one.
        return subject.ends_with("/listing") ? listingReadWaits() : formatChanged();
    case AlertKind::hostBlocked:
        return hostBlocked();
    case AlertKind::canaryFailed:
        return canaryFailed();
    case AlertKind::appNotFound:
        return appNotFound();
    case AlertKind::daysMissing:
        return daysMissing();
    // Tells the caller that there is no explanation here, which differs from an empty one. Because
    // of this default, a newly added kind also ends up here, without a compiler warning about an
    // unhandled case.
    default:
        return std::nullopt;
    }
}

// The Count helpers write each number together with its noun, so the two nouns agree separately,
// as in "1 keyword in 2 countries".
std::string eyebrow(std::string_view day, std::int64_t keywords, std::int64_t countries)
{
    return fill(kEyebrow(), {{"day", day},
                             {"keywords", Count::keywords(keywords)},
                             {"countries", Count::countries(countries)}});
}

std::string overtake(std::string_view app, std::int64_t rank, std::string_view keyword,
                     std::string_view country)
{
    return fill(kOvertake(), {{"app", app},
                              {"rank", digits(rank)},
                              {"suffix", ordinalSuffix(rank)},
                              {"keyword", keyword},
                              {"country", country}});
}

std::string itsSubtitle(std::string_view subtitle)
{
    return fill(kItsSubtitle(), {{"subtitle", subtitle}});
}

std::string correction(std::string_view typed, std::string_view corrected)
{
    return fill(kCorrection(), {{"typed", typed}, {"corrected", corrected}});
}

std::string correctionDetail(std::string_view countries)
{
    return fill(kCorrectionDetail(), {{"countries", countries}});
}

std::string experiment(std::string_view field, std::string_view country, std::string_view day)
{
    return fill(kExperiment(), {{"field", field}, {"country", country}, {"day", day}});
}

std::string verdictOn(std::string_view day)
{
    return fill(kVerdictOn(), {{"day", day}});
}

// The three counts are printed as given, zeros included: 3, 1 and 0 give " So far: ▲ on 3, = on 1,
// ▼ on 0."
std::string soFar(std::int64_t up, std::int64_t same, std::int64_t down)
{
    return fill(kSoFar(), {{"up", digits(up)}, {"same", digits(same)}, {"down", digits(down)}});
}

std::string countryHelp(std::string_view country, std::int64_t inTop10, std::int64_t total)
{
    return fill(kCountryHelp(),
                {{"country", country}, {"inTop10", digits(inTop10)}, {"total", digits(total)}});
}

std::string rivalHelp(std::string_view app, std::int64_t keywords, std::int64_t best,
                      std::string_view countries)
{
    // Two choices in a row: form() picks the singular or plural pair from the count, then the call
    // picks the language. {keywords} is passed either way, though the singular wording has no slot
    // for it.
    return fill(kRivalHelp.form(keywords)(), {{"app", app},
                                              {"keywords", digits(keywords)},
                                              {"best", digits(best)},
                                              {"countries", countries}});
}

std::string followHelp(std::string_view app)
{
    return fill(kFollowHelp(), {{"app", app}});
}

std::string followingHelp()
{
    // The page's name comes from the apps page's own title, so this hint stays right when that
    // page is renamed.
    return fill(kFollowingHelp(), {{"appsTitle", Apps::title()}});
}

std::string followed(std::string_view app, std::int64_t searches)
{
    return fill(kFollowed.form(searches)(), {{"app", app}, {"searches", digits(searches)}});
}

std::string top50Help(std::int64_t last)
{
    return upTo(kTop50Help, last);
}

// Meant for a cap above 50, since the sentence starts at 51st; nothing here checks it. A cap of
// 200 reads "between 51st and 200th".
std::string beyondHelp(std::int64_t cap)
{
    return upTo(kBeyondHelp, cap);
}

std::string absentHelp(std::int64_t cap)
{
    return fill(kAbsentHelp(), {{"cap", digits(cap)}});
}

} // namespace tallisk::Strings::Today
