/*
 * Pins the exact English and French sentences shown while a new user picks an app, countries,
 * keywords and competitors. Three of the four tables follow that path and the last covers the
 * first measurement and the introduction's own rows; all of them feed the same parameterised test.
 * Each row holds a language, a deferred call and the full expected text, so a change of wording,
 * plural, ordinal or punctuation shows up as one named failure. The rows sit mostly at the points
 * where the wording switches, such as one against several, or just below and at a limit. When such
 * a limit moves, the rows on both sides of it have to move too.
 */
#include "Strings/Onboarding.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;
namespace OnboardingStrings = Strings::Onboarding;
using ProposalReason = CountryProposal::Reason;

// One fixture serves all the tables below, which is allowed because each instantiation has a
// different prefix. GoogleTest puts that prefix before the suite name, as in
// Competitors/OnboardingTexts, so a filter can run one table alone.
class OnboardingTexts : public testing::TextTable {};

// The body is written once and GoogleTest registers it again for each row of each table, so one
// wrong sentence fails its own test and the other rows still run.
TEST_P(OnboardingTexts, composeTheirPiecesInTheLanguageInForce)
{
    // The row is passed on whole, because the text only has a meaning together with the language
    // it is composed in. Its lambda has not been called by anything in this table before this
    // point.
    testing::expectComposedCase(GetParam());
}

// scaleTitle mostly repeats a step's title but has a shorter form for competitors: "Ahead of You"
// against "Who’s Ahead of You". Store names change with the grammar around them, so they can't be
// pasted in as one fixed piece: French "de" and "le Mac App Store" contract to "du Mac App Store",
// and a sentence that opens with the store needs the capital in "Le". An iPad search is reported
// as the App Store. Countries arrive as codes and leave as names in the row's language, "de"
// becoming "Allemagne".
INSTANTIATE_TEST_SUITE_P(
    WindowWelcomeAndApp, OnboardingTexts,
    ::testing::Values(
        TextCase{"scaleOfWelcomeIsWelcome", fr,
                 [] { return owned(OnboardingStrings::scaleTitle(OnboardingStep::welcome)); },
                 "Bienvenue"},
        TextCase{"scaleOfAppIsItsTitle", en,
                 [] { return owned(OnboardingStrings::scaleTitle(OnboardingStep::app)); },
                 "Your App"},
        TextCase{"scaleOfMeasureIsItsTitle", fr,
                 [] { return owned(OnboardingStrings::scaleTitle(OnboardingStep::measure)); },
                 "Première mesure"},
        TextCase{"scaleOfCompetitorsIsShorter", en,
                 [] { return owned(OnboardingStrings::scaleTitle(OnboardingStep::competitors)); },
                 "Ahead of You"},
        TextCase{"competitorsTitle", en,
                 [] { return owned(OnboardingStrings::title(OnboardingStep::competitors)); },
                 "Who’s Ahead of You"},
        TextCase{"stepOf", fr, [] { return OnboardingStrings::stepOf(2, 6); }, "Étape 2 sur 6"},
        TextCase{"yourAppAddsOnlyTheSeparator", en,
                 [] { return OnboardingStrings::yourApp("Alpha", "Google Play"); },
                 "Your app: Alpha · Google Play"},
        TextCase{"measuredInOneCountry", en, [] { return OnboardingStrings::measuredInCount(1); },
                 "Measured in 1 country"},
        TextCase{"measuredInOnePays", fr, [] { return OnboardingStrings::measuredInCount(1); },
                 "Mesuré dans 1 pays"},
        TextCase{"realRankSpellsTheSamples", en,
                 [] { return OnboardingStrings::featureDetail(OnboardingFeature::realRank); },
                 "Each keyword is searched three times a day, in the stores’ own order: App Store "
                 "top 250, Google Play top 30."},
        TextCase{"realRankSpellsTheSamplesFr", fr,
                 [] { return OnboardingStrings::featureDetail(OnboardingFeature::realRank); },
                 "Chaque mot-clé est cherché trois fois par jour, dans l'ordre des stores : top "
                 "250 sur l'App Store, top 30 sur Google Play."},
        TextCase{"verdictOnDay28", en,
                 [] { return OnboardingStrings::featureTitle(OnboardingFeature::verdict); },
                 "A verdict on day 28."},
        TextCase{"verdictOnDay28Fr", fr,
                 [] { return OnboardingStrings::featureDetail(OnboardingFeature::verdict); },
                 "Chaque changement de ta fiche est repéré ; au 28e jour, Ranquill dit s'il a "
                 "aidé."},
        TextCase{"dataStaysOnThisComputer", en,
                 [] { return OnboardingStrings::featureTitle(OnboardingFeature::onYourMac); },
                 "Your data stays on your computer."},
        TextCase{"exampleSpoken", fr,
                 [] { return OnboardingStrings::exampleSpoken("météo", "France", "3e"); },
                 "Exemple : « météo » sur l'App Store, France : 3e aujourd'hui, le milieu des "
                 "recherches du jour. Un jour de la semaine n'a pas de rang : l'ordinateur était "
                 "éteint, et la grille le dit."},
        TextCase{"exampleMiddleInDigits", en, [] { return OnboardingStrings::exampleMiddle(); },
                 "the middle of today’s 3 searches"},
        TextCase{"nothingFoundOnPlayNamesTheCountry", en,
                 [] { return OnboardingStrings::nothingFound(Store::googlePlay, "fr"); },
                 "No app under this name on Google Play (France)."},
        TextCase{"nothingFoundOnTheAppStore", fr,
                 [] { return OnboardingStrings::nothingFound(Store::appStore, "de"); },
                 "Aucune app sous ce nom sur l'App Store (Allemagne)."},
        TextCase{"correctedStartsWithTheStore", en,
                 [] { return OnboardingStrings::corrected(Store::mac, "meteo"); },
                 "The Mac App Store searched “meteo” instead: paste your app’s link if it isn’t "
                 "listed."},
        TextCase{"correctedStartsWithTheStoreFr", fr,
                 [] { return OnboardingStrings::corrected(Store::mac, "meteo"); },
                 "Le Mac App Store a cherché « meteo » à la place : colle le lien de ton app si "
                 "elle n'est pas dans la liste."},
        TextCase{"noAnswer", fr, [] { return OnboardingStrings::noAnswer(Store::iPad); },
                 "Pas de réponse de l'App Store"},
        TextCase{"noAnswerContractsBeforeTheMacAppStore", fr,
                 [] { return OnboardingStrings::noAnswer(Store::mac); },
                 "Pas de réponse du Mac App Store"},
        TextCase{"notFound", en, [] { return OnboardingStrings::notFound("Alpha"); },
                 "No app “Alpha” on the store, in the United States or in this country."}),
    testing::textCaseName);

