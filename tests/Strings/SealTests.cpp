/*
 * Checks the texts that sum up a day of measuring, in English and French. The first tables test
 * single pieces, such as a count of searches or a number written in words; later ones test the
 * functions that pick and join such pieces into a status line or a headline. That choice is the
 * delicate part: which fragment is dropped at zero, which state hides the others, and which store
 * name or reason is used. A last table covers the summary sentences, whose values arrive already
 * formatted.
 */
#include "Strings/Headline.h"
#include "Strings/Seal.h"
#include "Strings/Summary.h"

#include "CatalogueChecks.h"

#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace Seal = Strings::Seal;
namespace Headline = Strings::Headline;
namespace Summary = Strings::Summary;

using testing::en;
using testing::fr;

// Fixes the word pair so that rows vary only the store and whether the correction was already
// there before. The members are filled by position, so reordering the fields of Correction would
// break this or swap the two words.
Headline::Correction correction(Store store, bool still)
{
    return {store, "meteo", "météo", still};
}

// Derives from googletest's own parameterised base, which is what makes GetParam available in the
// test body.
class DayTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(DayTexts, readAsGivenInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Seal, DayTexts,
    ::testing::Values(
        TextCase{"complete", en, [] { return Seal::complete("14:05"); },
                 "Measurement complete at 14:05"},
        TextCase{"completeFr", fr, [] { return Seal::complete("14:05"); },
                 "Mesure complète à 14:05"},
        TextCase{"oneSearch", en, [] { return Seal::searches(1); }, "1 search today"},
        TextCase{"oneSearchFr", fr, [] { return Seal::searches(1); }, "1 recherche aujourd'hui"},
        TextCase{"noSearch", en, [] { return Seal::searches(0); }, "0 searches today"},
        TextCase{"searchesGrouped", en, [] { return Seal::searches(1234); },
                 "1,234 searches today"},
        TextCase{"searchesGroupedFr", fr, [] { return Seal::searches(1234); },
                 "1\u202F234 recherches aujourd'hui"},
        TextCase{"noCheck", en, [] { return Seal::checks(0); }, "0 checks passed"},
        TextCase{"oneCheck", en, [] { return Seal::checks(1); }, "1 check passed"},
        TextCase{"oneMissingDay", en, [] { return Seal::missingDays(1); },
                 "1 missing day in 7 days"},
        TextCase{"missingDays", en, [] { return Seal::missingDays(2); },
                 "2 missing days in 7 days"},
        TextCase{"measuringNothingWaiting", en, [] { return Seal::measuring(0); },
                 "Measuring · 0 waiting"},
        TextCase{"measuringNothingWaitingFr", fr, [] { return Seal::measuring(0); },
                 "Mesure en cours · 0 en attente"},
        TextCase{"oneFailure", en, [] { return Seal::failures(1); }, "1 failure"},
        TextCase{"failuresFr", fr, [] { return Seal::failures(4); }, "4 échecs"},
        TextCase{"interrupted", en,
                 [] { return Seal::interrupted("the App Store", "blocks searches"); },
                 "Measuring stopped · the App Store blocks searches · resumes tomorrow"},
        TextCase{"interruptedFr", fr,
                 [] { return Seal::interrupted("Google Play", "ne répond plus"); },
                 "Mesure interrompue · Google Play ne répond plus · reprise demain"}),
    testing::textCaseName);

