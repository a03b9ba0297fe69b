/*
 * Checks word for word, in English and French, what a user reads when a rival app starts to appear
 * in searches for their own app's name, and when a rival's listing changes. A case pairs a
 * language with a lambda that composes one text and with the exact sentence expected. Small
 * helpers build the places, country codes and changes, and the table's single test passes each
 * case to the shared checker. Days are fixed values, so words such as "yesterday" come from the
 * two days a case passes and not from the clock.
 */
#include "Strings/NameWatch.h"
#include "Strings/NameWatchDetail.h"
#include "Strings/Steps.h"
#include "Strings/ToWatch.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace NameWatchStrings = Strings::NameWatch;
namespace NameWatchDetailStrings = Strings::NameWatchDetail;
namespace ToWatchStrings = Strings::ToWatch;

using testing::en;
using testing::fr;
using testing::owned;

// A Thursday, and the expected texts rely on it: "Thursday 5 March", "jeudi 5 mars", and 4 March
// read as yesterday. Moving this day means rewriting those sentences and the literal days set
// around it.
constexpr Day kNameWatchToday{2026, 3, 5};

// An empty yourRank stands for an app that is absent from the results, which the texts say in
// words instead of giving a number. The id gets the "ios-" prefix whatever store the case passes
// to alert, so the store named in a sentence comes from alert's own argument and not from the
// place.
NameWatch::Place place(std::string country, std::string term, std::int64_t rank,
                       std::optional<std::int64_t> yourRank)
{
    // The country goes into both the id and the country field, so it is copied; the term is used
    // once and can be moved.
    return NameWatch::Place{"ios-" + country, country, std::move(term), rank, yourRank};
}

// Gives the list a definite type, so that a rivalWhere call made with it takes the overload for
// country codes and not the one for changes. Entries must be real C strings, since a std::string
// cannot be built from a null pointer.
std::vector<std::string> codes(std::initializer_list<const char*> list)
{
    // The iterator range constructor turns the pointers into strings one by one and keeps their
    // order, which the rivalWhere cases with two codes depend on.
    return std::vector<std::string>(list.begin(), list.end());
}

// An empty before or after stands for a field that had or has no value, which the text shows as
// "(vide)" in French. The day is fixed, so a case that needs another day passes it to rivalWhere
// as an argument.
RivalChange watchedChange(ListingField field, std::optional<std::string> before,
                          std::optional<std::string> after, std::vector<std::string> countries)
{
    // Fields are set by name on a default object, so the ones not mentioned here keep their
    // defaults and the order of RivalChange's members does not matter.
    RivalChange made;
    made.field = field;
    made.before = std::move(before);
    made.after = std::move(after);
    made.day = kNameWatchToday;
    made.countries = std::move(countries);
    return made;
}

// An empty fixture is enough: it gives these tables a suite name of their own on top of the shared
// TextTable. The instantiations below add their prefix, as in Alert/NameWatchTexts.
class NameWatchTexts : public testing::TextTable {};