// Minutes below two read "about a minute", so 0 and 1 share a text and 2 is the first number
// shown. withKeywords keeps its plural even for 1, unlike ticked or eachSearched, which have a
// singular. Zero takes the plural in French as well ("0 cochés"), so a standard plural rule, which
// treats French zero as singular, would break these rows. The thousands separator is a comma in
// English and U+202F in French, written as an escape because it looks like a plain space; the
// escape takes exactly four hex digits, so the 500 after it stays text.
INSTANTIATE_TEST_SUITE_P(
    CountriesAndKeywords, OnboardingTexts,
    ::testing::Values(
        TextCase{"aboutAMinuteBelowTwo", en, [] { return OnboardingStrings::aboutMinutes(0); },
                 "about a minute"},
        TextCase{"aboutAMinuteForOne", fr, [] { return OnboardingStrings::aboutMinutes(1); },
                 "environ une minute"},
        TextCase{"aboutMinutesFromTwo", en, [] { return OnboardingStrings::aboutMinutes(2); },
                 "about 2 minutes"},
        TextCase{"withKeywordsKeepsThePlural", en,
                 [] { return OnboardingStrings::withKeywords(1, 1500, 3); },
                 "With 1 keywords: 1,500 searches a day, about 3 minutes of searching, in the "
                 "background."},
        TextCase{"withKeywordsGroupsInFrench", fr,
                 [] { return OnboardingStrings::withKeywords(1, 1500, 3); },
                 "Avec 1 mots-clés : 1\u202F500 recherches par jour, environ 3 minutes de "
                 "recherche, en tâche de fond."},
        TextCase{"noLanguageNoText", en, [] { return OnboardingStrings::appLanguages({}); }, ""},
        TextCase{"twoLanguagesNamed", en,
                 [] {
                     // Two languages are few enough to be named. They keep the order given and are
                     // joined by the word for "and" of the language in force.
                     return OnboardingStrings::appLanguages({"en", "fr"});
                 },
                 "your app is in English and French"},
        TextCase{"twoLanguagesNamedFr", fr,
                 [] {
                     // French repeats the preposition before each name, "en anglais et en
                     // français", so the joined list can't be built by putting one "en" in front
                     // of the names.
                     return OnboardingStrings::appLanguages({"en", "fr"});
                 },
                 "ton app est en anglais et en français"},
        TextCase{"fourLanguagesCounted", en,
                 [] {
                     // Four languages are counted instead of named, so the switch from names to a
                     // number lies somewhere above two. The codes themselves no longer matter to
                     // the text, only how many there are.
                     return OnboardingStrings::appLanguages({"en", "fr", "de", "it"});
                 },
                 "your app is in 4 languages"},
        TextCase{"fourLanguagesCountedFr", fr,
                 [] {
                     // The counted form changes the verb too: "est traduite en 4 langues" replaces
                     // the "est en" used with names, so French needs a whole second sentence and
                     // not just another ending.
                     return OnboardingStrings::appLanguages({"en", "fr", "de", "it"});
                 },
                 "ton app est traduite en 4 langues"},
        TextCase{"unnamedLanguageIsItsCode", fr,
                 [] { return OnboardingStrings::languageName("qqq"); }, "qqq"},
        TextCase{"reasonsLanguagesFirst", en,
                 [] {
                     // The first reason opens the line and is a full clause with a capital, "Your
                     // app is in German". The next one follows a middle dot in lower case. A
                     // single rating gives the singular "1 review".
                     return OnboardingStrings::reasons(
                         {ProposalReason::inLanguages({"de"}), ProposalReason::ratings(1)});
                 },
                 "Your app is in German · 1 review of your app"},
        TextCase{"reasonsRegionLater", en,
                 [] {
                     // Here the ratings come first and the region second, and the text keeps that
                     // order: the caller decides which reason leads. As a later reason the region
                     // starts in lower case, and 1200 gets its thousands separator.
                     return OnboardingStrings::reasons(
                         {ProposalReason::ratings(1200), ProposalReason::macRegion()});
                 },
                 "1,200 reviews of your app · your computer’s region"},
        TextCase{"reasonsLaterLanguagesFr", fr,
                 [] {
                     // Same kinds of reason in the opposite places: the region now leads and takes
                     // the capital, while the languages shrink to "en français" without the "ton
                     // app est" they would need at the start. A reason therefore has to know
                     // whether it is first.
                     return OnboardingStrings::reasons(
                         {ProposalReason::macRegion(), ProposalReason::inLanguages({"fr"})});
                 },
                 "La région de ton ordinateur · en français"},
        TextCase{"noReasonNoText", en, [] { return OnboardingStrings::reasons({}); }, ""},
        TextCase{"addSuggestedOne", fr, [] { return OnboardingStrings::addSuggested(1); },
                 "L'ajouter"},
        TextCase{"addSuggestedMany", en, [] { return OnboardingStrings::addSuggested(4); },
                 "Add All 4"},
        TextCase{"noCountryQuotes", fr, [] { return OnboardingStrings::noCountry("xy"); },
                 "Aucun pays ne correspond à « xy »"},
        TextCase{"tickedOne", fr, [] { return OnboardingStrings::ticked(1, 10); },
                 "1 coché sur 10"},
        TextCase{"tickedNone", en, [] { return OnboardingStrings::ticked(0, 10); },
                 "0 of 10 ticked"},
        TextCase{"tickedNoneFr", fr, [] { return OnboardingStrings::ticked(0, 10); },
                 "0 cochés sur 10"},
        TextCase{"eachSearchedOne", en, [] { return OnboardingStrings::eachSearched(1); },
                 "1 keyword, searched 3 times a day on:"},
        TextCase{"eachSearchedOneFr", fr, [] { return OnboardingStrings::eachSearched(1); },
                 "1 mot, cherché 3 fois par jour sur :"},
        TextCase{"eachSearchedMany", en, [] { return OnboardingStrings::eachSearched(5); },
                 "5 keywords, each searched 3 times a day on:"},
        TextCase{"oneCheckOneStore", en, [] { return OnboardingStrings::checks(1); },
                 "Plus 1 check a day that the store answers right."},
        TextCase{"noCheckStillStores", fr, [] { return OnboardingStrings::checks(0); },
                 "Plus 0 contrôles par jour des réponses des stores."},
        TextCase{"capReached", en, [] { return OnboardingStrings::capReached(10); },
                 "10 to start: add more any time in Keywords."},
        TextCase{"capReachedFr", fr, [] { return OnboardingStrings::capReached(10); },
                 "10 pour commencer : ajoute-en d'autres quand tu veux dans « Mots-clés »."},
        TextCase{"suggestedBy", fr,
                 [] { return OnboardingStrings::suggestedBy(Store::googlePlay, "be"); },
                 "proposés par Google Play (Belgique)"},
        TextCase{"searchingTime", en, [] { return OnboardingStrings::searchingTime(1); },
                 "about a minute of searching, in the background"}),
    testing::textCaseName);

