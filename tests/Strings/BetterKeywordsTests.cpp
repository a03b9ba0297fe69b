/*
 * Checks the sentences that explain and title a better keyword, in both languages. Small builders
 * make the figures and the place clause, and the sentence builders join them. Rows test the pieces
 * alone and then joined. Ordinals and short days also follow the language in force, so they too
 * are built inside the lambdas, after expectComposedCase has set it.
 */
#include "Strings/BetterKeywords.h"
#include "Strings/TextHelpers.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace Better = Strings::BetterKeywords;

// Empty because the shared base supplies the row as the test parameter; a type of its own gives
// these rows their own suite name.
class BetterKeywordTexts : public testing::TextTable {};

TEST_P(BetterKeywordTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The reason of one market as the judging composes it: figures, place clause, sentence.
INSTANTIATE_TEST_SUITE_P(
    Reasons, BetterKeywordTexts,
    ::testing::Values(
        TextCase{"popularity", en, [] { return Better::popularity(48, false); }, "popularity 48"},
        TextCase{"popularityYoursFr", fr, [] { return Better::popularity(48, false, "30"); },
                 "popularité 48, les tiens : 30"},
        TextCase{"estimated", en, [] { return Better::popularity(48, true); },
                 "estimated popularity 48"},
        TextCase{"estimatedYoursFr", fr, [] { return Better::popularity(48, true, "30"); },
                 "popularité estimée 48, les tiens : 30"},
        TextCase{"emptyYoursStillAppends", en, [] { return Better::difficulty(20, ""); },
                 "difficulty 20, yours: "},
        TextCase{"difficultyFr", fr, [] { return Better::difficulty(20); }, "difficulté 20"},
        TextCase{"figuresFr", fr,
                 [] { return Better::figures(Better::popularity(48, false), "difficulté 20"); },
                 "popularité 48 ; difficulté 20"},
        TextCase{"rankThirtyIsAlreadyThere", en,
                 [] {
                     // The figures are written out by hand and only the place clause is built, so
                     // this row pins what the sentence itself adds: the brackets, the comma and
                     // the final full stop. The row picks alreadyAt itself, so it checks the
                     // wording for 30, not the rule that chooses between the clauses.
                     return Better::better("popularity 48, yours: 30", "difficulty 20, yours: 55",
                                           Better::alreadyAt(Strings::ordinal(30)));
                 },
                 "Searched more than most of your keywords (popularity 48, yours: 30), its top 10 "
                 "is easier (difficulty 20, yours: 55) and your app is already 30th."},
        TextCase{"beyondThirty", en, [] { return Better::at(Strings::ordinal(31)); },
                 "your app is 31st"},
        TextCase{"firstFr", fr, [] { return Better::alreadyAt(Strings::ordinal(1)); },
                 "ton app y est déjà 1er"},
        TextCase{
            "notYetFr", fr,
            [] { return Better::better("popularité 48", "difficulté 20", Better::notYet(250)); },
            "Plus cherché que la plupart de tes mots-clés (popularité 48), son top 10 est plus "
            "facile (difficulté 20) et ton app n'est pas encore dans ses 250 premiers "
            "résultats."},
        TextCase{"alreadyThere", en, [] { return Better::alreadyThere("12th", "popularity 48"); },
                 "Your app is already 12th on it and you don’t track it (popularity 48)."},
        TextCase{"alreadyThereFr", fr, [] { return Better::alreadyThere("12e", "difficulté 20"); },
                 "Ton app y est déjà 12e et tu ne le suis pas (difficulté 20)."}),
    testing::textCaseName);

// The titles receive the bare keyword and add the quotation marks themselves: curly ones in
// English, guillemets with inner spaces in French. A caller that quoted the keyword first would
// double them.
INSTANTIATE_TEST_SUITE_P(
    Step, BetterKeywordTexts,
    ::testing::Values(TextCase{"title", en, [] { return Better::title("habit tracker"); },
                               "Track “habit tracker”"},
                      TextCase{"titleFr", fr, [] { return Better::title("suivi"); },
                               "Suis « suivi »"},
                      TextCase{"searchedOn", en,
                               [] {
                                   // The date is formatted inside the lambda because its form
                                   // depends on the language: built earlier, it could come out in
                                   // the wrong one.
                                   return Better::searchedOn(Strings::shortDay(Day{2026, 3, 14}));
                               },
                               "Searched by Ranquill on 14 Mar."},
                      TextCase{"searchedOnFr", fr,
                               [] {
                                   // Same day as in the English row, but numeric: day before
                                   // month, with March padded to 03.
                                   return Better::searchedOn(Strings::shortDay(Day{2026, 3, 14}));
                               },
                               "Cherché par Ranquill le 14/03."}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
