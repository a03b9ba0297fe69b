/*
 * Verifies the texts of the overview page in both languages, from the header counts to the weekly
 * movements, and that one of them is shared with the rank scale's catalogue. The two tables run
 * through a single parameterised body; the sharing is checked by a plain test, since it concerns
 * the identity of an object and not its wording. Signed figures need the most care here, because
 * zero is written differently from one kind of figure to the next.
 */
#include "Strings/Overview.h"
#include "Strings/OverviewScale.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace OverviewStrings = Strings::Overview;

using testing::en;
using testing::fr;
using testing::owned;

// The suite name is used by the parameterised body and also by the plain test at the end, so
// renaming it touches both as well as the two tables.
class OverviewTexts : public testing::TextTable {};

// A body like this needs at least one instantiation, because GoogleTest by default reports a
// parameterised suite without any as a failure.
TEST_P(OverviewTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Keywords and countries are pluralised separately, so 0 and 2 give "0 keywords in 2 countries",
// while the French "pays" stays the same for 1 and 2. A percentage shows a plus sign even at 0,
// and French puts a space before the percent sign. Times arrive as ready text and keep their
// leading zero. For refused figures the iPad and Mac stores both ask for the key's Admin role;
// Google Play has its own message, as no role is missing there.
INSTANTIATE_TEST_SUITE_P(
    HeaderAndFigures, OverviewTexts,
    ::testing::Values(
        TextCase{"keywordsInOne", en, [] { return OverviewStrings::keywordsIn(1, 1); },
                 "1 keyword in 1 country"},
        TextCase{"keywordsInOneFr", fr, [] { return OverviewStrings::keywordsIn(1, 1); },
                 "1 mot-clé dans 1 pays"},
        TextCase{"keywordsInZero", en, [] { return OverviewStrings::keywordsIn(0, 2); },
                 "0 keywords in 2 countries"},
        TextCase{"keywordsInZeroFr", fr, [] { return OverviewStrings::keywordsIn(0, 2); },
                 "0 mots-clés dans 2 pays"},
        TextCase{"measuredAt", en, [] { return OverviewStrings::measuredAt("07:42"); },
                 "Measured today at 07:42"},
        TextCase{"nextMeasurementFr", fr, [] { return OverviewStrings::nextMeasurement("09:07"); },
                 "Prochaine mesure à 09:07"},
        TextCase{"versusBeforeGain", en, [] { return OverviewStrings::versusBefore(12); },
                 "+12% vs the 30 days before"},
        TextCase{"versusBeforeGainFr", fr, [] { return OverviewStrings::versusBefore(12); },
                 "+12 % sur les 30 jours d'avant"},
        TextCase{"versusBeforeLoss", en, [] { return OverviewStrings::versusBefore(-5); },
                 "-5% vs the 30 days before"},
        TextCase{"versusBeforeZero", en, [] { return OverviewStrings::versusBefore(0); },
                 "+0% vs the 30 days before"},
        TextCase{"downloadsDetail", fr, [] { return Strings::OverviewScale::downloadsDetail(50); },
                 "+50 % sur les 30 jours d'avant"},
        TextCase{"refusedIPad", en,
                 [] { return owned(OverviewStrings::figuresRefused(Store::iPad)); },
                 "Connected. The key needs the Admin role."},
        TextCase{"refusedPlay", en,
                 [] { return owned(OverviewStrings::figuresRefused(Store::googlePlay)); },
                 "Connected. Google hasn't opened its reports to Ranquill yet."},
        TextCase{"refusedPlayFr", fr,
                 [] { return owned(OverviewStrings::figuresRefused(Store::googlePlay)); },
                 "Connecté. Google n'a pas encore ouvert ses rapports à Ranquill."},
        TextCase{"refusedMacFr", fr,
                 [] { return owned(OverviewStrings::figuresRefused(Store::mac)); },
                 "Connecté. La clé doit avoir le rôle Admin."}),
    testing::textCaseName);

// Weekly places carry a sign except at 0, which reads "0 places", unlike the "+0%" of the
// percentages above. The singular follows the size and not the sign, so -1 gives "-1 place". move
// takes the old rank and then the new one and writes both, 14 and 6 giving "#14 → #6", with no
// word on whether that is better. weekFrom receives a date already written for its language.
// seeAllKeywords keeps the plural even for 1.
INSTANTIATE_TEST_SUITE_P(
    TrendsAndMoves, OverviewTexts,
    ::testing::Values(
        TextCase{"placesUpOne", en, [] { return OverviewStrings::placesThisWeek(1); },
                 "+1 place this week"},
        TextCase{"placesDownOne", en, [] { return OverviewStrings::placesThisWeek(-1); },
                 "-1 place this week"},
        TextCase{"placesZero", en, [] { return OverviewStrings::placesThisWeek(0); },
                 "0 places this week"},
        TextCase{"placesZeroFr", fr, [] { return OverviewStrings::placesThisWeek(0); },
                 "0 places cette semaine"},
        TextCase{"placesFourFr", fr, [] { return OverviewStrings::placesThisWeek(4); },
                 "+4 places cette semaine"},
        TextCase{"placesDownTwo", en, [] { return OverviewStrings::placesThisWeek(-2); },
                 "-2 places this week"},
        TextCase{"thisWeek", en, [] { return OverviewStrings::thisWeek(3); }, "+3 this week"},
        TextCase{"thisWeekFr", fr, [] { return OverviewStrings::thisWeek(3); }, "+3 cette semaine"},
        TextCase{"thisWeekDown", en, [] { return OverviewStrings::thisWeek(-2); }, "-2 this week"},
        TextCase{"thisWeekZero", en, [] { return OverviewStrings::thisWeek(0); }, "0 this week"},
        TextCase{"weekFrom", en, [] { return OverviewStrings::weekFrom("12 Mar"); },
                 "week's change from 12 Mar"},
        TextCase{"weekFromFr", fr, [] { return OverviewStrings::weekFrom("12/03"); },
                 "évolution sur 7 jours dès le 12/03"},
        TextCase{"move", en, [] { return OverviewStrings::move(14, 6); }, "#14 → #6"},
        TextCase{"moveFr", fr, [] { return OverviewStrings::move(3, 12); }, "#3 → #12"},
        TextCase{"seeAll", en, [] { return OverviewStrings::seeAll(5); }, "See All (5)"},
        TextCase{"seeAllFr", fr, [] { return OverviewStrings::seeAll(5); }, "Tout voir (5)"},
        TextCase{"seeAllKeywordsOne", en, [] { return OverviewStrings::seeAllKeywords(1); },
                 "See All 1 Keywords"},
        TextCase{"seeAllKeywordsOneFr", fr, [] { return OverviewStrings::seeAllKeywords(1); },
                 "Voir les 1 mots-clés"}),
    testing::textCaseName);

// A plain TEST may reuse the suite name because the parameterised tests are registered with their
// prefix in front, as in TrendsAndMoves/OverviewTexts, so the two kinds never share a suite. It
// also doesn't use the fixture class, which would need a parameter.
TEST(OverviewTexts, scaleTextsAreTheOverviewsOwn)
{
    // Comparing addresses proves that both names stand for one object. A copy with the same words
    // would fail, and that is the point: an edit to the text then reaches both places at once.
    EXPECT_EQ(&Strings::OverviewScale::lastThirtyDays, &OverviewStrings::thirtyDays);
}

} // namespace
} // namespace tallisk
