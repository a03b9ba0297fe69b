/*
 * Pins how a keyword's measurement status is put into words, in English and French. The first
 * table goes through Status::explanation, which picks a sentence from the kind of status. The next
 * ones call the smaller pieces directly: the phrases of Status, the rank ranges of Bands and the
 * ordinals those sentences rely on. The four tables feed one TEST_P, so a row fails under its own
 * name, and a broken piece such as ordinal can show up both in its own table and in the sentences
 * that contain it.
 */
#include "Strings/Bands.h"
#include "Strings/Status.h"
#include "Strings/TextHelpers.h"

#include "CatalogueChecks.h"

#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace Status = Strings::Status;
namespace Bands = Strings::Bands;

using testing::en;
using testing::fr;

// Shortens the rows of the first table by giving the cap a default of 250. The parameter is an
// optional so that std::nullopt can mean “not measured yet”, while an ObservationStatus passed as
// it is converts by itself.
std::string explained(const std::optional<ObservationStatus>& status, std::int64_t cap = 250)
{
    return Status::explanation(status, cap);
}

// Built straight on GoogleTest's TestWithParam instead of testing::TextTable. The leading ::
// matters: it names the global testing namespace, whereas a plain testing:: inside tallisk is
// looked up in the enclosing namespaces first.
class StatusTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(StatusTexts, readAsGivenInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// measured takes the position, then the lowest and highest place: (12, 9, 14) gives “12th (from 9
// to 14 …)”. A highest place above the cap is not printed: with cap 250, 300 becomes “more than
// 250”, while 250 itself stays “to 250”. Equal bounds, no bounds or a lower bound alone leave just
// the ordinal. notRanked carries its own depth, so 30 is printed whether the cap is 250 or 15. The
// suspect reason is compared exactly: “Cross-check” and “crosscheck” both get the general wording.
INSTANTIATE_TEST_SUITE_P(
    Explanation, StatusTexts,
    ::testing::Values(
        TextCase{"notYetMeasured", en, [] { return explained(std::nullopt); }, "measuring"},
        TextCase{"notYetMeasuredFr", fr, [] { return explained(std::nullopt); }, "mesure en cours"},
        TextCase{"spread", en, [] { return explained(ObservationStatus::measured(12, 9, 14)); },
                 "12th (from 9 to 14 depending on the search)"},
        TextCase{"spreadFr", fr, [] { return explained(ObservationStatus::measured(12, 9, 14)); },
                 "12e (de 9 à 14 selon la mesure)"},
        TextCase{"spreadBeyondTheCap", en,
                 [] { return explained(ObservationStatus::measured(40, 31, 300)); },
                 "40th (from 31 to more than 250 depending on the search)"},
        TextCase{"spreadBeyondTheCapFr", fr,
                 [] { return explained(ObservationStatus::measured(40, 31, 300)); },
                 "40e (de 31 à plus de 250 selon la mesure)"},
        TextCase{"spreadToTheCap", en,
                 [] { return explained(ObservationStatus::measured(40, 31, 250)); },
                 "40th (from 31 to 250 depending on the search)"},
        TextCase{"noSpread", en, [] { return explained(ObservationStatus::measured(3, 3, 3)); },
                 "3rd"},
        TextCase{"singleSample", fr, [] { return explained(ObservationStatus::measured(3)); },
                 "3e"},
        TextCase{"onlyAMinimum", en,
                 [] { return explained(ObservationStatus::measured(2, 1, std::nullopt)); }, "2nd"},
        TextCase{"first", fr, [] { return explained(ObservationStatus::measured(1)); }, "1er"},
        TextCase{"notRankedUsesItsOwnDepth", en,
                 [] { return explained(ObservationStatus::notRanked(30), 250); },
                 "not in the first 30"},
        TextCase{"notRankedFr", fr, [] { return explained(ObservationStatus::notRanked(30), 15); },
                 "absent des 30 premiers"},
        TextCase{"correctedAndFound", en,
                 [] { return explained(ObservationStatus::corrected("meteo", 4)); },
                 "the store searched “meteo” instead; your app is 4th there"},
        TextCase{"correctedAndFoundFr", fr,
                 [] { return explained(ObservationStatus::corrected("meteo", 4)); },
                 "le store a cherché « meteo » à la place ; ton app y est 4e"},
        TextCase{"correctedNotFound", en,
                 [] { return explained(ObservationStatus::corrected("meteo", std::nullopt)); },
                 "the store searched “meteo” instead"},
        TextCase{"correctedNotFoundFr", fr,
                 [] { return explained(ObservationStatus::corrected("meteo", std::nullopt)); },
                 "le store a cherché « meteo » à la place"},
        TextCase{"suspectOrder", en,
                 [] { return explained(ObservationStatus::suspect("cross-check", 5)); },
                 "suspect measurement: a different order from the store’s website"},
        TextCase{"suspectOrderFr", fr,
                 [] { return explained(ObservationStatus::suspect("cross-check", 5)); },
                 "mesure douteuse : ordre différent du site du store"},
        TextCase{"suspectReasonIsExact", en,
                 [] { return explained(ObservationStatus::suspect("Cross-check", 5)); },
                 "suspect measurement: a check failed"},
        TextCase{"suspectOtherCheckFr", fr,
                 [] { return explained(ObservationStatus::suspect("crosscheck", std::nullopt)); },
                 "mesure douteuse : un contrôle a échoué"},
        TextCase{"failedOffline", en,
                 [] { return explained(ObservationStatus::failed(FailureReason::offline)); },
                 "no measurement: " + std::string(Strings::reason(FailureReason::offline))},
        TextCase{"failedFr", fr,
                 [] { return explained(ObservationStatus::failed(FailureReason::blocked)); },
                 "pas de mesure : le store a refusé les mesures"},
        TextCase{"skippedFr", fr,
                 [] { return explained(ObservationStatus::skipped(SkipReason::marketDisabled)); },
                 "pas de mesure : pays désactivé"}),
    testing::textCaseName);

// Checks the pieces on their own. The upper bound of measured is text, not a number, which leaves
// room for a phrase such as the one moreThan gives. correctedRank starts with its own semicolon
// because it is appended to a sentence that can also stand without it, when the app was not found
// under the corrected word.
INSTANTIATE_TEST_SUITE_P(
    Words, StatusTexts,
    ::testing::Values(TextCase{"measured", en, [] { return Status::measured(5, 2, "7"); },
                               "5th (from 2 to 7 depending on the search)"},
                      TextCase{"moreThan", en, [] { return Status::moreThan(15); }, "more than 15"},
                      TextCase{"moreThanFr", fr, [] { return Status::moreThan(15); }, "plus de 15"},
                      TextCase{"notRanked", en, [] { return Status::notRanked(250); },
                               "not in the first 250"},
                      TextCase{"correctedRank", en, [] { return Status::correctedRank(1); },
                               "; your app is 1st there"},
                      TextCase{"noMeasurement", en, [] { return Status::noMeasurement("why"); },
                               "no measurement: why"},
                      TextCase{"yesterdayToday", en,
                               [] {
                                   // The suffix is appended with nothing in between, so
                                   // yesterdayToday has to bring its own leading space and
                                   // parentheses: “7th” becomes “7th (yesterday; today in
                                   // progress)”.
                                   return Status::explanation(ObservationStatus::measured(7), 250) +
                                          std::string(Status::yesterdayToday());
                               },
                               "7th (yesterday; today in progress)"},
                      TextCase{"correctedTo", en, [] { return Status::correctedTo("meteo"); },
                               "corrected to “meteo”"},
                      TextCase{"correctedToFr", fr, [] { return Status::correctedTo("meteo"); },
                               "corrigé en « meteo »"}),
    testing::textCaseName);

// The argument of top50 and beyond is the upper end of the range; the lower ends are 11 and 51, so
// top50(15) reads “from 11 to 15”. The second argument of absent is a count that sets the French
// agreement and is not printed: 1 gives “absent”, 0 gives “absents”. English reads the same for 1
// and 2.
INSTANTIATE_TEST_SUITE_P(
    Bands, StatusTexts,
    ::testing::Values(
        TextCase{"top50OnTheMac", en, [] { return Bands::top50(15); }, "from 11 to 15"},
        TextCase{"top50Fr", fr, [] { return Bands::top50(50); }, "de 11 à 50"},
        TextCase{"beyond", en, [] { return Bands::beyond(250); }, "from 51 to 250"},
        TextCase{"beyondFr", fr, [] { return Bands::beyond(250); }, "de 51 à 250"},
        TextCase{"absentOne", en, [] { return Bands::absent(250, 1); }, "not in the first 250"},
        TextCase{"absentMany", en, [] { return Bands::absent(250, 2); }, "not in the first 250"},
        TextCase{"absentOneFr", fr, [] { return Bands::absent(250, 1); }, "absent des 250"},
        TextCase{"absentZeroFr", fr, [] { return Bands::absent(250, 0); }, "absents des 250"},
        TextCase{"correctedOne", en, [] { return std::string(Bands::corrected(1)); },
                 "corrected by the store"},
        TextCase{"correctedOneFr", fr, [] { return std::string(Bands::corrected(1)); },
                 "corrigé par le store"},
        TextCase{"correctedManyFr", fr, [] { return std::string(Bands::corrected(2)); },
                 "corrigés par le store"}),
    testing::textCaseName);

// English endings follow the last digit except for 11, 12 and 13: 21 gives “21st” but 11 gives
// “11th”. The exception looks at the last two digits, which is why 111 is “111th”. French has a
// special form for 1, “1er”, and 12 takes a plain “e”.
INSTANTIATE_TEST_SUITE_P(
    Ordinals, StatusTexts,
    ::testing::Values(TextCase{"1st", en, [] { return Strings::ordinal(1); }, "1st"},
                      TextCase{"2nd", en, [] { return Strings::ordinal(2); }, "2nd"},
                      TextCase{"3rd", en, [] { return Strings::ordinal(3); }, "3rd"},
                      TextCase{"4th", en, [] { return Strings::ordinal(4); }, "4th"},
                      TextCase{"11th", en, [] { return Strings::ordinal(11); }, "11th"},
                      TextCase{"12th", en, [] { return Strings::ordinal(12); }, "12th"},
                      TextCase{"13th", en, [] { return Strings::ordinal(13); }, "13th"},
                      TextCase{"21st", en, [] { return Strings::ordinal(21); }, "21st"},
                      TextCase{"23rd", en, [] { return Strings::ordinal(23); }, "23rd"},
                      TextCase{"111th", en, [] { return Strings::ordinal(111); }, "111th"},
                      TextCase{"1er", fr, [] { return Strings::ordinal(1); }, "1er"},
                      TextCase{"12e", fr, [] { return Strings::ordinal(12); }, "12e"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
