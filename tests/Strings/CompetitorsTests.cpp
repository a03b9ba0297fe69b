/*
 * Pins the sentences shown around competitors found in keyword searches: how much they overlap
 * with the user's keywords, the buttons that follow them, and how a run of following ends. Rows
 * from three tables go through one parameterised test, which compares the composed text with the
 * expected one in the row's language. Most of the rows sit on a boundary, such as zero, one, or a
 * count equal to its total, because that is where the wording changes.
 */
#include "Strings/Competitors.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace CompetitorsStrings = Strings::Competitors;

using testing::en;
using testing::fr;

// Builds a competitor from the two lists that the why sentence needs and leaves its other fields
// as default construction sets them. Both lists are taken by value and moved in, so a row can pass
// braced lists directly. Only the lengths of the lists show up in the expected sentences, which is
// why letters will do as keywords.
FoundCompetitor metOn(std::vector<std::string> keywords, std::vector<std::string> ahead)
{
    FoundCompetitor competitor;
    competitor.keywords = std::move(keywords);
    competitor.ahead = std::move(ahead);
    return competitor;
}

// One fixture serves the three instantiations below. A row's name has to be unique only within its
// own instantiation, since the instantiation's prefix is part of the full test name.
class CompetitorTexts : public testing::TextTable {};