// The lambdas take no language, so the one named in the case has to be in force before its lambda
// runs. That is why a case carries a function and not a finished string: a string built in the
// table would be composed while the parameters are set up, outside that language.
TEST_P(NameWatchTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The sentence takes one of three shapes: a single place, several places that share a term, or
// several places with different terms. The cases cover these shapes, with ranked and absent apps
// and the name of the store.
INSTANTIATE_TEST_SUITE_P(
    Alert, NameWatchTexts,
    ::testing::Values(
        TextCase{"onePlaceAbsent", en,
                 [] {
                     // With one place the country goes in brackets after the store, and the ranks
                     // follow the colon. The std::nullopt becomes "you are not in the results".
                     return NameWatchStrings::alert("Rival", Store::appStore,
                                                    {place("fr", "Acme", 3, std::nullopt)});
                 },
                 "“Rival” now shows up when people search “Acme” on the App Store (France): #3, "
                 "you are not in the results."},
        TextCase{"onePlaceAbsentFr", fr,
                 [] {
                     return NameWatchStrings::alert("Rival", Store::appStore,
                                                    {place("fr", "Acme", 3, std::nullopt)});
                 },
                 "« Rival » apparaît maintenant quand on cherche « Acme » sur l'App Store "
                 "(France) : #3, ton app n'est pas dans les résultats."},
        TextCase{"onePlaceIPad", en,
                 [] {
                     // The user's own rank is given here, so the sentence ends with "you are #1"
                     // where the case above speaks of absence. The iPad store also lengthens the
                     // store's name, which must still fit before the country.
                     return NameWatchStrings::alert("Rival", Store::iPad,
                                                    {place("us", "Acme", 2, 1)});
                 },
                 "“Rival” now shows up when people search “Acme” on the App Store on iPad "
                 "(United States): #2, you are #1."},
        TextCase{"onePlaceIPadFr", fr,
                 [] {
                     return NameWatchStrings::alert("Rival", Store::iPad,
                                                    {place("us", "Acme", 2, 1)});
                 },
                 "« Rival » apparaît maintenant quand on cherche « Acme » sur l'App Store sur "
                 "iPad (États-Unis) : #2, ton app est #1."},
        TextCase{"oneTerm", en,
                 [] {
                     // Both places were found on "Acme", so the term is named once at the start
                     // and each country carries only its ranks. The {} in the second place is an
                     // empty yourRank, so Germany alone reads as not in the results.
                     return NameWatchStrings::alert(
                         "Rival", Store::mac,
                         {place("fr", "Acme", 3, 1), place("de", "Acme", 4, {})});
                 },
                 "“Rival” now shows up when people search “Acme” on the Mac App Store: France #3 "
                 "(you are #1) and Germany #4 (you are not in the results)."},
        TextCase{"severalTerms", en,
                 [] {
                     // Two different terms among three places change the opening to "your app's
                     // name", and each place then names its own term. Italy repeats "Acme"
                     // although France already gave it, because a reader could not otherwise tell
                     // which term its #5 belongs to.
                     return NameWatchStrings::alert("Rival", Store::googlePlay,
                                                    {place("fr", "Acme", 3, 1),
                                                     place("de", "Akme", 4, 2),
                                                     place("it", "Acme", 5, 2)});
                 },
                 "“Rival” now shows up when people search your app’s name on Google Play: France "
                 "#3 on “Acme” (you are #1), Germany #4 on “Akme” (you are #2) and Italy #5 on "
                 "“Acme” (you are #2)."},
        TextCase{"severalTermsFr", fr,
                 [] {
                     // The same shape in French with an absent app: the brackets of the second
                     // place hold the phrase for absence, after the rank and the term.
                     return NameWatchStrings::alert(
                         "Rival", Store::mac,
                         {place("fr", "Acme", 3, 1), place("de", "Akme", 4, {})});
                 },
                 "« Rival » apparaît maintenant quand on cherche le nom de ton app sur le Mac App "
                 "Store : France #3 sur « Acme » (ton app est #1) et Allemagne #4 sur « Akme » "
                 "(ton app n'est pas dans les résultats)."},
        TextCase{"onMac", en, [] { return owned(NameWatchStrings::on(Store::mac)); },
                 "the Mac App Store"},
        TextCase{"onIPadFr", fr, [] { return owned(NameWatchStrings::on(Store::iPad)); },
                 "l'App Store sur iPad"}),
    testing::textCaseName);

// Texts of the detail page. Where an argument is optional or a list can be empty, there is a case
// without it, to show that its piece goes away together with the punctuation or the linking word
// that would introduce it.
INSTANTIATE_TEST_SUITE_P(
    Page, NameWatchTexts,
    ::testing::Values(
        TextCase{"back", fr, [] { return NameWatchDetailStrings::back("Acme"); },
                 "Acme, Vue d'ensemble"},
        TextCase{"titleOnTerm", en, [] { return NameWatchDetailStrings::title("Rival", "Acme"); },
                 "Rival now shows up when people search “Acme”"},
        TextCase{"titleOnTermFr", fr, [] { return NameWatchDetailStrings::title("Rival", "Acme"); },
                 "Rival apparaît maintenant quand on cherche « Acme »"},
        TextCase{"titleOnName", en,
                 [] { return NameWatchDetailStrings::title("Rival", std::nullopt); },
                 "Rival now shows up when people search your app’s name"},
        TextCase{
            "since", en,
            [] {
                // Countries stay in the order given, United States first, and all four are named.
                // The rivalWhere text differs on both points: it sorts the countries of changes by
                // code and gives a count for four of them. The empty list further down drops the
                // colon too.
                return NameWatchDetailStrings::since(kNameWatchToday, {"us", "fr", "de", "it"});
            },
            "On your name since Thursday 5 March: United States, France, Germany and "
            "Italy."},
        TextCase{"sinceFr", fr,
                 [] { return NameWatchDetailStrings::since(kNameWatchToday, {"cn"}); },
                 "Sur ton nom depuis le jeudi 5 mars : Chine."},
        TextCase{"sinceNoCountry", en,
                 [] { return NameWatchDetailStrings::since(kNameWatchToday, {}); },
                 "On your name since Thursday 5 March."},
        TextCase{"whyPlayFr", fr,
                 [] { return owned(NameWatchDetailStrings::why(Store::googlePlay)); },
                 "Google Play n'a pas de champ de mots-clés : une app qui commence à apparaître "
                 "sur ton nom l'a peut-être mis dans son titre ou ses descriptions, que sa fiche "
                 "montre."},
        TextCase{"whyMac", en, [] { return owned(NameWatchDetailStrings::why(Store::mac)); },
                 "Apple keeps every app’s keyword field hidden, so an app that starts showing up "
                 "on your name is the closest sign that it is aiming for it."},
        TextCase{"follow", en, [] { return NameWatchDetailStrings::follow("Rival"); },
                 "Follow Rival"},
        TextCase{"searchedTodayAt", en,
                 [] {
                     // The first day is that of the search and the second is today. Equal days
                     // give "today", and the time follows because one is passed.
                     return NameWatchDetailStrings::searched(kNameWatchToday, kNameWatchToday,
                                                             "07:42");
                 },
                 "Searched today at 07:42"},
        TextCase{"searchedTodayFr", fr,
                 [] {
                     // Without a time the sentence stops after the day, with no "à" left hanging.
                     return NameWatchDetailStrings::searched(kNameWatchToday, kNameWatchToday,
                                                             std::nullopt);
                 },
                 "Cherché aujourd'hui"},
        TextCase{
            "searchedYesterdayAtFr", fr,
            [] {
                // One day before today reads as "hier", and the time is still told.
                return NameWatchDetailStrings::searched(Day{2026, 3, 4}, kNameWatchToday, "07:42");
            },
            "Cherché hier à 07:42"},
        TextCase{"searchedYesterday", en,
                 [] {
                     return NameWatchDetailStrings::searched(Day{2026, 3, 4}, kNameWatchToday,
                                                             std::nullopt);
                 },
                 "Searched yesterday"},
        TextCase{"searchedYesterdayOverMonth", en,
                 [] {
                     // 2026 is not a leap year, so 28 February and 1 March are neighbours.
                     // Subtracting the day numbers alone would give 1 - 28 and miss that this is
                     // yesterday, so the difference must be taken on the calendar.
                     return NameWatchDetailStrings::searched(Day{2026, 2, 28}, Day{2026, 3, 1},
                                                             std::nullopt);
                 },
                 "Searched yesterday"},
        TextCase{
            "searchedTwoDaysBackIgnoresTime", en,
            [] {
                // From two days back the date replaces the relative word, and the time is left out
                // even though "07:42" is passed.
                return NameWatchDetailStrings::searched(Day{2026, 3, 3}, kNameWatchToday, "07:42");
            },
            "Searched on 3 March"},
        TextCase{"searchedEarlierFr", fr,
                 [] {
                     return NameWatchDetailStrings::searched(Day{2026, 3, 3}, kNameWatchToday,
                                                             std::nullopt);
                 },
                 "Cherché le 3 mars"},
        TextCase{"newSince", en,
                 [] {
                     // The short date differs by language: "3 Mar" in English, but "03/03" in
                     // French with both numbers padded to two digits. The searched line above
                     // writes the same day in French as "3 mars", so the two formats are not
                     // interchangeable.
                     return NameWatchDetailStrings::newSince(Day{2026, 3, 3});
                 },
                 "New since 3 Mar"},
        TextCase{"newSinceFr", fr,
                 [] {
                     return NameWatchDetailStrings::newSince(Day{2026, 3, 3});
                 },
                 "Nouveau depuis le 03/03"},
        TextCase{"notThereNow", en, [] { return NameWatchDetailStrings::notThereNow("Rival"); },
                 "Rival isn’t in these results any more."},
        TextCase{"firstSeen", en,
                 [] {
                     // The last argument is a rank and is written as an ordinal, so 2 gives "2nd".
                     return NameWatchDetailStrings::firstSeen(Day{2026, 3, 3}, 2);
                 },
                 "3 Mar: first seen, 2nd"},
        TextCase{"firstSeenFr", fr,
                 [] {
                     // French has a special ending for the first rank only: 1 gives "1er", while 3
                     // gives "3e" in the standing cases.
                     return NameWatchDetailStrings::firstSeen(Day{2026, 3, 3}, 1);
                 },
                 "03/03 : vu pour la première fois, 1er"}),
    testing::textCaseName);

// The numbers are, in order, days in the top 5, best rank, days out of it and days without a
// search. The 14 in the text is not their sum: neverWithGaps passes 0, 5 and 3, which make 8, and
// still reads "in 14 days". A count of 0 drops its clause, as bestFirstFr shows by ending after
// the best rank.
INSTANTIATE_TEST_SUITE_P(
    Standing, NameWatchTexts,
    ::testing::Values(
        // Days outside the top 5 are told only when a best rank exists.
        TextCase{"neverWithGaps", en,
                 [] { return NameWatchDetailStrings::standing("Rival", 0, std::nullopt, 5, 3); },
                 "Rival: never in the top 5 in 14 days, no search on 3."},
        TextCase{"never", fr,
                 [] { return NameWatchDetailStrings::standing("Rival", 0, std::nullopt, 14, 0); },
                 "Rival : jamais dans le top 5 en 14 jours."},
        TextCase{"bestFirstFr", fr,
                 [] { return NameWatchDetailStrings::standing("Rival", 4, 1, 0, 0); },
                 "Rival : dans le top 5 sur 4 des 14 jours (au mieux 1er)."},
        TextCase{"bestWithAll", en,
                 [] { return NameWatchDetailStrings::standing("Rival", 4, 2, 6, 4); },
                 "Rival: in the top 5 on 4 of 14 days (best 2nd), out of it on 6, no search on "
                 "4."},
        TextCase{"bestWithAllFr", fr,
                 [] { return NameWatchDetailStrings::standing("Rival", 4, 3, 6, 4); },
                 "Rival : dans le top 5 sur 4 des 14 jours (au mieux 3e), hors du top 5 sur 6, "
                 "sans recherche sur 4."}),
    testing::textCaseName);

// The flag tells whether the day's summary has already gone out, which decides between "You were
// told" and "will say it too". The optional text is a destination outside the app: when present it
// adds a clause in the matching tense, and it is printed as given, be it a name or an address.
INSTANTIATE_TEST_SUITE_P(
    Told, NameWatchTexts,
    ::testing::Values(
        TextCase{"sent", en, [] { return NameWatchDetailStrings::told(true, std::nullopt); },
                 "You were told in To Watch and in the day’s summary."},
        TextCase{"sentOutsideFr", fr, [] { return NameWatchDetailStrings::told(true, "Slack"); },
                 "Signalé dans À surveiller et dans le résumé du jour, envoyé aussi à Slack."},
        TextCase{"later", en, [] { return NameWatchDetailStrings::told(false, std::nullopt); },
                 "You were told in To Watch. The day’s summary will say it too."},
        TextCase{"laterOutside", en, [] { return NameWatchDetailStrings::told(false, "a@b.c"); },
                 "You were told in To Watch. The day’s summary will say it too and will be sent "
                 "to a@b.c."}),
    testing::textCaseName);

// One change is told as a sentence about that field, while several are listed after "its listing".
// The line about where it happened has two forms, one given country codes and one that gathers
// them from the changes.
INSTANTIATE_TEST_SUITE_P(
    ToWatch, NameWatchTexts,
    ::testing::Values(
        TextCase{"oneChange", en,
                 [] {
                     // A single change names its field directly, with the old and new values in
                     // quotes. The name field reads as "title" in this Google Play case and as
                     // "nom" in the French App Store case below.
                     return ToWatchStrings::rivalChange(
                         "Acme", Store::googlePlay,
                         {watchedChange(ListingField::name, "Old", "New", {"fr"})});
                 },
                 "Acme changed its title: “Old” → “New”"},
        TextCase{"oneChangeFr", fr,
                 [] {
                     // The {} is an empty old value, shown as "(vide)" without quotes so that it
                     // cannot be taken for a subtitle with that text.
                     return ToWatchStrings::rivalChange(
                         "Acme", Store::appStore,
                         {watchedChange(ListingField::subtitle, {}, "Plan", {"fr"})});
                 },
                 "Acme a changé son sous-titre : (vide) → « Plan »"},
        TextCase{"severalChanges", en,
                 [] {
                     // Changes keep the order given and are split by semicolons. Version values
                     // carry no quotes, unlike those of the title beside them.
                     return ToWatchStrings::rivalChange(
                         "Acme", Store::googlePlay,
                         {watchedChange(ListingField::name, "Old", "New", {"fr"}),
                          watchedChange(ListingField::version, "1", "2", {"fr"})});
                 },
                 "Acme changed its listing: title “Old” → “New”; version 1 → 2"},
        TextCase{"severalChangesFr", fr,
                 [] {
                     // Icon values are quoted like a name, and the French semicolon has a space
                     // before it.
                     return ToWatchStrings::rivalChange(
                         "Acme", Store::appStore,
                         {watchedChange(ListingField::name, "A", "B", {"fr"}),
                          watchedChange(ListingField::icon, "x", "y", {"fr"})});
                 },
                 "Acme a changé sa fiche : nom « A » → « B » ; icône « x » → « y »"},
        TextCase{"whereToday", en,
                 [] {
                     // The day of the change comes first and today second. Both are of the same
                     // type, so the compiler would accept them swapped.
                     return ToWatchStrings::rivalWhere(codes({"fr"}), kNameWatchToday,
                                                       kNameWatchToday);
                 },
                 "France, today. Every change: Competitors › Recent Changes."},
        TextCase{"whereYesterdayFr", fr,
                 [] {
                     // Codes passed directly keep their order: "fr" then "de" gives France before
                     // Germany, where the form that takes changes would sort them the other way
                     // round.
                     return ToWatchStrings::rivalWhere(codes({"fr", "de"}), Day{2026, 3, 4},
                                                       kNameWatchToday);
                 },
                 "France et Allemagne, hier. Chaque changement : Concurrents › Changements "
                 "récents."},
        TextCase{
            "whereEarlier", en,
            [] {
                // Four days back, the date is written out without a weekday.
                return ToWatchStrings::rivalWhere(codes({"fr"}), Day{2026, 3, 1}, kNameWatchToday);
            },
            "France, 1 March. Every change: Competitors › Recent Changes."},
        // Countries of all changes, once each, in code order.
        TextCase{"whereOfChanges", en,
                 [] {
                     // The lists {fr} and {fr, de} merge into de, fr. Sorting by the displayed
                     // names would put France first, so the order of this sentence shows that the
                     // codes are what is sorted.
                     return ToWatchStrings::rivalWhere(
                         {watchedChange(ListingField::name, "A", "B", {"fr"}),
                          watchedChange(ListingField::icon, "x", "y", {"fr", "de"})},
                         kNameWatchToday, kNameWatchToday);
                 },
                 "Germany and France, today. Every change: Competitors › Recent Changes."},
        TextCase{"whereOfManyChanges", fr,
                 [] {
                     // The two lists share no country, so they merge into four, and the text gives
                     // the number in place of the names. Two countries are still named in the case
                     // above.
                     return ToWatchStrings::rivalWhere(
                         {watchedChange(ListingField::name, "A", "B", {"fr", "us"}),
                          watchedChange(ListingField::icon, "x", "y", {"de", "it"})},
                         kNameWatchToday, kNameWatchToday);
                 },
                 "4 pays, aujourd'hui. Chaque changement : Concurrents › Changements récents."}),
    testing::textCaseName);

// Compares addresses and not words: it passes only while both names refer to one object. A second
// constant with the same text would fail, which keeps the two places from drifting apart when the
// word is changed. The plain TEST can reuse the suite name because the tables run under prefixed
// names.
TEST(NameWatchTexts, stepsDismissWithTheSameWord)
{
    EXPECT_EQ(&Strings::Steps::dismiss, &NameWatchDetailStrings::dismiss);
}

} // namespace
} // namespace tallisk
