/*
 * Puts days, counts, names and figures into the English and French sentences of the to-do page.
 * Most arguments arrive as finished words and go straight to fill under the name of their
 * placeholder; only the counts of headline and elsewhere are turned into text here. The caller
 * therefore answers for how a value fits its sentence, and for choosing the sentence that matches
 * the state of the week's search. Nothing here compares days or looks at what a text argument
 * holds.
 */
#include "Strings/ToDo.h"

namespace tallisk::Strings::ToDo {

namespace {

constexpr Text kNothingToSearch{
    "No phrase to search this week: Ranquill needs your keywords’ suggestions and top 10s. Next "
    "search on {nextDay}.",
    "Aucune expression à chercher cette semaine : Ranquill a besoin des suggestions et des top 10 "
    "de tes mots-clés. Prochaine recherche le {nextDay}."};
// {phrases} receives text whose plural is already settled, such as “42 phrases measured”, which is
// why this and the other search summaries are a plain Text and not a Counted.
constexpr Text kLastSearched{
    "Last searched on {day}: {phrases} ({countries}). This week’s search starts at Ranquill’s "
    "next launch.",
    "Dernière recherche le {day} : {phrases} ({countries}). Celle de cette semaine commence au "
    "prochain lancement de Ranquill."};
constexpr Text kSearching{
    "Searching this week: {phrases} so far ({countries}). Ranquill goes on at its next launch.",
    "Recherche en cours cette semaine : {phrases} pour l'instant ({countries}). Ranquill continue "
    "à son prochain lancement."};
constexpr Text kSearchedOn{
    "Searched on {day}: {phrases} ({countries}). Next search on {nextDay}.",
    "Cherché le {day} : {phrases} ({countries}). Prochaine recherche le {nextDay}."};
// The French supplies “du”, “au” and “le” itself, so the days have to come without an article; the
// items of Strings::dayList, which carry “le”, would double it.
constexpr Text kSearchedFrom{
    "Searched from {firstDay} to {lastDay}: {phrases} ({countries}). Next search on {nextDay}.",
    "Cherché du {firstDay} au {lastDay} : {phrases} ({countries}). Prochaine recherche le "
    "{nextDay}."};
// The 3 and the 30 are written into both languages, not filled in, so a change to either threshold
// has to be made by hand here and in the header's texts that name the top 30. Countries stand in
// brackets, which spares French the choice between “en”, “au” and “aux”.
constexpr Text kFewToCompare{
    "Fewer than 3 of your keywords have figures to compare with ({countries}): there, only a "
    "phrase where your app is already in the top 30 can come up.",
    "Moins de 3 de tes mots-clés ont des chiffres pour comparer ({countries}) : là, seule une "
    "expression où ton app est déjà dans le top 30 peut sortir."};
// The store opens the sentence, so it needs the form of storeSubject (“The App Store”); kElsewhere
// and kElsewhereHelp have it after “on” and need that of storeName (“the App Store”).
constexpr Text kStoreBusy{
    "{store} asked Ranquill to slow down today: the search goes on tomorrow.",
    "{store} a demandé à Ranquill de ralentir aujourd'hui : la recherche reprend demain."};

constexpr Text kNothingToDo{"Nothing to do for {app}", "Rien à faire pour {app}"};
constexpr Counted kHeadline{{"1 thing to do for {app}", "1 chose à faire pour {app}"},
                            {"{n} things to do for {app}", "{n} choses à faire pour {app}"}};
// A plain Text is enough, because the words stay the same for 1 and for several in both languages.
constexpr Text kElsewhere{"{n} more on {store}", "{n} de plus sur {store}"};
constexpr Text kElsewhereHelp{"Shows this app’s To Do on {store}.",
                              "Montre l'À faire de cette app sur {store}."};
constexpr Text kRankOn{"Your Rank on {day}", "Ta place le {day}"};
constexpr Text kCountryHelp{"Shows its figures in {country}.", "Montre ses chiffres : {country}."};
constexpr Text kYours{"yours: {middle}", "les tiens : {middle}"};
// French sets a space before the colon and English doesn't, so the punctuation lives in the
// pattern instead of being joined on in code.
constexpr Text kMeterSpoken{"{meter}: {value}.", "{meter} : {value}."};
constexpr Text kMiddleSpoken{"Your keywords’ middle: {middle}.",
                             "Milieu de tes mots-clés : {middle}."};
constexpr Text kEstimatedOnPlay{
    "Estimated from Google Play’s suggestions: Google Play publishes no figure of its own.",
    "Estimée d'après les suggestions de Google Play : Google Play ne publie aucun chiffre."};
// “Estimée” is feminine to agree with “popularité”, here and in the Google Play sentence.
constexpr Text kEstimatedOnAppStore{
    "Estimated from the App Store’s suggestions: Apple’s own figure comes once Apple Ads is "
    "connected in Settings.",
    "Estimée d'après les suggestions de l'App Store : le chiffre d'Apple arrive une fois Apple Ads "
    "connecté dans Réglages."};
// The quotation marks differ by language and are part of the pattern, so the keyword is passed
// bare.
constexpr Text kUntracked{"“{keyword}” is no longer tracked.", "« {keyword} » n'est plus suivi."};
constexpr Text kUndoFailed{"Couldn’t undo it: {reason}", "Impossible d'annuler : {reason}"};

} // namespace

std::string nothingToSearch(std::string_view nextDay)
{
    return fill(kNothingToSearch(), {{"nextDay", nextDay}});
}

std::string lastSearched(std::string_view day, std::string_view phrases, std::string_view countries)
{
    return fill(kLastSearched(), {{"day", day}, {"phrases", phrases}, {"countries", countries}});
}

std::string searching(std::string_view phrases, std::string_view countries)
{
    return fill(kSearching(), {{"phrases", phrases}, {"countries", countries}});
}

std::string searchedOn(std::string_view day, std::string_view phrases, std::string_view countries,
                       std::string_view nextDay)
{
    return fill(
        kSearchedOn(),
        {{"day", day}, {"phrases", phrases}, {"countries", countries}, {"nextDay", nextDay}});
}

std::string searchedFrom(std::string_view firstDay, std::string_view lastDay,
                         std::string_view phrases, std::string_view countries,
                         std::string_view nextDay)
{
    // All five arguments have the same type, so two swapped ones compile and show the wrong words.
    // From "3 Mar" to "5 Mar" with "42 phrases measured", "France" and "10 Mar", the result is
    // “Searched from 3 Mar to 5 Mar: 42 phrases measured (France). Next search on 10 Mar.” Equal
    // first and last days are not merged; searchedOn is the sentence for a single day.
    return fill(kSearchedFrom(), {{"firstDay", firstDay},
                                  {"lastDay", lastDay},
                                  {"phrases", phrases},
                                  {"countries", countries},
                                  {"nextDay", nextDay}});
}

std::string fewToCompare(std::string_view countries)
{
    return fill(kFewToCompare(), {{"countries", countries}});
}

std::string storeBusy(std::string_view store)
{
    return fill(kStoreBusy(), {{"store", store}});
}

std::string headline(std::int64_t count, std::string_view app)
{
    // Zero has to leave before kHeadline is called, since 0 takes the plural and would read “0
    // things to do”. For 3 the call below supplies the {n} and fill only the app.
    if (count == 0) return fill(kNothingToDo(), {{"app", app}});
    return fill(kHeadline(count), {{"app", app}});
}

std::string elsewhere(std::int64_t count, std::string_view store)
{
    // Unlike in headline, {n} is an ordinary placeholder here, so the count has to be passed to
    // fill.
    return fill(kElsewhere(), {{"n", digits(count)}, {"store", store}});
}

std::string elsewhereHelp(std::string_view store)
{
    return fill(kElsewhereHelp(), {{"store", store}});
}

std::string rankOn(std::string_view day)
{
    return fill(kRankOn(), {{"day", day}});
}

std::string countryHelp(std::string_view country)
{
    return fill(kCountryHelp(), {{"country", country}});
}

std::string yours(std::string_view middle)
{
    return fill(kYours(), {{"middle", middle}});
}

std::string meterSpoken(std::string_view meter, std::string_view value)
{
    return fill(kMeterSpoken(), {{"meter", meter}, {"value", value}});
}

std::string middleSpoken(std::string_view middle)
{
    return fill(kMiddleSpoken(), {{"middle", middle}});
}

std::string_view estimatedHelp(Store store)
{
    // Neither sentence has a placeholder, so the text is returned as a view, without going through
    // fill.
    return store == Store::googlePlay ? kEstimatedOnPlay() : kEstimatedOnAppStore();
}

std::string untracked(std::string_view keyword)
{
    return fill(kUntracked(), {{"keyword", keyword}});
}

std::string undoFailed(std::string_view reason)
{
    // As the pattern has no closing full stop, the reason is expected to be a whole sentence with
    // its own.
    return fill(kUndoFailed(), {{"reason", reason}});
}

} // namespace tallisk::Strings::ToDo