TEST_P(CompetitorTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The arguments of overlap are the keywords met, the keywords searched and the keywords tracked.
// When the search covered at least the tracked ones, the sentence counts against the tracked
// total: 2, 5, 5 gives "2 of your 5", and 5, 6, 5 still reads as all 5. When fewer were searched,
// it counts against those instead: 2, 3, 5 gives "2 of the 3 keywords searched", so that
// unsearched keywords don't pass for misses. A single searched keyword gets a sentence without a
// number. In appsFound, zero takes the plural in French too.
INSTANTIATE_TEST_SUITE_P(
    FoundCompetitors, CompetitorTexts,
    ::testing::Values(
        TextCase{"measuredOnFr", fr, [] { return CompetitorsStrings::measuredOn("5 mars"); },
                 "Mesuré le 5 mars"},
        TextCase{"appsFoundOne", en, [] { return CompetitorsStrings::appsFound(1); },
                 "1 app found"},
        TextCase{"appsFoundZeroFr", fr, [] { return CompetitorsStrings::appsFound(0); },
                 "0 apps trouvées"},
        // A single tracked keyword is tested before every keyword being met.
        TextCase{"overlapSingleKeyword", en, [] { return CompetitorsStrings::overlap(1, 1, 1); },
                 "In the top 10 for your keyword"},
        TextCase{"overlapAll", en, [] { return CompetitorsStrings::overlap(5, 5, 5); },
                 "In the top 10 for all 5 of your keywords"},
        TextCase{"overlapAllFr", fr, [] { return CompetitorsStrings::overlap(5, 6, 5); },
                 "Dans le top 10 de tes 5 mots-clés"},
        TextCase{"overlapSome", en, [] { return CompetitorsStrings::overlap(2, 5, 5); },
                 "In the top 10 for 2 of your 5 keywords"},
        TextCase{"overlapSomeFr", fr, [] { return CompetitorsStrings::overlap(2, 5, 5); },
                 "Dans le top 10 de 2 de tes 5 mots-clés"},
        TextCase{"overlapOneSearched", en, [] { return CompetitorsStrings::overlap(0, 1, 5); },
                 "In the top 10 for the keyword searched"},
        TextCase{"overlapSearched", en, [] { return CompetitorsStrings::overlap(2, 3, 5); },
                 "In the top 10 for 2 of the 3 keywords searched"},
        TextCase{"overlapSearchedFr", fr, [] { return CompetitorsStrings::overlap(2, 3, 5); },
                 "Dans le top 10 de 2 des 3 mots-clés cherchés"},
        TextCase{"aheadNever", en, [] { return CompetitorsStrings::ahead(0, 0); },
                 "never ahead of you"},
        TextCase{"aheadOnly", fr, [] { return CompetitorsStrings::ahead(1, 1); }, "devant toi"},
        TextCase{"aheadEach", en, [] { return CompetitorsStrings::ahead(2, 2); },
                 "ahead of you on each"},
        TextCase{"aheadSome", en, [] { return CompetitorsStrings::ahead(1, 3); },
                 "ahead of you on 1"},
        TextCase{"aheadSomeFr", fr, [] { return CompetitorsStrings::ahead(2, 3); },
                 "devant toi sur 2"},
        TextCase{"why", en,
                 [] {
                     // The sentence joins overlap and ahead with a middle dot, taking its counts
                     // from the lists: two keywords met out of 5 give the first half, and one of
                     // those two ahead gives "on 1". In ahead, zero has to be tested before
                     // equality, because 0 of 0 would otherwise read "on each". One of one drops
                     // the count and says just "ahead of you".
                     return CompetitorsStrings::why(metOn({"a", "b"}, {"a"}), 5, 5);
                 },
                 "In the top 10 for 2 of your 5 keywords · ahead of you on 1"},
        TextCase{"whyFr", fr, [] { return CompetitorsStrings::why(metOn({"a"}, {}), 1, 1); },
                 "Dans le top 10 de ton mot-clé · jamais devant toi"},
        TextCase{"bestFirstFr", fr,
                 [] {
                     // The store's country arrives as a code and is written as a name in the
                     // language in force. The French first place is the masculine "1er", agreeing
                     // with "rang".
                     return CompetitorsStrings::best(BestPlace{1, "budget", "fr"});
                 },
                 "Meilleur rang : 1er sur « budget » (France)"},
        TextCase{"bestTwelfth", en,
                 [] {
                     return CompetitorsStrings::best(BestPlace{12, "budget", "us"});
                 },
                 "Best rank: 12th for “budget” (United States)"},
        TextCase{"best22nd", en,
                 [] {
                     // 22 takes "nd" while 12 above takes "th": the suffix follows the last digit
                     // except in the teens, so both rows are needed to pin the rule.
                     return CompetitorsStrings::best(BestPlace{22, "budget", "cn"});
                 },
                 "Best rank: 22nd for “budget” (China)"}),
    testing::textCaseName);

// One app gets wording of its own in followTop, topFollowed and followTopHelp, where "the 1 first"
// would read badly. followAll keeps its number even for one, giving "Follow All 1". The count in
// followTopHelp comes from the number of names passed.
INSTANTIATE_TEST_SUITE_P(
    Following, CompetitorTexts,
    ::testing::Values(
        TextCase{"followTopOne", en, [] { return CompetitorsStrings::followTop(1); },
                 "Follow the First"},
        TextCase{"followTopFr", fr, [] { return CompetitorsStrings::followTop(3); },
                 "Suivre les 3 premiers"},
        TextCase{"topFollowedOneFr", fr, [] { return CompetitorsStrings::topFollowed(1); },
                 "Premier suivi"},
        TextCase{"topFollowed", en, [] { return CompetitorsStrings::topFollowed(3); },
                 "Top 3 Followed"},
        TextCase{"followTopHelpOne", en, [] { return CompetitorsStrings::followTopHelp({"Acme"}); },
                 "The app that comes up most on your keywords: Acme."},
        TextCase{"followTopHelpFr", fr,
                 [] {
                     // Three names show both separators: commas between the first ones and "et"
                     // before the last, with no comma ahead of it.
                     return CompetitorsStrings::followTopHelp({"A", "B", "C"});
                 },
                 "Les 3 qui sortent le plus sur tes mots-clés : A, B et C."},
        TextCase{"followAll", en, [] { return CompetitorsStrings::followAll(1); }, "Follow All 1"},
        TextCase{"followAllFr", fr, [] { return CompetitorsStrings::followAll(4); },
                 "Tout suivre (4)"},
        TextCase{"followAllHelp", en, [] { return CompetitorsStrings::followAllHelp(4); },
                 "The 4 apps of this list in the top 10 of at least two of your keywords, each "
                 "measured in your searches with no search more. One that comes up on a single "
                 "keyword stays out: follow it by hand if it's a competitor."}),
    testing::textCaseName);

// followedMany takes the number followed, the number attempted and an optional reason. The
// difference picks the sentence: 4 of 5 leaves 1, in the singular, and 3 of 5 leaves 2, in the
// plural. With a reason, the rest "couldn't be added" and the reason is quoted; without one, they
// couldn't be read on their store. The stopped and cut sentences report progress rather than
// failures, so they don't say how many are left, and a cut after 0 of 5 keeps the usual form. The
// offline and slow-down cuts also tell the user when to press the button again.
INSTANTIATE_TEST_SUITE_P(
    RunEnds, CompetitorTexts,
    ::testing::Values(
        TextCase{"oneNotAdded", en,
                 [] { return CompetitorsStrings::followedMany(4, 5, "no connection"); },
                 "4 of 5 competitors followed; 1 couldn’t be added: no connection."},
        TextCase{"someNotAddedFr", fr,
                 [] { return CompetitorsStrings::followedMany(3, 5, "pas de connexion"); },
                 "3 concurrents suivis sur 5 ; 2 n'ont pas pu être ajoutés : pas de connexion."},
        TextCase{"oneNotRead", en,
                 [] { return CompetitorsStrings::followedMany(4, 5, std::nullopt); },
                 "4 of 5 competitors followed; 1 couldn't be read on its store."},
        TextCase{"someNotRead", en,
                 [] { return CompetitorsStrings::followedMany(3, 5, std::nullopt); },
                 "3 of 5 competitors followed; 2 couldn't be read on their store."},
        TextCase{"someNotReadFr", fr,
                 [] { return CompetitorsStrings::followedMany(3, 5, std::nullopt); },
                 "3 concurrents suivis sur 5 ; 2 n'ont pas pu être lus sur leur store."},
        // A reason counts only when some were left out.
        TextCase{"allFollowedIgnoresReason", en,
                 [] { return CompetitorsStrings::followedMany(5, 5, "x"); },
                 "5 competitors followed: measured in your searches from today."},
        TextCase{"oneFollowed", en,
                 [] { return CompetitorsStrings::followedMany(1, 1, std::nullopt); },
                 "1 competitor followed: measured in your searches from today."},
        TextCase{"allFollowedFr", fr,
                 [] { return CompetitorsStrings::followedMany(2, 2, std::nullopt); },
                 "2 concurrents suivis : mesurés dans tes recherches dès aujourd'hui."},
        TextCase{"stoppedOne", en, [] { return CompetitorsStrings::stopped(1); },
                 "Stopped: 1 competitor followed."},
        TextCase{"stoppedFr", fr, [] { return CompetitorsStrings::stopped(2); },
                 "Arrêté : 2 concurrents suivis."},
        TextCase{"cutOffline", en, [] { return CompetitorsStrings::cutOffline(2, 5); },
                 "No connection: stopped after 2 of 5. Press Follow All again once the computer "
                 "is back online."},
        TextCase{"cutOfflineFr", fr, [] { return CompetitorsStrings::cutOffline(2, 5); },
                 "Pas de connexion : arrêt après 2 sur 5. Appuie de nouveau sur « Tout suivre » "
                 "une fois l'ordinateur reconnecté."},
        TextCase{"cutSlowDown", en, [] { return CompetitorsStrings::cutSlowDown(0, 5); },
                 "The store asked to slow down: stopped after 0 of 5. Press Follow All again in "
                 "a few minutes."},
        TextCase{"cut", en, [] { return CompetitorsStrings::cut(2, 5, "no connection"); },
                 "Stopped after 2 of 5: no connection"},
        TextCase{"cutFr", fr, [] { return CompetitorsStrings::cut(2, 5, "x"); },
                 "Arrêt après 2 sur 5 : x"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
