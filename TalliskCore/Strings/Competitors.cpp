/*
 * Builds the sentences of the competitors page from counts, names and places the caller has
 * already worked out. A function picks its English and French pattern, turns numbers into text and
 * fills the named slots. The line on why an app counts joins the overlap sentence and the ahead
 * sentence, so rewording either one changes that line too. A run that follows several apps is
 * reported by followedMany when it went through, or by one of the cut functions when it stopped
 * early. Nothing is kept between calls.
 */
#include "Strings/Competitors.h"

#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Competitors {

namespace {

constexpr Text kMeasuredOn{"Measured on {date}", "Mesuré le {date}"};

// Holds no words, only the separator, so both languages are alike: overlap supplies the first half
// and ahead the second.
constexpr Text kWhy{"{overlap} · {ahead}", "{overlap} · {ahead}"};
constexpr Text kOverlapYourKeyword{"In the top 10 for your keyword",
                                   "Dans le top 10 de ton mot-clé"};
constexpr Text kOverlapAll{"In the top 10 for all {total} of your keywords",
                           "Dans le top 10 de tes {total} mots-clés"};
constexpr Text kOverlapSome{"In the top 10 for {met} of your {total} keywords",
                            "Dans le top 10 de {met} de tes {total} mots-clés"};
constexpr Text kOverlapKeywordSearched{"In the top 10 for the keyword searched",
                                       "Dans le top 10 du mot-clé cherché"};
constexpr Text kOverlapSearched{"In the top 10 for {met} of the {searched} keywords searched",
                                "Dans le top 10 de {met} des {searched} mots-clés cherchés"};
// This and the three texts after it start in lower case because they follow the separator of kWhy.
constexpr Text kNeverAhead{"never ahead of you", "jamais devant toi"};
constexpr Text kAhead{"ahead of you", "devant toi"};
constexpr Text kAheadOnEach{"ahead of you on each", "devant toi sur chacun"};
constexpr Text kAheadOn{"ahead of you on {count}", "devant toi sur {count}"};
constexpr Text kBest{"Best rank: {rank}{suffix} for {keyword} ({country})",
                     "Meilleur rang : {rank}{suffix} sur {keyword} ({country})"};

// Has no {count} slot, although followTopHelp passes a count with either pattern; here that value
// goes unused.
constexpr Text kFollowTopHelpOne{"The app that comes up most on your keywords: {names}.",
                                 "L'app qui sort le plus sur tes mots-clés : {names}."};
constexpr Text kFollowTopHelp{"The {count} that come up most on your keywords: {names}.",
                              "Les {count} qui sortent le plus sur tes mots-clés : {names}."};
constexpr Text kFollowAll{"Follow All {count}", "Tout suivre ({count})"};
// The threshold of two keywords is fixed wording that nothing here checks: the count passed in
// must already have been taken by that rule.
constexpr Text kFollowAllHelp{
    "The {count} apps of this list in the top 10 of at least two of your keywords, each measured "
    "in your searches with no search more. One that comes up on a single keyword stays out: "
    "follow it by hand if it's a competitor.",
    "Les {count} apps de cette liste dans le top 10 d'au moins deux de tes mots-clés, chacune "
    "mesurée dans tes recherches sans recherche de plus. Celle qui ne sort que sur un mot reste à "
    "part : suis-la à la main si c'est un concurrent."};

// A full stop follows {why} here and in kSomeNotAdded, so the reason must come without one, or the
// sentence ends in two.
constexpr Text kOneNotAdded{
    "{followed} of {total} competitors followed; 1 couldn’t be added: {why}.",
    "{followed} concurrents suivis sur {total} ; 1 n'a pas pu être ajouté : {why}."};
constexpr Text kSomeNotAdded{
    "{followed} of {total} competitors followed; {missing} couldn’t be added: {why}.",
    "{followed} concurrents suivis sur {total} ; {missing} n'ont pas pu être ajoutés : {why}."};
constexpr Text kOneNotRead{
    "{followed} of {total} competitors followed; 1 couldn't be read on its store.",
    "{followed} concurrents suivis sur {total} ; 1 n'a pas pu être lu sur son store."};
// The first form is for one competitor and spells out its number; the second has the slot.
constexpr Counted kAllFollowed{
    {"1 competitor followed: measured in your searches from today.",
     "1 concurrent suivi : mesuré dans tes recherches dès aujourd'hui."},
    {"{followed} competitors followed: measured in your searches from today.",
     "{followed} concurrents suivis : mesurés dans tes recherches dès aujourd'hui."}};
constexpr Text kSomeNotRead{
    "{followed} of {total} competitors followed; {missing} couldn't be read on their store.",
    "{followed} concurrents suivis sur {total} ; {missing} n'ont pas pu être lus sur leur store."};

// Quotes the label of kFollowAll, as kCutSlowDown does: renaming that button means changing these
// sentences too, in both languages.
constexpr Text kCutOffline{
    "No connection: stopped after {followed} of {total}. Press Follow All again once the "
    "computer is back online.",
    "Pas de connexion : arrêt après {followed} sur {total}. Appuie de nouveau sur « Tout suivre » "
    "une fois l'ordinateur reconnecté."};
constexpr Text kCutSlowDown{
    "The store asked to slow down: stopped after {followed} of {total}. Press Follow All again "
    "in a few minutes.",
    "Le store a demandé de ralentir : arrêt après {followed} sur {total}. Appuie de nouveau sur "
    "« Tout suivre » dans quelques minutes."};
// Nothing follows {why}, so the reason brings its own full stop, unlike in kOneNotAdded.
constexpr Text kCut{"Stopped after {followed} of {total}: {why}",
                    "Arrêt après {followed} sur {total} : {why}"};

// Signed, to match the counts that overlap, ahead and digits work with.
std::int64_t size(const std::vector<std::string>& items)
{
    return static_cast<std::int64_t>(items.size());
}

// Serves the cut sentences whose cause is part of the pattern. cut fills its own pattern because
// it has a third slot, the reason.
std::string runEnd(const Text& pattern, std::int64_t followed, std::int64_t total)
{
    return fill(pattern(), {{"followed", digits(followed)}, {"total", digits(total)}});
}

} // namespace

