#include "Strings/Overview.h"
#include "Strings/OverviewScale.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace O = Strings::Overview;

using testing::en;
using testing::fr;
using testing::owned;

class OverviewTexts : public testing::TextTable {};

TEST_P(OverviewTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    HeaderAndFigures, OverviewTexts,
    ::testing::Values(
        TextCase{"keywordsInOne", en, [] { return O::keywordsIn(1, 1); }, "1 keyword in 1 country"},
        TextCase{"keywordsInOneFr", fr, [] { return O::keywordsIn(1, 1); },
                 "1 mot-clé dans 1 pays"},
        TextCase{"keywordsInZero", en, [] { return O::keywordsIn(0, 2); },
                 "0 keywords in 2 countries"},
        TextCase{"keywordsInZeroFr", fr, [] { return O::keywordsIn(0, 2); },
                 "0 mots-clés dans 2 pays"},
        TextCase{"measuredAt", en, [] { return O::measuredAt("07:42"); },
                 "Measured today at 07:42"},
        TextCase{"nextMeasurementFr", fr, [] { return O::nextMeasurement("09:07"); },
                 "Prochaine mesure à 09:07"},
        TextCase{"versusBeforeGain", en, [] { return O::versusBefore(12); },
                 "+12% vs the 30 days before"},
        TextCase{"versusBeforeGainFr", fr, [] { return O::versusBefore(12); },
                 "+12 % sur les 30 jours d'avant"},
        TextCase{"versusBeforeLoss", en, [] { return O::versusBefore(-5); },
                 "-5% vs the 30 days before"},
        TextCase{"versusBeforeZero", en, [] { return O::versusBefore(0); },
                 "+0% vs the 30 days before"},
        TextCase{"downloadsDetail", fr, [] { return Strings::OverviewScale::downloadsDetail(50); },
                 "+50 % sur les 30 jours d'avant"},
        TextCase{"refusedIPad", en, [] { return owned(O::figuresRefused(Store::iPad)); },
                 "Connected. The key needs the Admin role."},
        TextCase{"refusedPlay", en, [] { return owned(O::figuresRefused(Store::googlePlay)); },
                 "Connected. Google hasn't opened its reports to Ranquill yet."},
        TextCase{"refusedPlayFr", fr, [] { return owned(O::figuresRefused(Store::googlePlay)); },
                 "Connecté. Google n'a pas encore ouvert ses rapports à Ranquill."},
        TextCase{"refusedMacFr", fr, [] { return owned(O::figuresRefused(Store::mac)); },
                 "Connecté. La clé doit avoir le rôle Admin."}),
    testing::textCaseName);

INSTANTIATE_TEST_SUITE_P(
    TrendsAndMoves, OverviewTexts,
    ::testing::Values(
        TextCase{"placesUpOne", en, [] { return O::placesThisWeek(1); }, "+1 place this week"},
        TextCase{"placesDownOne", en, [] { return O::placesThisWeek(-1); }, "-1 place this week"},
        TextCase{"placesZero", en, [] { return O::placesThisWeek(0); }, "0 places this week"},
        TextCase{"placesZeroFr", fr, [] { return O::placesThisWeek(0); }, "0 places cette semaine"},
        TextCase{"placesFourFr", fr, [] { return O::placesThisWeek(4); },
                 "+4 places cette semaine"},
        TextCase{"placesDownTwo", en, [] { return O::placesThisWeek(-2); }, "-2 places this week"},
        TextCase{"thisWeek", en, [] { return O::thisWeek(3); }, "+3 this week"},
        TextCase{"thisWeekFr", fr, [] { return O::thisWeek(3); }, "+3 cette semaine"},
        TextCase{"thisWeekDown", en, [] { return O::thisWeek(-2); }, "-2 this week"},
        TextCase{"thisWeekZero", en, [] { return O::thisWeek(0); }, "0 this week"},
        TextCase{"weekFrom", en, [] { return O::weekFrom("12 Mar"); }, "week's change from 12 Mar"},
        TextCase{"weekFromFr", fr, [] { return O::weekFrom("12/03"); },
                 "évolution sur 7 jours dès le 12/03"},
        TextCase{"move", en, [] { return O::move(14, 6); }, "#14 → #6"},
        TextCase{"moveFr", fr, [] { return O::move(3, 12); }, "#3 → #12"},
        TextCase{"seeAll", en, [] { return O::seeAll(5); }, "See All (5)"},
        TextCase{"seeAllFr", fr, [] { return O::seeAll(5); }, "Tout voir (5)"},
        TextCase{"seeAllKeywordsOne", en, [] { return O::seeAllKeywords(1); },
                 "See All 1 Keywords"},
        TextCase{"seeAllKeywordsOneFr", fr, [] { return O::seeAllKeywords(1); },
                 "Voir les 1 mots-clés"}),
    testing::textCaseName);

TEST(OverviewTexts, scaleTextsAreTheOverviewsOwn)
{
    EXPECT_EQ(&Strings::OverviewScale::lastThirtyDays, &O::thirtyDays);
}

} // namespace
} // namespace tallisk