// The numbers given to completeLine are searches, checks and missing days, in that order: 36, 4, 0
// gives "36 searches today · 4 checks passed · no missing day". Zero is handled in two ways:
// missing days get their own wording, whereas partialLine leaves the failures out altogether, with
// no trailing separator. Among the reasons, invalidResponse and formatChanged share "returns
// unreadable pages", and offline gets the general "stopped answering".
INSTANTIATE_TEST_SUITE_P(
    SealLines, DayTexts,
    ::testing::Values(
        TextCase{"completeNoMissingDay", en, [] { return Seal::completeLine("14:05", 36, 4, 0); },
                 "Measurement complete at 14:05 · 36 searches today · 4 checks passed · no "
                 "missing day"},
        TextCase{"completeMissingDaysFr", fr,
                 [] { return Seal::completeLine("09:12", 1200, 1, 2); },
                 "Mesure complète à 09:12 · 1\u202F200 recherches aujourd'hui · 1 contrôle "
                 "réussi · 2 jours manquants en 7 jours"},
        TextCase{"partialWithoutFailure", en, [] { return Seal::partialLine(12, 0); },
                 "Measuring · 12 waiting"},
        TextCase{"partialWithFailuresFr", fr, [] { return Seal::partialLine(12, 1); },
                 "Mesure en cours · 12 en attente · 1 échec"},
        TextCase{"suspect", en,
                 [] {
                     // Each store is followed by its own country in brackets. The article belongs
                     // to the store name, hence "the App Store" but plain "Google Play" in the
                     // same list.
                     return Seal::suspectLine({{Store::appStore, "fr"}, {Store::googlePlay, "jp"}});
                 },
                 "Suspect measurement · the App Store (France), Google Play (Japan)"},
        TextCase{"suspectFr", fr,
                 [] {
                     return Seal::suspectLine({{Store::mac, "de"}});
                 },
                 "Mesure douteuse · le Mac App Store (Allemagne)"},
        TextCase{"blocked", en,
                 [] { return Seal::interruptedLine(Store::iPad, FailureReason::blocked, ""); },
                 "Measuring stopped · the App Store blocks searches · resumes tomorrow"},
        TextCase{"unreadableFr", fr,
                 [] {
                     return Seal::interruptedLine(Store::googlePlay, FailureReason::invalidResponse,
                                                  "");
                 },
                 "Mesure interrompue · Google Play renvoie des pages illisibles · reprise demain"},
        TextCase{
            "formatChanged", en,
            [] { return Seal::interruptedLine(Store::appStore, FailureReason::formatChanged, ""); },
            "Measuring stopped · the App Store returns unreadable pages · resumes tomorrow"},
        TextCase{"otherReason", en,
                 [] { return Seal::interruptedLine(Store::mac, FailureReason::offline, ""); },
                 "Measuring stopped · the Mac App Store stopped answering · resumes tomorrow"},
        TextCase{"runFailed", en,
                 [] {
                     // The only reason here that prints the last argument. The store plays no part
                     // in this line, and the ending changes from "resumes tomorrow" to "tried
                     // again at the next run".
                     return Seal::interruptedLine(Store::appStore, FailureReason::runFailed,
                                                  "the disk is full");
                 },
                 "Measuring failed · the disk is full · tried again at the next run"}),
    testing::textCaseName);

// Words stop at ten: 10 is "ten", while 11, 0 and negative numbers stay in digits. The flag given
// to falling says that a rise came just before it, so the noun is dropped: falling(1, true) is
// "one falls" and falling(1, false) is "one keyword falls". The verb must agree with the number in
// both languages.
INSTANTIATE_TEST_SUITE_P(
    Headline, DayTexts,
    ::testing::Values(
        TextCase{"numberInWords", en, [] { return Headline::number(10); }, "ten"},
        TextCase{"numberInWordsFr", fr, [] { return Headline::number(7); }, "sept"},
        TextCase{"zeroInDigits", en, [] { return Headline::number(0); }, "0"},
        TextCase{"negativeInDigits", fr, [] { return Headline::number(-2); }, "-2"},
        TextCase{"elevenInDigits", en, [] { return Headline::number(11); }, "11"},
        TextCase{"oneRises", en, [] { return Headline::rising(1); }, "one keyword rises"},
        TextCase{"oneRisesFr", fr, [] { return Headline::rising(1); }, "un mot monte"},
        TextCase{"twoRise", en, [] { return Headline::rising(2); }, "two keywords rise"},
        TextCase{"twoRiseFr", fr, [] { return Headline::rising(2); }, "deux mots montent"},
        TextCase{"elevenRise", en, [] { return Headline::rising(11); }, "11 keywords rise"},
        TextCase{"oneFallsAfterRise", en, [] { return Headline::falling(1, true); }, "one falls"},
        TextCase{"oneFallsAfterRiseFr", fr, [] { return Headline::falling(1, true); }, "un recule"},
        TextCase{"fallAfterRise", en, [] { return Headline::falling(4, true); }, "four fall"},
        TextCase{"fallAfterRiseFr", fr, [] { return Headline::falling(4, true); },
                 "quatre reculent"},
        TextCase{"oneFalls", en, [] { return Headline::falling(1, false); }, "one keyword falls"},
        TextCase{"oneFallsFr", fr, [] { return Headline::falling(1, false); }, "un mot recule"},
        TextCase{"threeFall", en, [] { return Headline::falling(3, false); },
                 "three keywords fall"},
        TextCase{"threeFallFr", fr, [] { return Headline::falling(3, false); },
                 "trois mots reculent"},
        TextCase{"corrects", en,
                 [] { return Headline::corrects("Apple", "meteo", "météo", false); },
                 "Apple corrects “meteo” to “météo”."},
        TextCase{"correctsFr", fr,
                 [] { return Headline::corrects("Google Play", "meteo", "météo", false); },
                 "Google Play corrige « meteo » en « météo »."},
        TextCase{"stillCorrects", en,
                 [] { return Headline::corrects("Apple", "meteo", "météo", true); },
                 "Apple still corrects “meteo” to “météo”."},
        TextCase{"stillCorrectsFr", fr,
                 [] { return Headline::corrects("Apple", "meteo", "météo", true); },
                 "Apple corrige toujours « meteo » en « météo »."}),
    testing::textCaseName);

