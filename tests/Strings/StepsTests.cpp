/*
 * Pins the English and French sentences that Strings::Steps builds for suggested changes to an
 * app's listing. They fall into four tables with a fixture and a TEST_P each: step titles, the
 * evidence behind a step, notes on words and edits, and the frame of the page. Many rows nest
 * calls, passing the phrase from one function into another, so they check that the pieces fit
 * together as well as the wording. Dates, places and most counts arrive ready made from the row;
 * the functions under test put them into sentences. One last test compares the addresses of two
 * texts instead of their wording.
 */
#include "Strings/Nav.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;
namespace Steps = Strings::Steps;

// A fixture of its own keeps these rows in a separate suite: GoogleTest runs an instantiation's
// rows through the TEST_P bodies of the suite it names, and no others.
class StepTitleTexts : public testing::TextTable {};

TEST_P(StepTitleTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// newField and oldField give a lower-case phrase meant to go inside keep, putBack or keepOrUndo,
// while noEffect gives a whole sentence with its capital. The wording depends on the store:
// ListingField::name is “your new title” on Google Play and “your new name” on the App Store. The
// verb depends on the slot: put into the keyword field says “Add”, while the French short
// description takes “Mets … dans”. Zero takes the plural in both languages, “0 characters” and “0
// caractères”. In writeInstead the spelling to use comes first and the one to replace second.
INSTANTIATE_TEST_SUITE_P(
    Titles, StepTitleTexts,
    ::testing::Values(
        TextCase{"freeOne", en, [] { return Steps::free(1); },
                 "Free 1 character in your keyword field"},
        TextCase{"freeNoneIsPlural", en, [] { return Steps::free(0); },
                 "Free 0 characters in your keyword field"},
        TextCase{"freeOneFr", fr, [] { return Steps::free(1); },
                 "Libère 1 caractère dans ton champ mots-clés"},
        TextCase{"freeNoneIsPluralFr", fr, [] { return Steps::free(0); },
                 "Libère 0 caractères dans ton champ mots-clés"},
        TextCase{"newNameIsTheTitleOnPlay", en,
                 [] { return owned(Steps::newField(ListingField::name, Store::googlePlay)); },
                 "your new title"},
        TextCase{"newNameOnTheAppStore", en,
                 [] { return owned(Steps::newField(ListingField::name, Store::appStore)); },
                 "your new name"},
        TextCase{"newVersionIsTheDescription", en,
                 [] { return owned(Steps::newField(ListingField::version, Store::appStore)); },
                 "your new description"},
        TextCase{"newShortDescriptionFr", fr,
                 [] {
                     return owned(
                         Steps::newField(ListingField::shortDescription, Store::googlePlay));
                 },
                 "ta nouvelle description courte"},
        TextCase{"keepNewName", en,
                 [] { return Steps::keep(Steps::newField(ListingField::name, Store::mac)); },
                 "Keep your new name"},
        TextCase{
            "putBackOldKeywordsFr", fr,
            [] { return Steps::putBack(Steps::oldField(ListingField::keywords, Store::iPad)); },
            "Remets tes anciens mots-clés"},
        TextCase{
            "keepOrUndoNewIconFr", fr,
            [] { return Steps::keepOrUndo(Steps::newField(ListingField::icon, Store::appStore)); },
            "Garde ou annule ta nouvelle description"},
        TextCase{"noEffectKeywordsFr", fr,
                 [] { return owned(Steps::noEffect(ListingField::keywords, Store::mac)); },
                 "Tes nouveaux mots-clés n'ont rien changé de mesurable"},
        TextCase{"noEffectNameOnPlay", en,
                 [] { return owned(Steps::noEffect(ListingField::name, Store::googlePlay)); },
                 "Your new title changed nothing measurable"},
        TextCase{"putIntoTheKeywordFieldAdds", en,
                 [] { return Steps::put("budget", ListingSlot::keywords); },
                 "Add “budget” to your keyword field"},
        TextCase{"putShortDescriptionFr", fr,
                 [] { return Steps::put("budget", ListingSlot::shortDescription); },
                 "Mets « budget » dans ta description courte"},
        TextCase{"addToTitle", en, [] { return Steps::add("budget planner", ListingSlot::title); },
                 "Add “budget planner” to your title"},
        TextCase{"addEachFr", fr,
                 [] {
                     // The words are passed bare; addEach puts quotes around them one by one, in
                     // the style of the language, before joining them.
                     return Steps::addEach({"a", "b"});
                 },
                 "Ajoute « a » et « b » à ton champ mots-clés"},
        TextCase{"addEach", en,
                 [] {
                     return Steps::addEach({"a", "b", "c"});
                 },
                 "Add “a”, “b” and “c” to your keyword field"},
        TextCase{"writeInsteadFr", fr, [] { return Steps::writeInstead("météo", "meteo"); },
                 "Écris « météo » au lieu de « meteo »"},
        TextCase{"seeWhoPassed", en, [] { return Steps::seeWhoPassed("budget"); },
                 "See who passed you on “budget”"}),
    testing::textCaseName);

// Groups the sentences that give the reasons for a step: ranks, rivals, store corrections and the
// verdict on a past change.
class StepEvidenceTexts : public testing::TextTable {};

TEST_P(StepEvidenceTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// middle prints a whole value as an ordinal and another value with one decimal, using a comma in
// French: 12.0 gives “12e”, 12.5 gives “12,5”. The choice is made before rounding, so 3.04 gives
// “3,0” and not “3e”. lost takes this week's place, the first and last day, the earlier place and
// the number of places lost; that number is printed as given, 6 here between 12e and 18,5. The
// flag of usedBy narrows the sentence to the name alone when true. Its total includes the names
// behind “more”: three listed and 2 more make 5.
INSTANTIATE_TEST_SUITE_P(
    RanksRivalsCorrectionsVerdicts, StepEvidenceTexts,
    ::testing::Values(
        TextCase{"middleWhole", en, [] { return Steps::middle(12.0); }, "12th"},
        TextCase{"middleWholeFr", fr, [] { return Steps::middle(12.0); }, "12e"},
        TextCase{"middleFirstFr", fr, [] { return Steps::middle(1.0); }, "1er"},
        TextCase{"middleEleventh", en, [] { return Steps::middle(11.0); }, "11th"},
        TextCase{"middleFraction", en, [] { return Steps::middle(12.5); }, "12.5"},
        TextCase{"middleFractionFr", fr, [] { return Steps::middle(12.5); }, "12,5"},
        TextCase{"middleRoundsToOneDecimalFr", fr, [] { return Steps::middle(3.04); }, "3,0"},
        TextCase{"tenthToday", en,
                 [] {
                     // With true, when gives “today” and the date passed with it does not appear.
                     // The two sentences are joined by the test, which adds the space between
                     // them.
                     return Steps::middleRank(Steps::middle(14.0)) + " " +
                            Steps::tenth(Steps::when("3 Mar", true), "Notes");
                 },
                 "Middle rank over the last 7 days: 14th. 10th today: Notes."},
        TextCase{"tenthOnADayFr", fr,
                 [] { return Steps::tenth(Steps::when("03/03", false), owned(Steps::yourApp())); },
                 "10e le 03/03 : ton app."},
        TextCase{"lostFr", fr, [] { return Steps::lost("18,5", "01/03", "07/03", "12e", 6); },
                 "Place du milieu 18,5 cette semaine (du 01/03 au 07/03), 12e la semaine "
                 "d'avant : 6 places perdues."},
        TextCase{"lostAbsent", en, [] { return Steps::lostAbsent(250, "1 Mar", "7 Mar", "12th"); },
                 "Not in the first 250 this week (1 Mar to 7 Mar), 12th the week before."},
        TextCase{"lostAbsentFr", fr, [] { return Steps::lostAbsent(250, "01/03", "07/03", "12e"); },
                 "Absent des 250 premiers cette semaine (du 01/03 au 07/03), 12e la semaine "
                 "d'avant."},
        TextCase{"aheadNow", en,
                 [] {
                     // The three phrases cover the ways to get ahead: from a known place, from
                     // beyond the measured depth (250), or by entering the top 10. Strings::list
                     // joins them before aheadNow adds the opening and the full stop.
                     return Steps::aheadNow(
                         Strings::list({Steps::moved("Budgety", "14th", "8th"),
                                        Steps::movedFromBeyond("Coins", 250, "9th"),
                                        Steps::enteredTop10("Piggy", "10th")}));
                 },
                 "Ahead of you now: Budgety (from 14th to 8th), Coins (from beyond 250 to 9th) "
                 "and Piggy (new in the top 10, 10th)."},
        TextCase{"rivalsFr", fr,
                 [] {
                     // rivalFirst carries the verb and rivalNext leaves it out, giving “Budgety
                     // est 2e, Coins 5e”, so their order in the list matters. whenAtHead gives the
                     // capitalised form for the start of a sentence, unlike when, which fits in
                     // the middle of one.
                     return Steps::rivals(Steps::whenAtHead("03/03", true),
                                          Strings::list({Steps::rivalFirst("Budgety", "2e"),
                                                         Steps::rivalNext("Coins", "5e"),
                                                         Steps::othersYouFollow(1)}),
                                          250);
                 },
                 "Aujourd'hui, Budgety est 2e, Coins 5e et 1 autre que tu suis ; ton app n'est pas "
                 "dans les 250 premiers."},
        TextCase{"rivalsOnADay", en,
                 [] {
                     // A single rival needs no list: the phrase goes in as it is. The last
                     // argument is the depth searched, here 30, and is printed as the limit the
                     // app was not found within.
                     return Steps::rivals(Steps::whenAtHead("3 Mar", false),
                                          Steps::rivalFirst("Budgety", "2nd"), 30);
                 },
                 "On 3 Mar, Budgety is 2nd; your app isn’t in the first 30."},
        TextCase{"corrected", en,
                 [] {
                     // The word the store searches comes before the word people type; swapping the
                     // two would reverse the meaning of the sentence. typedIn is then given the
                     // typed word, and inYour supplies the end of its sentence.
                     return Steps::corrected("3 Mar", "météo", "meteo", "France, Belgium") + " " +
                            Steps::typedIn("meteo", Steps::inYour(ListingSlot::title));
                 },
                 "Since 3 Mar, the store searches “météo” when someone types “meteo” (France, "
                 "Belgium): they see the results of the other word. “meteo” is in your title."},
        TextCase{"inYourTitleFr", fr, [] { return owned(Steps::inYour(ListingSlot::title)); },
                 "dans ton titre"},
        TextCase{"usedByNameOrSubtitle", en,
                 [] { return Steps::usedBy(5, Steps::andMore("A, B, C", 2), false); },
                 "5 apps above you use it in their name or subtitle: A, B, C and 2 more."},
        TextCase{"usedByNameOnlyFr", fr,
                 [] { return Steps::usedBy(4, Steps::andMore("A, B, C", 1), true); },
                 "4 apps devant toi l'ont dans leur nom : A, B, C et 1 autre."},
        TextCase{"seenOnFr", fr,
                 [] { return Steps::seenOn(Steps::moreKeywords("« a », « b », « c »", 1)); },
                 "Vu dans le top 10 de « a », « b », « c » et 1 autre mot."},
        TextCase{"sameOne", en, [] { return Steps::same(1); },
                 "No measurable effect on 1 keyword."},
        TextCase{"sameNoneIsPlural", en, [] { return Steps::same(0); },
                 "No measurable effect on 0 keywords."},
        TextCase{"verdictFr", fr,
                 [] {
                     // changeOf takes the new text before the old one, and an empty old text still
                     // gets its quotes, «  ». hurt takes the average before, then after: 8 to 12,5
                     // is a loss because a larger number is a lower place, and helped shows the
                     // reverse, 12.5 to 8. method receives the verdict day as text, and the row
                     // keeps it consistent by hand: 28 days after 03/03 is 31/03.
                     return Steps::changeOf("03/03", "France", "Budget facile", "") + " " +
                            Steps::hurt("budget", "8", "12,5") + " " + Steps::method("31/03");
                 },
                 "Changement du 03/03 (France) : « Budget facile » a remplacé «  ». A nui à "
                 "« budget » : de 8 à 12,5 en moyenne. Verdict au 28e jour (31/03) : les 7 jours "
                 "avant le changement contre les jours 3 à 28 après."},
        TextCase{"helped", en, [] { return Steps::helped("budget", "12.5", "8"); },
                 "Helped “budget”: from 12.5 to 8 on average."},
        TextCase{"popularityFr", fr, [] { return Steps::popularity(42); },
                 "Popularité Apple : 42."}),
    testing::textCaseName);

// Groups the notes about words already present, space wasted in the keyword field, and the text of
// an edit.
class StepListingWordTexts : public testing::TextTable {};

TEST_P(StepListingWordTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Some functions add the quotes and others expect them. inName, inSubtitle, kept and remove take a
// phrase already quoted, because it may hold several words; room, toAdd, plural and privateField
// take a bare word. partly mixes both: its first argument is bare, its second quoted. The count
// after the phrase in inName sets the agreement and is not printed, so it has to match the words
// passed: 1 gives “is … reads it”, 2 gives “are … reads them”. kept with 0 takes the plural,
// “restent”.
INSTANTIATE_TEST_SUITE_P(
    WordsAndEdits, StepListingWordTexts,
    ::testing::Values(
        TextCase{"inNameOne", en, [] { return Steps::inName("“budget”", 1); },
                 "“budget” is already in your name: the store reads it there."},
        TextCase{"inNameTwo", en, [] { return Steps::inName("“a” and “b”", 2); },
                 "“a” and “b” are already in your name: the store reads them there."},
        TextCase{"inNameOneFr", fr, [] { return Steps::inName("« budget »", 1); },
                 "« budget » est déjà dans ton nom : le store le lit là."},
        TextCase{"inSubtitleTwoFr", fr, [] { return Steps::inSubtitle("« a » et « b »", 2); },
                 "« a » et « b » sont déjà dans ton sous-titre : le store les lit là."},
        TextCase{"keptNoneIsPluralFr", fr, [] { return Steps::kept("« a »", 0); },
                 "« a » restent : des pages produit personnalisées s'en servent."},
        TextCase{"spacesOne", en, [] { return Steps::spaces(1); },
                 "1 space next to a comma: Apple asks for commas without spaces."},
        TextCase{"spacesNoneIsPlural", en, [] { return Steps::spaces(0); },
                 "0 spaces next to commas: Apple asks for commas without spaces."},
        TextCase{"spacesOneFr", fr, [] { return Steps::spaces(1); },
                 "1 espace à côté d'une virgule : Apple demande des virgules sans espace."},
        TextCase{"commasTwoFr", fr, [] { return Steps::commas(2); }, "2 virgules en trop."},
        TextCase{"roomOverTheLimit", en,
                 [] {
                     // room prints the numbers it is given: 27 characters now, and 34 once
                     // “budget” is added, which is 6 letters plus 1 separator. The excess, 34 - 30
                     // = 4, is worked out by the row and not by room.
                     return Steps::room("Subtitle", 27, 30, "budget", 34) + " " +
                            Steps::tooMany(34 - 30);
                 },
                 "Subtitle: 27/30 characters. With “budget”: 34/30. 4 too many: shorten the rest."},
        TextCase{
            "roomFrees", fr,
            [] { return Steps::room("Sous-titre", 12, 30, "budget", 19) + " " + Steps::frees(7); },
            "Sous-titre : 12/30 caractères. Avec « budget » : 19/30. Le déplacer libère 7 "
            "caractères dans ton champ mots-clés."},
        TextCase{"privateFieldCountsTheComma", en, [] { return Steps::privateField("money", 6); },
                 "“money” takes 6 characters with its comma. Your keyword field is private: "
                 "Ranquill only sees it through App Store Connect."},
        TextCase{"becomesFr", fr, [] { return Steps::becomes("Mots-clés", "a, b", "a,b"); },
                 "Mots-clés : « a, b » devient « a,b »."},
        TextCase{"dropCarried", en,
                 [] { return Steps::dropCarried("Keywords", "budget", "budget"); },
                 "Keywords: remove “budget”: your name and subtitle already have “budget”."},
        TextCase{"beforeFr", fr, [] { return Steps::before("Nom", "Budget"); },
                 "Nom avant le changement : « Budget »."},
        TextCase{"removeFr", fr, [] { return Steps::remove("« a » et « b »"); },
                 "Retire « a » et « b » pour faire de la place à des mots que ta fiche n'a pas "
                 "encore."},
        TextCase{"pluralOf", en, [] { return Steps::plural("budgets", "budget"); },
                 "“budgets” is the plural of “budget”, already there."},
        TextCase{"nameAndSubtitleReadFr", fr,
                 [] { return Steps::nameAndSubtitleRead("Budget", "Facile"); },
                 "Là-bas, ton nom est « Budget » et ton sous-titre « Facile »."},
        TextCase{"partly", en, [] { return Steps::partly("budget planner", "“budget”"); },
                 "To carry all of “budget planner”: “budget” is already there."},
        TextCase{"readInConnectFr", fr, [] { return Steps::readInConnect("03/03"); },
                 "Champ mots-clés lu dans App Store Connect le 03/03."}),
    testing::textCaseName);

// Groups the texts around the steps: headline, hidden steps, waiting periods and help. The plain
// TEST at the end reuses the name without using this class; the two don't clash because GoogleTest
// puts the prefix Frame/ before the name of the parameterised suite.
class StepPageFrameTexts : public testing::TextTable {};

TEST_P(StepPageFrameTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// One and zero need care here. showMore(1) drops the number in French, “Voir l'autre”, but keeps
// it in English, “Show 1 More”. headline(0) is a sentence of its own, while earlyDetail and
// groupDetail print 0 with the plural. earlyDetail takes the days measured so far, then the date
// for 7 days and the date for 14, so the dates must be passed in that order; waiting takes the
// same two. The length in toAdd counts the comma: “budget” is 6 letters, hence 7. tableName
// inserts its date text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Frame, StepPageFrameTexts,
    ::testing::Values(
        TextCase{"showMoreOne", en, [] { return Steps::showMore(1); }, "Show 1 More"},
        TextCase{"showMoreOneFr", fr, [] { return Steps::showMore(1); }, "Voir l'autre"},
        TextCase{"showMoreThreeFr", fr, [] { return Steps::showMore(3); }, "Voir les 3 autres"},
        TextCase{"hiddenOne", en, [] { return Steps::hidden(1, "17 Mar"); },
                 "1 step hidden until 17 Mar"},
        TextCase{"hiddenTwoFr", fr, [] { return Steps::hidden(2, "17/03"); },
                 "2 actions masquées, la première revient le 17/03"},
        TextCase{"headlineNone", en, [] { return Steps::headline(0); }, "Nothing to change today."},
        TextCase{"headlineNoneFr", fr, [] { return Steps::headline(0); },
                 "Rien à changer aujourd'hui."},
        TextCase{"headlineOne", en, [] { return Steps::headline(1); },
                 "1 step to overtake your competitors."},
        TextCase{"headlineFiveFr", fr, [] { return Steps::headline(5); },
                 "5 actions pour passer devant tes concurrents."},
        TextCase{"earlyOneDayFr", fr, [] { return Steps::earlyDetail(1, "07/03", "14/03"); },
                 "Ranquill a mesuré 1 jour. Dès le 07/03, avec 7 jours mesurés, cette page montre "
                 "les mots proches du top 10 ; dès le 14/03, ceux que tu perds. D'ici là, elle "
                 "montre où tes concurrents se classent et ce que ton champ mots-clés gaspille. En "
                 "attendant, cherche de nouveaux mots dans Trouver des mots."},
        TextCase{"earlyNoDayIsPlural", en, [] { return Steps::earlyDetail(0, "7 Mar", "14 Mar"); },
                 "Ranquill has measured 0 days. From 7 Mar, with 7 days measured, this page shows "
                 "the keywords near the top 10; from 14 Mar, the ones you lose. Until then it "
                 "shows what your competitors rank on and what your keyword field wastes. "
                 "Meanwhile, look for new words in Find Keywords."},
        TextCase{"waiting", en, [] { return Steps::waiting("7 Mar", "14 Mar"); },
                 "Near the top 10 starts on 7 Mar (7 days measured), ground lost on 14 Mar (14 "
                 "days); a change’s verdict comes on day 28."},
        TextCase{"waitingLostFr", fr, [] { return Steps::waitingLost("14/03"); },
                 "Les places perdues commencent le 14/03, avec 14 jours mesurés ; le verdict d'un "
                 "changement arrive au 28e jour."},
        TextCase{"tableNameFr", fr, [] { return Steps::tableName("2026-03-14"); },
                 "À faire · 2026-03-14"},
        TextCase{"trackHelp", en, [] { return Steps::trackHelp("budget", "France, Japan"); },
                 "Adds “budget” to the daily measurement (France, Japan)."},
        TextCase{"keywordHelpFr", fr, [] { return Steps::keywordHelp("budget", "France"); },
                 "Ouvre « budget » (France) : ses positions, son top 10, ses changements."},
        TextCase{"footnoteNamesRanquillInFullFr", fr,
                 [] { return owned(Steps::preparedFootnote()); },
                 "Chaque position vient d'une mesure datée de Ranquill ; le texte de cette colonne "
                 "est la modification de l'action, rien de plus."},
        TextCase{"toAddFr", fr, [] { return Steps::toAdd("budget", 7); },
                 "À ajouter : « budget » (7 caractères avec sa virgule)."},
        TextCase{"groupDetailNone", en, [] { return Steps::groupDetail(0); }, "0 steps"}),
    testing::textCaseName);

TEST(StepPageFrameTexts, sharedTextsAreOneText)
{
    // Compares addresses, not wording: both names must refer to one object, as a reference does. A
    // separate copy with the same words would fail, since the sidebar and the page could then
    // drift apart when one of them is edited.
    EXPECT_EQ(&Strings::Nav::toDo, &Steps::sidebar);
}

} // namespace
} // namespace tallisk
