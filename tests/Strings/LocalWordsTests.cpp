/*
 * Checks the wording around replacing a tracked keyword with the word people type in a country, in
 * English and French. The first table covers the sheet where words are proposed, checked with the
 * stores and chosen, and the second the step that offers this, its notes and the lines shown
 * afterwards. Many of these forms take phrases that are already quoted, so the caller has to quote
 * in the same language as the sentence. The last test makes sure the step and the sheet share
 * their title.
 */
#include "Strings/LocalWords.h"
#include "Strings/Quoted.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace Local = Strings::LocalWords;

// Separate from the step's fixture below, so the sheet's rows can be run alone with a gtest
// filter.
class LocalWordsSheetTexts : public testing::TextTable {};

// The language travels in the row, so English and French cases can be mixed in any order in the
// table.
TEST_P(LocalWordsSheetTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Zero is plural in English: countryCount(0) gives "0 countries", while French has "pays" for any
// count. The store name carries its own article, "the App Store" or "l'App Store", and is fetched
// inside the lambda so that the article fits the sentence. useHelp takes the new phrase first and
// the old one second, and the old one appears twice. askFailed and notKept add no full stop,
// because the reason ends with its own: "No connection." closes the sentence, and a stop in the
// form would double it.
INSTANTIATE_TEST_SUITE_P(
    Sheet, LocalWordsSheetTexts,
    ::testing::Values(
        TextCase{"oneProposalForOne", en, [] { return Local::oneProposalFor(1); },
                 "One agent proposal for 1 word."},
        TextCase{"oneProposalForThreeFr", fr, [] { return Local::oneProposalFor(3); },
                 "Une proposition de l'agent pour 3 mots."},
        TextCase{"noCountriesIsPlural", en, [] { return Local::countryCount(0); }, "0 countries"},
        TextCase{"noCountriesFr", fr, [] { return Local::countryCount(0); }, "0 pays"},
        TextCase{"suggestedBy", en,
                 [] { return Local::suggestedBy(Strings::storeName(Store::appStore), "France"); },
                 "Suggested by the App Store in France"},
        TextCase{"suggestedByFr", fr,
                 [] { return Local::suggestedBy(Strings::storeName(Store::appStore), "France"); },
                 "Suggéré par l'App Store (France)"},
        TextCase{"notSuggestedByFr", fr,
                 [] { return Local::notSuggestedBy("Google Play", "Japon"); },
                 "Pas suggéré par Google Play (Japon)"},
        TextCase{"useHelpNamesTheTrackedPhraseTwice", en,
                 [] { return Local::useHelp("“météo”", "“weather”"); },
                 "Tracks “météo” from today in place of “weather”, for the same apps. The days of "
                 "“weather” are kept."},
        TextCase{"useHelpFr", fr, [] { return Local::useHelp("« météo »", "« weather »"); },
                 "Suit « météo » dès aujourd'hui à la place de « weather », pour les mêmes apps. "
                 "Les jours de « weather » sont gardés."},
        TextCase{"checkingHasNoStop", en, [] { return Local::checking(2, 5); },
                 "Checking with the stores: 2 of 5"},
        TextCase{"checkingFr", fr, [] { return Local::checking(2, 5); },
                 "Vérification auprès des stores : 2 sur 5"},
        TextCase{"copiedFrom", en, [] { return Local::copiedFrom("English"); },
                 "Copied from your English keywords"},
        TextCase{"copiedFromEndsWithTheLanguageFr", fr, [] { return Local::copiedFrom("anglais"); },
                 "Recopié de tes mots-clés en anglais"},
        TextCase{"searchInFr", fr, [] { return Local::searchIn("allemand et français"); },
                 "On y cherche en allemand et français"},
        TextCase{"usedSince", en, [] { return Local::usedSince("“Wetter”", "14 Mar"); },
                 "Tracked as “Wetter” since 14 Mar."},
        TextCase{"usedSinceFr", fr, [] { return Local::usedSince("« Wetter »", "14/03"); },
                 "Suivi comme « Wetter » depuis le 14/03."},
        TextCase{"keptBecauseFr", fr, [] { return Local::keptBecause("nom de marque"); },
                 "Gardé tel quel : nom de marque"},
        TextCase{"askFailed", en, [] { return Local::askFailed("No connection."); },
                 "The agent couldn’t be asked: No connection."},
        TextCase{"notKeptFr", fr, [] { return Local::notKept("Disque plein."); },
                 "Ton choix n'a pas pu être enregistré : Disque plein."}),
    testing::textCaseName);

// A fixture of its own keeps the step's case names apart from the sheet's and gives the
// shared-title test below a suite to sit beside.
class LocalWordsStepTexts : public testing::TextTable {};

// Same body as for the sheet, written again because gtest ties a parameterised test to one
// fixture.
TEST_P(LocalWordsStepTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Strings::quoted is called inside the lambda, after the language is set, so "weather" gets curly
// marks in English and guillemets in French. The other rows pass marks written by hand to the same
// effect. The number given to useMany counts the keywords beyond the one named: ("“a”", 1) means
// two keywords and reads "“a” and 1 other keyword", and 2 turns it into "2 other keywords".
// moreCountries changes only in French, from "1 autre" to "3 autres". wasUntil has no full stop,
// unlike used and copiedLine, so a caller must not assume that every form is a closed sentence.
INSTANTIATE_TEST_SUITE_P(
    StepNoteAndOffer, LocalWordsStepTexts,
    ::testing::Values(
        TextCase{"useWord", en, [] { return Local::useWord(Strings::quoted("weather")); },
                 "Use the local word for “weather”"},
        TextCase{"useWordsFr", fr, [] { return Local::useWords(Strings::quoted("weather")); },
                 "Utilise les mots locaux pour « weather »"},
        TextCase{"useTwoFr", fr, [] { return Local::useTwo("« a »", "« b »"); },
                 "Utilise les mots locaux pour « a » et « b »"},
        TextCase{"useManyOne", en, [] { return Local::useMany("“a”", 1); },
                 "Use the local words for “a” and 1 other keyword"},
        TextCase{"useManyOneFr", fr, [] { return Local::useMany("« a »", 1); },
                 "Utilise les mots locaux pour « a » et 1 autre mot-clé"},
        TextCase{"useManyTwo", en, [] { return Local::useMany("“a”", 2); },
                 "Use the local words for “a” and 2 other keywords"},
        TextCase{"useManyTwoFr", fr, [] { return Local::useMany("« a »", 2); },
                 "Utilise les mots locaux pour « a » et 2 autres mots-clés"},
        TextCase{"moreCountriesOneFr", fr, [] { return Local::moreCountries(1); }, "1 autre"},
        TextCase{"moreCountriesThree", en, [] { return Local::moreCountries(3); }, "3 more"},
        TextCase{"moreCountriesThreeFr", fr, [] { return Local::moreCountries(3); }, "3 autres"},
        TextCase{"usedOne", en, [] { return Local::used(1); }, "1 local word tracked from today."},
        TextCase{"usedFour", en, [] { return Local::used(4); },
                 "4 local words tracked from today."},
        TextCase{"usedOneFr", fr, [] { return Local::used(1); },
                 "1 mot local suivi dès aujourd'hui."},
        TextCase{"wasUntilHasNoStop", en, [] { return Local::wasUntil("“weather”", "14 Mar"); },
                 "Was “weather” until 14 Mar"},
        TextCase{"wasUntilFr", fr, [] { return Local::wasUntil("« weather »", "14/03"); },
                 "Était « weather » jusqu'au 14/03"},
        TextCase{"pageForeignFr", fr, [] { return Local::pageForeign("japonais"); },
                 "Écrit avec des lettres qu'on ne tape pas ici : on y cherche en japonais."},
        TextCase{"copiedLine", en, [] { return Local::copiedLine("“weather”", "English"); },
                 "“weather” is tracked as written, copied from your English keywords: people "
                 "there search in another language."},
        TextCase{"foreignLineFr", fr, [] { return Local::foreignLine("« ことば »"); },
                 "« ことば » est écrit avec des lettres qu'on n'y tape pas."},
        TextCase{"offerNote", en, [] { return Local::offerNote("Germany and Japan"); },
                 "Your keywords are tracked as written in countries where people search in "
                 "another language: Germany and Japan. Before the first measurement, the agent "
                 "can propose the word people type there; the store’s own suggestions check it, "
                 "and you choose."}),
    testing::textCaseName);

// The next step's legend is the sheet's title.
TEST(LocalWordsStepTexts, sharedTextsAreOneText)
{
    // Compared by address, so renaming the sheet renames the step as well. Giving the step its own
    // constant would fail here even with the same words.
    EXPECT_EQ(&Local::legend, &Local::title);
}

} // namespace
} // namespace tallisk
