/*
 * Compares the composed sentences of the plan sheet with their exact wording in English and
 * French. Each case carries a name, a language, a function that builds the sentence and the text
 * expected, and the parameterised test hands it to the shared check. The builder is a lambda, so
 * no sentence is composed while the table itself is being built.
 */
#include "Strings/Keywords.h"
#include "Strings/Plan.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace Plan = Strings::Plan;

class PlanSheetTexts : public testing::TextTable {};

TEST_P(PlanSheetTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// A count of 0 takes the plural in both languages, "0 keywords" and "0 mots-clés", and only 1
// takes the singular. Lengths stay ungrouped, 1234 and not 1,234, and an unknown country code
// keeps the case it was given.
INSTANTIATE_TEST_SUITE_P(
    Sheet, PlanSheetTexts,
    ::testing::Values(
        TextCase{"createdOne", en, [] { return Plan::created("Habits", 1); },
                 "Habits planned: 1 keyword measured from today."},
        TextCase{"createdNoneIsPlural", en, [] { return Plan::created("Habits", 0); },
                 "Habits planned: 0 keywords measured from today."},
        TextCase{"createdOneFr", fr, [] { return Plan::created("Habits", 1); },
                 "Habits planifiée : 1 mot-clé mesuré dès aujourd'hui."},
        TextCase{"createdNoneFr", fr, [] { return Plan::created("Habits", 0); },
                 "Habits planifiée : 0 mots-clés mesurés dès aujourd'hui."},
        TextCase{"briefTooLongUngrouped", en, [] { return Plan::briefTooLong(1234, 500); },
                 "What the app does is 1234 characters long: 500 at most."},
        TextCase{"briefTooLongUngroupedFr", fr, [] { return Plan::briefTooLong(1234, 500); },
                 "Ce que fait l'app fait 1234 caractères : 500 au plus."},
        TextCase{"unknownCountryKeepsItsCase", en, [] { return Plan::unknownCountry("xk"); },
                 "xk has no store to measure in."},
        TextCase{"unknownCountryFr", fr, [] { return Plan::unknownCountry("XK"); },
                 "XK n'a pas de store où mesurer."},
        TextCase{"removeCountryFr", fr, [] { return Plan::removeCountry("Belgique"); },
                 "Retirer Belgique"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
