/*
 * Checks the texts about changes in followed apps' store listings, in English and French. The
 * tables build up from small pieces to whole sentences: panel counts, then field labels, country
 * lists and quoted values, then the history page, and last the alerts that combine these pieces. A
 * wrong piece can therefore fail both its own row and an alert row, and the piece's row is the one
 * to read first. A small helper makes the change records that the alert rows need.
 */
#include "Strings/LocalWords.h"
#include "Strings/RivalChanges.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace RivalChangesStrings = Strings::RivalChanges;

using testing::en;
using testing::fr;
using testing::owned;

// Builds a change with a fixed app name and day, leaving to the caller only what the alert rows
// vary. The optionals keep two cases apart: nullopt for a value that was absent and "" for one
// that was present but empty. The store isn't part of what is set here, as alert takes it as its
// own argument. Arguments are taken by value and moved, so a row can pass literals and braced
// lists directly.
RivalChange rivalChange(ListingField field, std::optional<std::string> before,
                        std::optional<std::string> after, std::vector<std::string> countries)
{
    RivalChange made;
    made.app.name = "Acme";
    made.field = field;
    made.before = std::move(before);
    made.after = std::move(after);
    made.day = Day{2026, 3, 5};
    made.countries = std::move(countries);
    return made;
}

// Empty, as a row brings all its own data; the class gives the parameterised test and its four
// instantiations a common suite name.
class RivalChangeTexts : public testing::TextTable {};

