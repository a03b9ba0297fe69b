/*
 * Checks the composed wording of one keyword's page in English and French, for the header, the
 * help texts, the cards and the chart. Each row of the two tables holds a name, a language, a
 * lambda that builds the text and the exact text expected, and one parameterised test passes every
 * row to the shared check. Plain tests below cover what a row can't: a marker that must stay
 * unfilled, and entries that must be the very same object as in another catalogue. Since whole
 * sentences are compared, a change of a comma, space or quote mark in the catalogue needs the same
 * change here.
 */
#include "Strings/Keyword.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace KeywordStrings = Strings::Keyword;

using testing::en;
using testing::fr;
using testing::owned;

// Adds nothing to its base. It gives the tables a suite name of their own, so the rows run as
// Header/KeywordTexts and CardsAndChart/KeywordTexts.
class KeywordTexts : public testing::TextTable {};

// Runs once for each row of both tables. A new text needs only a new row, not a new test body.
TEST_P(KeywordTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The text is built inside a lambda, so nothing is composed while gtest collects the rows, when no
// row's language is in force yet. onDay brings its own two leading spaces: "3" + onDay("12 Mar")
// gives "3  on 12 Mar", so a caller adds none. An empty median is put in as it is, which leaves
// "low, ." in the English sentence. French also moves the punctuation: the level comes before the
// colon there and after it in English.
INSTANTIATE_TEST_SUITE_P(
    Header, KeywordTexts,
    ::testing::Values(
        TextCase{"eyebrow", en, [] { return KeywordStrings::eyebrow("France", "iPhone"); },
                 "Keyword · France · iPhone"},
        TextCase{"eyebrowFr", fr, [] { return KeywordStrings::eyebrow("France", "iPhone"); },
                 "Mot-clé · France · iPhone"},
        TextCase{"meaning", en, [] { return KeywordStrings::meaning("budget"); },
                 "meaning: budget"},
        TextCase{"meaningFr", fr, [] { return KeywordStrings::meaning("budget"); },
                 "sens : budget"},
        TextCase{"provisional", en, [] { return KeywordStrings::provisional(1); },
                 "Provisional · search 1 of 3 today"},
        TextCase{"provisionalFr", fr, [] { return KeywordStrings::provisional(1); },
                 "Provisoire · mesure 1 sur 3 aujourd'hui"},
        TextCase{"onDayAfterRank", en, [] { return "3" + KeywordStrings::onDay("12 Mar"); },
                 "3  on 12 Mar"},
        TextCase{"onDayFr", fr, [] { return KeywordStrings::onDay("12/03"); }, "  le 12/03"},
        TextCase{"competitionHelp", en,
                 [] { return KeywordStrings::competitionHelp("high", "1.2 k"); },
                 "Difficulty: high, 1.2 k. Under 100 reviews, a new app can get in; from 10,000, "
                 "the top is held by apps installed for years."},
        TextCase{"competitionHelpEmptyMedian", en,
                 [] { return KeywordStrings::competitionHelp("low", ""); },
                 "Difficulty: low, . Under 100 reviews, a new app can get in; from 10,000, the top "
                 "is held by apps installed for years."},
        TextCase{"competitionHelpFr", fr,
                 [] { return KeywordStrings::competitionHelp("élevée", "1,2 k"); },
                 "Difficulté élevée : 1,2 k. Sous 100 avis, une app récente peut entrer ; dès "
                 "10 000, le haut est tenu par des apps installées depuis des années."},
        TextCase{"correctionBothLanguages", fr, [] { return owned(KeywordStrings::correction()); },
                 "Correction"}),
    testing::textCaseName);

// The ranks are picked for the English endings. 1, 3, 22 and 101 follow their last digit (1st,
// 3rd, 22nd, 101st), while 12 and 111 end in 12 and 11 and take "th", so a rule that looks at the
// last digit alone would fail on 111. French has one exception, 1er: 3 gives 3e, and 101 gives
// 101e although it ends in 1. replaces keeps its quote marks around an empty name, and oneSearch
// takes a position that already has its ending, such as "4th" or "4e".
INSTANTIATE_TEST_SUITE_P(
    CardsAndChart, KeywordTexts,
    ::testing::Values(
        TextCase{"pointFirst", en, [] { return KeywordStrings::provisionalPoint(1); },
                 "1st · provisional"},
        TextCase{"pointFirstFr", fr, [] { return KeywordStrings::provisionalPoint(1); },
                 "1er · provisoire"},
        TextCase{"pointThird", en, [] { return KeywordStrings::provisionalPoint(3); },
                 "3rd · provisional"},
        TextCase{"pointThirdFr", fr, [] { return KeywordStrings::provisionalPoint(3); },
                 "3e · provisoire"},
        TextCase{"pointTwelfth", en, [] { return KeywordStrings::provisionalPoint(12); },
                 "12th · provisional"},
        TextCase{"point22nd", en, [] { return KeywordStrings::provisionalPoint(22); },
                 "22nd · provisional"},
        TextCase{"point101st", en, [] { return KeywordStrings::provisionalPoint(101); },
                 "101st · provisional"},
        TextCase{"point101Fr", fr, [] { return KeywordStrings::provisionalPoint(101); },
                 "101e · provisoire"},
        TextCase{"point111th", en, [] { return KeywordStrings::provisionalPoint(111); },
                 "111th · provisional"},
        TextCase{"notRankedTitle", en, [] { return KeywordStrings::whereNotRankedComesFrom(250); },
                 "Where This “>250” Comes From"},
        TextCase{"notRankedTitleFr", fr,
                 [] { return KeywordStrings::whereNotRankedComesFrom(250); },
                 "D'où vient ce « >250 »"},
        TextCase{"replacesEmptyBefore", en,
                 [] { return KeywordStrings::replaces("Budget planner", ""); },
                 "“Budget planner” replaces “”."},
        TextCase{"replacesFr", fr, [] { return KeywordStrings::replaces("Budget", "Planner"); },
                 "« Budget » remplace « Planner »."},
        TextCase{"experiment", en,
                 [] { return KeywordStrings::experiment("subtitle", "FR", "3 Mar"); },
                 "Experiment · subtitle FR (3 Mar)"},
        TextCase{"experimentFr", fr,
                 [] { return KeywordStrings::experiment("sous-titre", "FR", "03/03"); },
                 "Expérience · sous-titre FR (03/03)"},
        TextCase{"experimentPlainFr", fr, [] { return owned(KeywordStrings::experiment()); },
                 "Expérience"},
        TextCase{"verdictOn", en, [] { return KeywordStrings::verdictOn("17 Mar"); },
                 "verdict on 17 Mar"},
        TextCase{"verdictOnFr", fr, [] { return KeywordStrings::verdictOn("17/03"); },
                 "verdict le 17/03"},
        TextCase{"oneSearch", en, [] { return KeywordStrings::oneSearch("4th"); },
                 "As the day's first search showed it: the order moves a little from one search "
                 "to the next, so your position, 4th, is the middle of the day's three "
                 "searches."},
        TextCase{"oneSearchFr", fr, [] { return KeywordStrings::oneSearch("4e"); },
                 "Tel que la première recherche du jour l'a montré : l'ordre bouge un peu d'une "
                 "recherche à l'autre, alors ta position, 4e, est le milieu des trois recherches "
                 "du jour."}),
    testing::textCaseName);

// A plain TEST may share the suite name with the fixture, because the parameterised rows are
// registered under their instantiation prefix and the two never meet in one gtest suite.
TEST(KeywordTexts, rankTitleKeepsItsMarkerForThePage)
{
    // The entry is read through its en and fr members instead of being called, so the marker is
    // seen as stored. Translating or renaming {rank} would break whatever looks for it.
    EXPECT_EQ(KeywordStrings::whereRankComesFrom.en, "Where This {rank} Comes From");
    // Only the ending is held in French: the words before the marker may change, but nothing may
    // follow it.
    EXPECT_TRUE(KeywordStrings::whereRankComesFrom.fr.ends_with("{rank}"));
}

TEST(KeywordTexts, sharedFormsAreOneText)
{
    // Addresses are compared, not texts. A second constant with the same words would fail here,
    // which keeps a later rewording from reaching one page and missing the other.
    EXPECT_EQ(&KeywordStrings::popularity, &Strings::Keywords::popularity);
    EXPECT_EQ(&KeywordStrings::competition, &Strings::Keywords::difficulty);
}

} // namespace
} // namespace tallisk
