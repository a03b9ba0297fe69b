/*
 * Checks the texts that follow a search for niches from start to end: the progress line, the
 * sentence for each way it can stop, the counts, and the names of store categories. Tables of
 * cases run composing lambdas in English or French against exact sentences. Progress and endings
 * are driven by the finder's own Phase and Ending values, so a case shows how one state reads to
 * the user. A last test covers what a table cannot express, such as an ending that has no text.
 */
#include "Strings/Niche.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using NicheFinder::Ending;
using NicheFinder::Phase;
using NicheFinder::Progress;
using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;

// Its name joins the tables below into one suite, told apart by their prefixes.
class NicheTexts : public testing::TextTable {};

// The same check serves all the tables, so a new case needs only a new entry with a name that is
// unique within its table.
TEST_P(NicheTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The step under way counts from 1 and never passes the total.
INSTANTIATE_TEST_SUITE_P(
    Progress, NicheTexts,
    ::testing::Values(
        TextCase{"readingCharts", en,
                 [] {
                     // While the charts are read, the step and total are left out of the text: 3
                     // and 9 appear nowhere in it.
                     return Strings::Niche::progress(Progress{Phase::readingCharts, 3, 9});
                 },
                 "Reading the category’s charts…"},
        TextCase{"firstSearch", en,
                 [] {
                     // The step passed is the number already done, so 0 done is shown as search 1
                     // of 60.
                     return Strings::Niche::progress(Progress{Phase::searching, 0, 60});
                 },
                 "Searching 1 of 60…"},
        TextCase{"lastSearchStaysInside", en,
                 [] {
                     // With 60 of 60 done, adding one would give 61, so the number is held at the
                     // total.
                     return Strings::Niche::progress(Progress{Phase::searching, 60, 60});
                 },
                 "Searching 60 of 60…"},
        TextCase{"noTotal", en,
                 [] {
                     // With a total of 0 the line still counts from 1, so the lower bound wins
                     // over the upper one.
                     return Strings::Niche::progress(Progress{Phase::searching, 0, 0});
                 },
                 "Searching 1 of 0…"},
        TextCase{"estimatingFr", fr,
                 [] {
                     // The estimating phase counts in the same way: 2 done is shown as 3 of 40.
                     return Strings::Niche::progress(Progress{Phase::estimating, 2, 40});
                 },
                 "Popularité 3 sur 40…"}),
    testing::textCaseName);

// ending returns an optional, and these lambdas dereference it at once, so only endings that have
// a text belong here; an empty one would be undefined behaviour. The finished ending is therefore
// tested apart, below. In English only 1 is singular, so 0 reads "0 searches". notKept adds no
// full stop of its own, because the reason passed to it already ends with one.
INSTANTIATE_TEST_SUITE_P(
    Endings, NicheTexts,
    ::testing::Values(
        TextCase{"stoppedAfterOne", en, [] { return *Strings::Niche::ending(Ending::stopped, 1); },
                 "Stopped after 1 search: “Continue” goes on from there today."},
        TextCase{"stoppedAfterNoneIsPlural", en,
                 [] { return *Strings::Niche::ending(Ending::stopped, 0); },
                 "Stopped after 0 searches: “Continue” goes on from there today."},
        TextCase{"offlineOneFr", fr, [] { return *Strings::Niche::ending(Ending::offline, 1); },
                 "Pas de connexion : 1 recherche faite. « Continuer » reprend une fois "
                 "l'ordinateur en ligne."},
        TextCase{"unanswered", en, [] { return *Strings::Niche::ending(Ending::unanswered, 5); },
                 "The store stopped answering after 5 searches: “Continue” in a moment."},
        TextCase{"notKept", en, [] { return Strings::Niche::notKept("The disk is full."); },
                 "The searches couldn’t be kept: The disk is full."},
        TextCase{"correctedFr", fr, [] { return Strings::Niche::corrected("meteo"); },
                 "Le store a cherché « meteo » à la place."},
        TextCase{"countsOneSearch", en, [] { return Strings::Niche::counts(1, 0); },
                 "1 search · 0 scored"},
        TextCase{"countsFr", fr, [] { return Strings::Niche::counts(60, 41); },
                 "60 recherches · 41 notées"},
        TextCase{"leadStatesTheSearchesOfARun", en, [] { return Strings::Niche::lead(); },
                 "Pick a country and an App Store category: Ranquill reads its Top Free and Top "
                 "Paid charts, finds the searches its apps’ names share and those the store "
                 "suggests after them, searches each once (up to 60), and ranks them: searched a "
                 "lot, with a top 10 easy to enter. A few minutes, at the store’s pace."}),
    testing::textCaseName);

// Kinds of games from their own table, other categories as the charts name them, and a fallback
// for the rest (7010 is no game genre).
INSTANTIATE_TEST_SUITE_P(
    Categories, NicheTexts,
    ::testing::Values(
        TextCase{"board", en, [] { return Strings::Niche::category(7004); }, "Board"},
        TextCase{"boardFr", fr, [] { return Strings::Niche::category(7004); }, "Jeux de société"},
        TextCase{"casualFr", fr, [] { return Strings::Niche::category(7003); }, "Parties rapides"},
        TextCase{"word", en, [] { return Strings::Niche::category(7019); }, "Word"},
        TextCase{"chartCategoryFr", fr, [] { return Strings::Niche::category(6013); },
                 "Forme et santé"},
        TextCase{"games", en, [] { return Strings::Niche::category(6014); }, "Games"},
        TextCase{"noGenre7010", en, [] { return Strings::Niche::category(7010); }, "Its category"},
        TextCase{"noGenre7010Fr", fr, [] { return Strings::Niche::category(7010); },
                 "Sa catégorie"},
        TextCase{"unknown", en, [] { return Strings::Niche::category(12); }, "Its category"}),
    testing::textCaseName);

// A finished search gives std::nullopt, so a caller must test the result before using it. For a
// blocked one, 0 and 7 searches must give equal sentences: the count plays no part.
TEST(NicheTexts, aFinishedReadingHasNoEndingAndABlockedOneIgnoresTheCount)
{
    // Set by hand because no table case does it here; the last check expects an English word.
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(Strings::Niche::ending(Ending::finished, 12), std::nullopt);
    EXPECT_EQ(Strings::Niche::ending(Ending::blocked, 0),
              Strings::Niche::ending(Ending::blocked, 7));
    // The stopped, offline and unanswered sentences quote this word, so renaming it means changing
    // them too.
    EXPECT_EQ(owned(Strings::Niche::goOn()), "Continue");
}

} // namespace
} // namespace tallisk