// An empty optional means no answer has come yet, which differs from an answer without the app.
// For an absent app the number is how many results were seen: 12 on the Mac store reads "its 12
// results", but 15 is that store's cap and reads "the top 15". The cap depends on the store, so 30
// on the App Store is still below it. nameCheck changes tone between positions 3 and 4. aheadOn
// takes the keywords led on, all keywords and those searched so far: 2, 5, 3 gives "2 des 3", and
// 2, 5, 5 gives "2 de tes 5".
INSTANTIATE_TEST_SUITE_P(
    Competitors, OnboardingTexts,
    ::testing::Values(
        TextCase{"noAnswerYet", en,
                 [] { return OnboardingStrings::placeText(std::nullopt, Store::mac); },
                 "no answer yet"},
        TextCase{"rankedFirst", fr,
                 [] { return OnboardingStrings::placeText(YourPlace::ranked(1), Store::appStore); },
                 "1er"},
        TextCase{
            "rankedTwelfth", en,
            [] { return OnboardingStrings::placeText(YourPlace::ranked(12), Store::appStore); },
            "12th"},
        TextCase{"absentBelowTheCap", en,
                 [] { return OnboardingStrings::placeText(YourPlace::absent(12), Store::mac); },
                 "not in its 12 results"},
        TextCase{"absentAtTheCap", en,
                 [] { return OnboardingStrings::placeText(YourPlace::absent(15), Store::mac); },
                 "not in the top 15"},
        TextCase{
            "thirtyBelowTheAppStoreCap", fr,
            [] { return OnboardingStrings::placeText(YourPlace::absent(30), Store::appStore); },
            "absente de ses 30 résultats"},
        TextCase{
            "correctedQuoted", fr,
            [] { return OnboardingStrings::placeText(YourPlace::corrected("meteo"), Store::iPad); },
            "cherché comme « meteo »"},
        TextCase{"nameInTopThree", en,
                 [] { return OnboardingStrings::nameCheck("Alpha", YourPlace::ranked(3)); },
                 "People typing “Alpha” find your app in position 3."},
        TextCase{"nameBelowTopThree", en,
                 [] { return OnboardingStrings::nameCheck("Alpha", YourPlace::ranked(4)); },
                 "People typing “Alpha” find your app only in position 4: someone looking for "
                 "it can miss it."},
        TextCase{"nameCorrectedFr", fr,
                 [] { return OnboardingStrings::nameCheck("Alpha", YourPlace::corrected("Alfa")); },
                 "Quand on tape « Alpha », le store montre les résultats de « Alfa » : ton app "
                 "peut ne pas sortir sur son propre nom."},
        TextCase{"neverAheadEvenWhileSearching", en,
                 [] { return OnboardingStrings::aheadOn(0, 5, 2); },
                 "In your keywords’ top 10s, never ahead of you"},
        TextCase{"aheadOnYourKeyword", en, [] { return OnboardingStrings::aheadOn(1, 1, 1); },
                 "Ahead of you on your keyword"},
        TextCase{"aheadOnAll", en, [] { return OnboardingStrings::aheadOn(3, 3, 3); },
                 "Ahead of you on all 3 of your keywords"},
        TextCase{"aheadOnSomeFr", fr, [] { return OnboardingStrings::aheadOn(2, 5, 5); },
                 "Devant toi sur 2 de tes 5 mots-clés"},
        TextCase{"aheadOnTheFirstSearched", en, [] { return OnboardingStrings::aheadOn(2, 5, 1); },
                 "Ahead of you on the keyword searched so far"},
        TextCase{"aheadWhileSearchingFr", fr, [] { return OnboardingStrings::aheadOn(2, 5, 3); },
                 "Devant toi sur 2 des 3 mots-clés cherchés pour l'instant"},
        TextCase{"leadWhereRanked", en,
                 [] {
                     // The two ordinals are formed separately, 2 as "2nd" and 21 as "21st"; with
                     // the "12th" above they cover the irregular English endings. The flag is the
                     // country code as two regional indicator letters, counted from U+1F1E6 for
                     // "a": f is 5 further on, U+1F1EB, and r is 17 further on, U+1F1F7.
                     return OnboardingStrings::lead(Lead{"meteo", "fr", 2, YourPlace::ranked(21)},
                                                    Store::appStore);
                 },
                 "2nd on “meteo” \U0001F1EB\U0001F1F7, where you’re 21st"},
        TextCase{"leadNotInTheTopFr", fr,
                 [] {
                     // An absent app has no ordinal, so the clause names the depth searched
                     // instead. With 30 results on Google Play the wording is "hors du top 30",
                     // the same depth that the introduction gives for that store.
                     return OnboardingStrings::lead(Lead{"meteo", "de", 1, YourPlace::absent(30)},
                                                    Store::googlePlay);
                 },
                 "1er sur « meteo » \U0001F1E9\U0001F1EA, où ton app est hors du top 30"},
        TextCase{"leadCorrectedEndsAtTheFlag", en,
                 [] {
                     // When the store searched another word, the app has no place to compare with,
                     // so the sentence stops after the flag and the corrected word "x" does not
                     // appear. The competitor's own rank, 3, is still given.
                     return OnboardingStrings::lead(
                         Lead{"meteo", "us", 3, YourPlace::corrected("x")}, Store::appStore);
                 },
                 "3rd on “meteo” \U0001F1FA\U0001F1F8"},
        TextCase{"oneNotAdded", en,
                 [] { return OnboardingStrings::competitorsNotAdded({"Alpha"}, "gone"); },
                 "Couldn’t add Alpha: gone. Continue again, or untick it."},
        TextCase{"twoNotAddedFr", fr,
                 [] {
                     // Two names are joined with "et" and the closing advice turns plural,
                     // "décoche-les", where the one-name row above has "untick it". The reason is
                     // placed as given and the full stop is added after it.
                     return OnboardingStrings::competitorsNotAdded({"Alpha", "Beta"}, "partie");
                 },
                 "Impossible d'ajouter Alpha et Beta : partie. Continue à nouveau, ou "
                 "décoche-les."},
        TextCase{"moreFoundOne", en, [] { return OnboardingStrings::moreFound(1); },
                 "+ 1 more in your keywords’ top 10s"},
        TextCase{"moreFoundNone", en, [] { return OnboardingStrings::moreFound(0); },
                 "+ 0 more in your keywords’ top 10s"},
        TextCase{"correctedNote", en,
                 [] { return OnboardingStrings::correctedNote("metoe", "meteo"); },
                 "People typing “metoe” see the results for “meteo”: your app may not show for "
                 "it."}),
    testing::textCaseName);