std::string measuredOn(std::string_view date)
{
    return fill(kMeasuredOn(), {{"date", date}});
}

std::string why(const FoundCompetitor& competitor, std::int64_t searched, std::int64_t total)
{
    // One count plays two parts: the keywords met in the overlap, and the whole that ahead is
    // measured against. With 3 met, 3 ahead, 4 searched and 9 tracked, the line reads "In the top
    // 10 for 3 of the 4 keywords searched · ahead of you on each".
    const std::int64_t met = size(competitor.keywords);
    return fill(kWhy(), {{"overlap", overlap(met, searched, total)},
                         {"ahead", ahead(size(competitor.ahead), met)}});
}

std::string overlap(std::int64_t met, std::int64_t searched, std::int64_t total)
{
    // Tried in this order: a single tracked keyword reads as "your keyword" whatever `met` is.
    if (searched >= total) {
        if (total == 1) return std::string(kOverlapYourKeyword());
        if (met == total) return fill(kOverlapAll(), {{"total", digits(total)}});
        // Only once every tracked keyword has been searched may the sentence count out of the
        // total: met 2, searched 5 and total 5 give "2 of your 5 keywords".
        return fill(kOverlapSome(), {{"met", digits(met)}, {"total", digits(total)}});
    }
    // Some tracked keywords are still unsearched, so the sentence counts out of those searched and
    // claims nothing about the rest.
    if (searched == 1) return std::string(kOverlapKeywordSearched());
    return fill(kOverlapSearched(), {{"met", digits(met)}, {"searched", digits(searched)}});
}

std::string ahead(std::int64_t count, std::int64_t of)
{
    // Must come before the comparison with `of`: with 0 out of 0 the two are equal, and the text
    // would say "ahead of you on each".
    if (count == 0) return std::string(kNeverAhead());
    // 1 of 1 gives "ahead of you" and 3 of 3 "ahead of you on each", while 1 of 3 falls through to
    // "ahead of you on 1".
    if (count == of) return std::string(count == 1 ? kAhead() : kAheadOnEach());
    return fill(kAheadOn(), {{"count", digits(count)}});
}

std::string best(const BestPlace& place)
{
    // The suffix is worked out from the same rank and sits right against the number in the
    // pattern, as in "1st". The pattern has no quotation marks, so the keyword is quoted here.
    return fill(kBest(), {{"rank", digits(place.rank)},
                          {"suffix", ordinalSuffix(place.rank)},
                          {"keyword", Strings::quoted(place.keyword)},
                          {"country", countryName(place.country)}});
}

std::string followTopHelp(const std::vector<std::string>& names)
{
    // Exactly one name takes the singular pattern; any other number takes the counted one. Both
    // are constants of this file, so the reference stays valid and copies nothing.
    const Text& pattern = names.size() == 1 ? kFollowTopHelpOne : kFollowTopHelp;
    return fill(pattern(), {{"count", digits(size(names))}, {"names", list(names)}});
}

std::string followAll(std::int64_t count)
{
    return fill(kFollowAll(), {{"count", digits(count)}});
}

std::string followAllHelp(std::int64_t count)
{
    return fill(kFollowAllHelp(), {{"count", digits(count)}});
}

std::string followedMany(std::int64_t followed, std::int64_t total,
                         const std::optional<std::string>& why)
{
    // Zero or more as long as followed stays within total, which the choices below rely on.
    const std::int64_t missing = total - followed;
    const std::string followedText = digits(followed);
    const std::string totalText = digits(total);
    const std::string missingText = digits(missing);
    // A reason counts only together with a missing competitor. With 5 of 7 followed and a reason,
    // missing is 2, so this test fails and the next one gives "2 couldn’t be added".
    if (why && missing == 1) {
        return fill(kOneNotAdded(),
                    {{"followed", followedText}, {"total", totalText}, {"why", *why}});
    }
    if (why && missing > 1) {
        return fill(kSomeNotAdded(), {{"followed", followedText},
                                      {"total", totalText},
                                      {"missing", missingText},
                                      {"why", *why}});
    }
    // With one missing, this point is reached only when there is no reason, and the sentence then
    // speaks of a store page that couldn't be read.
    if (missing == 1) {
        return fill(kOneNotRead(), {{"followed", followedText}, {"total", totalText}});
    }
    // Reached with or without a reason, since both tests on it need something missing. The form
    // follows the number followed: 1 gives the fixed singular, 4 gives "4 competitors followed".
    if (missing == 0) return fill(kAllFollowed.form(followed)(), {{"followed", followedText}});
    return fill(kSomeNotRead(),
                {{"followed", followedText}, {"total", totalText}, {"missing", missingText}});
}

std::string cutOffline(std::int64_t followed, std::int64_t total)
{
    return runEnd(kCutOffline, followed, total);
}

std::string cutSlowDown(std::int64_t followed, std::int64_t total)
{
    return runEnd(kCutSlowDown, followed, total);
}

std::string cut(std::int64_t followed, std::int64_t total, std::string_view why)
{
    // The reason goes in as it comes, so it must already be in the user's language.
    return fill(kCut(), {{"followed", digits(followed)}, {"total", digits(total)}, {"why", why}});
}

} // namespace tallisk::Strings::Competitors