// The arguments are whether a run took place today, the rises, the falls, whether this is the
// first day, and a correction that may be empty. Rises and falls are joined by a comma, so 2 and 1
// give "Two keywords rise, one falls."; the first letter is raised only at this stage. With
// neither, the first-day flag chooses between the welcome and "Nothing moved". A correction
// follows as a second sentence, and the iPad store is called Apple there.
INSTANTIATE_TEST_SUITE_P(
    HeadlineSentence, DayTexts,
    ::testing::Values(
        TextCase{"noRunToday", en,
                 [] {
                     // Rises, a fall and a correction are all supplied on purpose: with no run
                     // today, none of them may show.
                     return Headline::sentence(false, 2, 1, false,
                                               correction(Store::appStore, false));
                 },
                 "No measurement yet today."},
        TextCase{"risesAndFalls", en, [] { return Headline::sentence(true, 2, 1, false, {}); },
                 "Two keywords rise, one falls."},
        TextCase{"risesAndFallsFr", fr, [] { return Headline::sentence(true, 2, 1, false, {}); },
                 "Deux mots montent, un recule."},
        TextCase{"oneRiseFr", fr, [] { return Headline::sentence(true, 1, 0, false, {}); },
                 "Un mot monte."},
        TextCase{"fallsOnly", en, [] { return Headline::sentence(true, 0, 12, false, {}); },
                 "12 keywords fall."},
        TextCase{"firstDay", en, [] { return Headline::sentence(true, 0, 0, true, {}); },
                 "First day of measuring: moves will show from tomorrow."},
        TextCase{"nothingMovedFr", fr, [] { return Headline::sentence(true, 0, 0, false, {}); },
                 "Rien n'a bougé en 7 jours."},
        TextCase{
            "withAppleCorrection", en,
            [] { return Headline::sentence(true, 0, 0, false, correction(Store::iPad, true)); },
            "Nothing moved in 7 days. Apple still corrects “meteo” to “météo”."},
        TextCase{"withGooglePlayCorrectionFr", fr,
                 [] {
                     // The correction is added after a move as well as after a quiet week, here
                     // with a single rise and no fall.
                     return Headline::sentence(true, 1, 0, false,
                                               correction(Store::googlePlay, false));
                 },
                 "Un mot monte. Google Play corrige « meteo » en « météo »."}),
    testing::textCaseName);

// The texts only arrange what they are given: "3rd", "+5" or "−2" come in ready for display, so
// rank endings and signs are the caller's work. Punctuation still follows the language, with a
// space before the colon in French. In the overtook rows the rival comes first, then the keyword,
// then the country; swapping them would still compile.
INSTANTIATE_TEST_SUITE_P(
    Summary, DayTexts,
    ::testing::Values(
        TextCase{"app", en, [] { return Summary::app("Weather", "App Store", "all steady"); },
                 "Weather (App Store): all steady"},
        TextCase{"appFr", fr, [] { return Summary::app("Météo", "Google Play", "rien"); },
                 "Météo (Google Play) : rien"},
        TextCase{"move", en, [] { return Summary::move("weather", "France", "3rd", "+5"); },
                 "weather (France): 3rd, +5 in 7 days."},
        TextCase{"moveFr", fr, [] { return Summary::move("weather", "France", "3e", "−2"); },
                 "weather (France) : 3e, −2 en 7 jours."},
        TextCase{"overtook", en, [] { return Summary::overtook("Rival", "weather", "France"); },
                 "Rival overtook you on “weather” (France)."},
        TextCase{"overtookFr", fr, [] { return Summary::overtook("Rival", "weather", "France"); },
                 "Rival t'a dépassé sur « weather » (France)."}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
