/*
 * Checks the wording of the to-do texts in English and French, from the lines on the week's search
 * to headlines, meters and help. Longer sentences take in texts made by other helpers, such as a
 * phrase count, a short day or a store's name, so several rows nest those calls. The nested calls
 * stay inside the lambda so that the outer and inner texts are built under the same language. One
 * parameterised test compares each result with its exact expected text.
 */
#include "Strings/TextHelpers.h"
#include "Strings/ToDo.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;
namespace ToDo = Strings::ToDo;

class ToDoTexts : public testing::TextTable {};

// Both tables feed this one body. A row carries its language, call and expected text, so a new
// sentence needs a new row and no new test.
TEST_P(ToDoTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Days, counts and countries arrive as finished text and are set in as given, so a caller must
// build them in the same language as the sentence. phrases treats 0 as plural. storeBusy opens
// with the store and is therefore given storeSubject, with its capital, not storeName.
INSTANTIATE_TEST_SUITE_P(
    WeekOfSearching, ToDoTexts,
    ::testing::Values(
        TextCase{"phrasesOne", en, [] { return ToDo::phrases(1); }, "1 phrase measured"},
        TextCase{"phrasesNoneIsPlural", en, [] { return ToDo::phrases(0); }, "0 phrases measured"},
        TextCase{"searchedOn", en,
                 [] {
                     // The order is day searched, phrases, countries, next day. Both days come
                     // from shortDay and have one type, so a swap would compile and show only in
                     // the text.
                     return ToDo::searchedOn(Strings::shortDay(Day{2026, 3, 9}), ToDo::phrases(12),
                                             "France and Japan",
                                             Strings::shortDay(Day{2026, 3, 16}));
                 },
                 "Searched on 9 Mar: 12 phrases measured (France and Japan). Next search on 16 "
                 "Mar."},
        TextCase{"searchedFromFr", fr,
                 [] {
                     // A search spread over several days takes its first and last day ahead of the
                     // other pieces: 09/03 and 10/03 give "du 09/03 au 10/03".
                     return ToDo::searchedFrom("09/03", "10/03", ToDo::phrases(1), "France",
                                               "16/03");
                 },
                 "Cherché du 09/03 au 10/03 : 1 expression mesurée (France). Prochaine recherche "
                 "le 16/03."},
        TextCase{"lastSearchedNamesRanquillInFullFr", fr,
                 [] { return ToDo::lastSearched("02/03", ToDo::phrases(3), "France"); },
                 "Dernière recherche le 02/03 : 3 expressions mesurées (France). Celle de cette "
                 "semaine commence au prochain lancement de Ranquill."},
        TextCase{"lastSearched", en,
                 [] { return ToDo::lastSearched("2 Mar", ToDo::phrases(3), "France"); },
                 "Last searched on 2 Mar: 3 phrases measured (France). This week’s search starts "
                 "at Ranquill’s next launch."},
        TextCase{"searchingFr", fr, [] { return ToDo::searching(ToDo::phrases(2), "Japon"); },
                 "Recherche en cours cette semaine : 2 expressions mesurées pour l'instant "
                 "(Japon). Ranquill continue à son prochain lancement."},
        TextCase{"nothingToSearch", en, [] { return ToDo::nothingToSearch("16 Mar"); },
                 "No phrase to search this week: Ranquill needs your keywords’ suggestions and "
                 "top 10s. Next search on 16 Mar."},
        TextCase{"storeBusy", en,
                 [] { return ToDo::storeBusy(Strings::storeSubject(Store::appStore)); },
                 "The App Store asked Ranquill to slow down today: the search goes on tomorrow."},
        TextCase{"storeBusyFr", fr,
                 [] { return ToDo::storeBusy(Strings::storeSubject(Store::iPad)); },
                 "L'App Store a demandé à Ranquill de ralentir aujourd'hui : la recherche reprend "
                 "demain."},
        TextCase{"fewToCompareFr", fr, [] { return ToDo::fewToCompare("Japon"); },
                 "Moins de 3 de tes mots-clés ont des chiffres pour comparer (Japon) : là, seule "
                 "une expression où ton app est déjà dans le top 30 peut sortir."}),
    testing::textCaseName);

// headline has a sentence of its own for 0, with no number in it, and uses the plural for 12 and
// even -2. moreCountries keeps the 0 and goes plural. untracked leaves its quotes empty for an
// empty name and doesn't change the sentence. estimatedHelp depends on the store, as only the App
// Store wording mentions Apple Ads. elsewhere is given storeName because the store stands inside
// the sentence.
INSTANTIATE_TEST_SUITE_P(
    PageCardsAndRows, ToDoTexts,
    ::testing::Values(
        TextCase{"headlineNone", en, [] { return ToDo::headline(0, "Notes"); },
                 "Nothing to do for Notes"},
        TextCase{"headlineOne", en, [] { return ToDo::headline(1, "Notes"); },
                 "1 thing to do for Notes"},
        TextCase{"headlineTwelve", en, [] { return ToDo::headline(12, "Notes"); },
                 "12 things to do for Notes"},
        TextCase{"headlineNoneFr", fr, [] { return ToDo::headline(0, "Notes"); },
                 "Rien à faire pour Notes"},
        TextCase{"headlineOneFr", fr, [] { return ToDo::headline(1, "Notes"); },
                 "1 chose à faire pour Notes"},
        TextCase{"headlineNegativeIsPlural", en, [] { return ToDo::headline(-2, "Notes"); },
                 "-2 things to do for Notes"},
        TextCase{"moreCountriesOneFr", fr, [] { return ToDo::moreCountries(1); }, "1 autre pays"},
        TextCase{"moreCountriesNoneIsPlural", en, [] { return ToDo::moreCountries(0); },
                 "0 more countries"},
        TextCase{"meterSpokenEstimated", en,
                 [] {
                     // meterSpoken puts the label first and adds the full stop, so the value must
                     // not end with one: "42, estimated" becomes "Popularity: 42, estimated." The
                     // space between the two sentences is added here, since neither text brings
                     // it.
                     return ToDo::meterSpoken(ToDo::popularity(),
                                              "42, " + owned(ToDo::estimated())) +
                            " " + ToDo::middleSpoken("30");
                 },
                 "Popularity: 42, estimated. Your keywords’ middle: 30."},
        TextCase{
            "meterSpokenEstimatedFr", fr,
            [] { return ToDo::meterSpoken(ToDo::popularity(), "42, " + owned(ToDo::estimated())); },
            "Popularité : 42, estimée."},
        TextCase{"untrackedEmpty", en, [] { return ToDo::untracked(""); },
                 "“” is no longer tracked."},
        TextCase{"untrackedEmptyFr", fr, [] { return ToDo::untracked(""); },
                 "«  » n'est plus suivi."},
        TextCase{"estimatedHelpOnPlay", en,
                 [] { return owned(ToDo::estimatedHelp(Store::googlePlay)); },
                 "Estimated from Google Play’s suggestions: Google Play publishes no figure of its "
                 "own."},
        TextCase{"estimatedHelpOnMacFr", fr, [] { return owned(ToDo::estimatedHelp(Store::mac)); },
                 "Estimée d'après les suggestions de l'App Store : le chiffre d'Apple arrive une "
                 "fois Apple Ads connecté dans Réglages."},
        TextCase{"elsewhereFr", fr,
                 [] { return ToDo::elsewhere(3, Strings::storeName(Store::googlePlay)); },
                 "3 de plus sur Google Play"},
        TextCase{"elsewhereHelpFr", fr,
                 [] { return ToDo::elsewhereHelp(Strings::storeName(Store::appStore)); },
                 "Montre l'À faire de cette app sur l'App Store."},
        TextCase{"rankOnFr", fr, [] { return ToDo::rankOn("03/03"); }, "Ta place le 03/03"},
        TextCase{"yoursFr", fr, [] { return ToDo::yours("30"); }, "les tiens : 30"},
        TextCase{"undoFailed", en, [] { return ToDo::undoFailed("The database is busy."); },
                 "Couldn’t undo it: The database is busy."}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