TEST_P(RivalChangeTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// One app changes more than a noun: quiet(1) says "Its listing is read", while quiet(0) and
// quiet(2) use a sentence with the number and "Their listings are read". Zero is treated
// differently by each text: count(0) is written in words, "no change in 30 days", but quiet(0)
// keeps the digit, "the 0 apps you follow".
INSTANTIATE_TEST_SUITE_P(
    Panel, RivalChangeTexts,
    ::testing::Values(
        TextCase{"spanOne", en, [] { return RivalChangesStrings::span(1); },
                 "Last 30 days · 1 app followed"},
        TextCase{"spanManyFr", fr, [] { return RivalChangesStrings::span(3); },
                 "30 derniers jours · 3 apps suivies"},
        TextCase{"quietOne", en, [] { return RivalChangesStrings::quiet(1); },
                 "No change in the last 30 days. Its listing is read every day in the countries "
                 "you track."},
        TextCase{"quietZero", en, [] { return RivalChangesStrings::quiet(0); },
                 "No change in the last 30 days among the 0 apps you follow. Their listings are "
                 "read every day in the countries you track."},
        TextCase{"quietTwoFr", fr, [] { return RivalChangesStrings::quiet(2); },
                 "Aucun changement ces 30 derniers jours chez les 2 apps que tu suis. Leurs fiches "
                 "sont lues chaque jour dans les pays que tu suis."},
        TextCase{"countZero", en, [] { return RivalChangesStrings::count(0); },
                 "no change in 30 days"},
        TextCase{"countZeroFr", fr, [] { return RivalChangesStrings::count(0); },
                 "aucun changement en 30 jours"},
        TextCase{"countOne", en, [] { return RivalChangesStrings::count(1); },
                 "1 change in 30 days"},
        TextCase{"countTwoFr", fr, [] { return RivalChangesStrings::count(2); },
                 "2 changements en 30 jours"},
        TextCase{"openHelp", en, [] { return RivalChangesStrings::openHelp("Acme"); },
                 "Everything Acme changed in its listing, day by day."}),
    testing::textCaseName);

// A label depends on the store as well as the field: name is "Name" for the Mac store but "Title"
// on Google Play. For values, nullopt and "" both read "(empty)", a version stays bare as 2.1, and
// a subtitle gets the quotation marks of the language. The without texts are full sentences for
// fields such as the icon or hashed screenshots, which have no old and new wording to print.
INSTANTIATE_TEST_SUITE_P(
    Rows, RivalChangeTexts,
    ::testing::Values(
        TextCase{"labelNameApple", en,
                 [] { return RivalChangesStrings::label(ListingField::name, Store::mac); }, "Name"},
        TextCase{"labelNamePlay", en,
                 [] { return RivalChangesStrings::label(ListingField::name, Store::googlePlay); },
                 "Title"},
        TextCase{"labelNamePlayFr", fr,
                 [] { return RivalChangesStrings::label(ListingField::name, Store::googlePlay); },
                 "Titre"},
        TextCase{"labelScreenshotsFr", fr,
                 [] {
                     return RivalChangesStrings::label(ListingField::screenshotsHash,
                                                       Store::appStore);
                 },
                 "Captures d'écran"},
        TextCase{
            "labelRatingCount", en,
            [] { return RivalChangesStrings::label(ListingField::ratingCount, Store::appStore); },
            "Number of ratings"},
        TextCase{
            "labelInstallsFr", fr,
            [] { return RivalChangesStrings::label(ListingField::installs, Store::googlePlay); },
            "Installations"},
        TextCase{"labelIconFr", fr,
                 [] { return RivalChangesStrings::label(ListingField::icon, Store::iPad); },
                 "Icône"},
        TextCase{"placesTwo", en,
                 [] {
                     // Countries keep the order given rather than being sorted: "fr" then "cn"
                     // gives France before China, though the alphabet would put China first.
                     return RivalChangesStrings::places({"fr", "cn"});
                 },
                 "France and China"},
        TextCase{"placesTwoFr", fr,
                 [] {
                     return RivalChangesStrings::places({"fr", "cn"});
                 },
                 "France et Chine"},
        TextCase{"placesThree", en,
                 [] {
                     // Three is the longest list still spelled out, with a comma between the first
                     // two names and "and" before the last.
                     return RivalChangesStrings::places({"us", "fr", "de"});
                 },
                 "United States, France and Germany"},
        TextCase{"placesFourCounted", en,
                 [] {
                     // From this size the names give way to a count, so {"us", "fr", "de", "it"}
                     // becomes "4 countries". An empty list gives an empty string, not "0
                     // countries", and an unknown code is shown in capitals, "q1" as "Q1".
                     return RivalChangesStrings::places({"us", "fr", "de", "it"});
                 },
                 "4 countries"},
        TextCase{"placesFourCountedFr", fr,
                 [] {
                     return RivalChangesStrings::places({"us", "fr", "de", "it"});
                 },
                 "4 pays"},
        TextCase{"placesUnknownCode", en, [] { return RivalChangesStrings::places({"q1"}); }, "Q1"},
        TextCase{"placesNone", en, [] { return RivalChangesStrings::places({}); }, ""},
        TextCase{"textAbsent", en,
                 [] { return RivalChangesStrings::text(std::nullopt, ListingField::subtitle); },
                 "(empty)"},
        TextCase{"textEmptyFr", fr,
                 [] { return RivalChangesStrings::text("", ListingField::subtitle); }, "(vide)"},
        TextCase{"textVersion", fr,
                 [] { return RivalChangesStrings::text("2.1", ListingField::version); }, "2.1"},
        TextCase{"textQuoted", en,
                 [] { return RivalChangesStrings::text("Plan it", ListingField::subtitle); },
                 "“Plan it”"},
        TextCase{"textQuotedFr", fr,
                 [] { return RivalChangesStrings::text("Plan it", ListingField::subtitle); },
                 "« Plan it »"},
        TextCase{"withoutScreenshots", en,
                 [] { return owned(RivalChangesStrings::without(ListingField::screenshotsHash)); },
                 "New screenshots."},
        TextCase{"withoutIconFr", fr,
                 [] { return owned(RivalChangesStrings::without(ListingField::icon)); },
                 "Une nouvelle icône."},
        TextCase{"withoutDescriptionFr", fr,
                 [] { return owned(RivalChangesStrings::without(ListingField::descriptionHash)); },
                 "Réécrite : le store ne montre que le nouveau texte."}),
    testing::textCaseName);

// Days are written without their year, so Day{2026, 3, 5} is "5 March" or "5 mars". The French
// first of the month is a plain number as well, "1 décembre". For the iPad the eyebrow adds the
// device after the store name, while the Mac store has a name of its own.
INSTANTIATE_TEST_SUITE_P(
    History, RivalChangeTexts,
    ::testing::Values(
        TextCase{"eyebrowIPad", fr, [] { return RivalChangesStrings::historyEyebrow(Store::iPad); },
                 "Historique de la fiche · App Store · iPad"},
        TextCase{"eyebrowMac", en, [] { return RivalChangesStrings::historyEyebrow(Store::mac); },
                 "Listing History · Mac App Store"},
        TextCase{"reading", en,
                 [] {
                     return RivalChangesStrings::reading(Day{2026, 3, 5}, {"fr", "us"});
                 },
                 "Read every day since 5 March (France and United States)."},
        TextCase{"readingFr", fr,
                 [] {
                     return RivalChangesStrings::reading(Day{2026, 3, 5}, {"fr"});
                 },
                 "Lue chaque jour depuis le 5 mars (France)."},
        TextCase{"readingNoCountry", en,
                 [] {
                     // With no country the brackets must go too, along with the space before them;
                     // otherwise the sentence would end in "5 March ()."
                     return RivalChangesStrings::reading(Day{2026, 3, 5}, {});
                 },
                 "Read every day since 5 March."},
        TextCase{"nothingSinceFr", fr,
                 [] {
                     return RivalChangesStrings::nothingSince(Day{2026, 12, 1});
                 },
                 "Aucun changement vu depuis le 1 décembre."}),
    testing::textCaseName);

// The sentence takes one of two shapes. A single change names its field up front and puts the
// countries before the colon; several changes share "its listing", and each then carries its own
// field name and countries. The its texts have a general form for fields with no phrase of their
// own, so the icon gives "its listing".
INSTANTIATE_TEST_SUITE_P(
    Alerts, RivalChangeTexts,
    ::testing::Values(
        TextCase{
            "itsNamePlay", en,
            [] { return owned(RivalChangesStrings::its(ListingField::name, Store::googlePlay)); },
            "its title"},
        TextCase{
            "itsNameApple", fr,
            [] { return owned(RivalChangesStrings::its(ListingField::name, Store::appStore)); },
            "son nom"},
        TextCase{"itsShortDescriptionFr", fr,
                 [] {
                     return owned(RivalChangesStrings::its(ListingField::shortDescription,
                                                           Store::googlePlay));
                 },
                 "sa description courte"},
        TextCase{"itsIcon", en,
                 [] { return owned(RivalChangesStrings::its(ListingField::icon, Store::mac)); },
                 "its listing"},
        TextCase{"oneChange", en,
                 [] {
                     // Joins three pieces tested above: "its subtitle" for the field, "France and
                     // China" for the places, and "(empty)" for the missing old value beside the
                     // quoted new one.
                     return RivalChangesStrings::alert(
                         "Acme", Store::appStore,
                         {rivalChange(ListingField::subtitle, std::nullopt, "Plan it",
                                      {"fr", "cn"})});
                 },
                 "Acme changed its subtitle on the App Store (France and China): (empty) → "
                 "“Plan it”."},
        TextCase{"oneChangeFr", fr,
                 [] {
                     // A version has no phrase of its own here, so the alert says "sa fiche" and
                     // only the bare numbers 2.0 → 2.1 tell what changed.
                     return RivalChangesStrings::alert(
                         "Acme", Store::mac,
                         {rivalChange(ListingField::version, "2.0", "2.1", {"fr"})});
                 },
                 "Acme a changé sa fiche sur le Mac App Store (France) : 2.0 → 2.1."},
        TextCase{"oneNameChangePlay", en,
                 [] {
                     return RivalChangesStrings::alert(
                         "Acme", Store::googlePlay,
                         {rivalChange(ListingField::name, "Old", "New", {"us"})});
                 },
                 "Acme changed its title on Google Play (United States): “Old” → “New”."},
        TextCase{"severalChanges", en,
                 [] {
                     // The field labels start in lower case here because they fall inside the
                     // sentence. The second change shows that an old value of "" reads "(empty)",
                     // just as nullopt does, and that its four countries are counted while the
                     // first change still names its one.
                     return RivalChangesStrings::alert(
                         "Acme", Store::googlePlay,
                         {rivalChange(ListingField::name, "Old", "New", {"us"}),
                          rivalChange(ListingField::promotionalText, "", "Sale",
                                      {"us", "fr", "de", "it"})});
                 },
                 "Acme changed its listing on Google Play: title “Old” → “New” (United States); "
                 "promotional text (empty) → “Sale” (4 countries)."},
        TextCase{"severalChangesFr", fr,
                 [] {
                     // French puts a space before the colon and the semicolon, so the separators
                     // belong to the language and can't be shared. Both changes are in France, yet
                     // the country is repeated for each and not merged.
                     return RivalChangesStrings::alert(
                         "Acme", Store::appStore,
                         {rivalChange(ListingField::name, "A", "B", {"fr"}),
                          rivalChange(ListingField::version, "1", "2", {"fr"})});
                 },
                 "Acme a changé sa fiche sur l'App Store : nom « A » → « B » (France) ; version "
                 "1 → 2 (France)."}),
    testing::textCaseName);

// Compares addresses, not words: both names must refer to one definition, so that an edit to the
// text reaches both. As a plain TEST it doesn't use the fixture class, and it stays apart from the
// table tests, whose suite names carry an instantiation prefix.
TEST(RivalChangeTexts, doneIsOneText)
{
    EXPECT_EQ(&Strings::LocalWords::done, &Strings::Guide::done);
}

} // namespace
} // namespace tallisk