// Section names differ by language: English leaves Overview bare, French puts « Vue d'ensemble »
// in quotes, so the quotes belong to the French text and not to the name. A search count may start
// at 0, and "0 of 40" is a normal reading. The last row expects the catalogue's own French
// everyDay entry instead of a literal, so it holds the two texts equal whatever their wording.
// That entry is read through its fr member, which does not depend on the language in force when
// the table is built.
INSTANTIATE_TEST_SUITE_P(
    MeasureAndIntroduction, OnboardingTexts,
    ::testing::Values(
        TextCase{"minutesADayOne", en, [] { return OnboardingStrings::minutesADay(1); },
                 "about a minute a day, in 3 rounds"},
        TextCase{"minutesADayFr", fr, [] { return OnboardingStrings::minutesADay(1); },
                 "environ une minute par jour, en 3 passages"},
        TextCase{"everyDayAt", fr, [] { return OnboardingStrings::everyDayAt("09:00"); },
                 "à 09:00, même quand la fenêtre est fermée"},
        TextCase{"happensFirstBare", en, [] { return OnboardingStrings::happensFirst(); },
                 "It searches each keyword once, about one search a second: the first ranks show "
                 "in Overview."},
        TextCase{"happensFirstQuotedFr", fr, [] { return OnboardingStrings::happensFirst(); },
                 "Il cherche chaque mot-clé une fois, environ une recherche par seconde : les "
                 "premiers rangs s'affichent dans « Vue d'ensemble »."},
        TextCase{"searching", en, [] { return OnboardingStrings::searching(0, 40); },
                 "Searching your keywords: 0 of 40"},
        TextCase{"connectNoteFr", fr, [] { return OnboardingStrings::connectNote(); },
                 "Avec une clé App Store Connect, « Trafic » ajoute combien de gens ont trouvé "
                 "ton app en cherchant ; avec un compte de service Google Play, les visiteurs de "
                 "ta fiche. Quand tu veux, dans Réglages."},
        TextCase{"sameWordInBothLanguages", fr,
                 [] { return owned(OnboardingStrings::settingsTitle()); }, "Introduction"},
        TextCase{"rowAppSameInFrench", fr, [] { return owned(OnboardingStrings::rowApp()); },
                 "App"},
        TextCase{"rowEveryDayReadsAsEveryDay", fr,
                 [] { return owned(OnboardingStrings::rowEveryDay()); },
                 owned(OnboardingStrings::everyDay.fr)}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
