#include "Strings/LocalWords.h"
#include "Strings/RivalChanges.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace R = Strings::RivalChanges;

using testing::en;
using testing::fr;
using testing::owned;

RivalChange change(ListingField field, std::optional<std::string> before,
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

class RivalChangeTexts : public testing::TextTable {};

TEST_P(RivalChangeTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Panel, RivalChangeTexts,
    ::testing::Values(
        TextCase{"spanOne", en, [] { return R::span(1); }, "Last 30 days · 1 app followed"},
        TextCase{"spanManyFr", fr, [] { return R::span(3); }, "30 derniers jours · 3 apps suivies"},
        TextCase{"quietOne", en, [] { return R::quiet(1); },
                 "No change in the last 30 days. Its listing is read every day in the countries "
                 "you track."},
        TextCase{"quietZero", en, [] { return R::quiet(0); },
                 "No change in the last 30 days among the 0 apps you follow. Their listings are "
                 "read every day in the countries you track."},
        TextCase{"quietTwoFr", fr, [] { return R::quiet(2); },
                 "Aucun changement ces 30 derniers jours chez les 2 apps que tu suis. Leurs fiches "
                 "sont lues chaque jour dans les pays que tu suis."},
        TextCase{"countZero", en, [] { return R::count(0); }, "no change in 30 days"},
        TextCase{"countZeroFr", fr, [] { return R::count(0); }, "aucun changement en 30 jours"},
        TextCase{"countOne", en, [] { return R::count(1); }, "1 change in 30 days"},
        TextCase{"countTwoFr", fr, [] { return R::count(2); }, "2 changements en 30 jours"},
        TextCase{"openHelp", en, [] { return R::openHelp("Acme"); },
                 "Everything Acme changed in its listing, day by day."}),
    testing::textCaseName);

INSTANTIATE_TEST_SUITE_P(
    Rows, RivalChangeTexts,
    ::testing::Values(
        TextCase{"labelNameApple", en, [] { return R::label(ListingField::name, Store::mac); },
                 "Name"},
        TextCase{"labelNamePlay", en,
                 [] { return R::label(ListingField::name, Store::googlePlay); }, "Title"},
        TextCase{"labelNamePlayFr", fr,
                 [] { return R::label(ListingField::name, Store::googlePlay); }, "Titre"},
        TextCase{"labelScreenshotsFr", fr,
                 [] { return R::label(ListingField::screenshotsHash, Store::appStore); },
                 "Captures d'écran"},
        TextCase{"labelRatingCount", en,
                 [] { return R::label(ListingField::ratingCount, Store::appStore); },
                 "Number of ratings"},
        TextCase{"labelInstallsFr", fr,
                 [] { return R::label(ListingField::installs, Store::googlePlay); },
                 "Installations"},
        TextCase{"labelIconFr", fr, [] { return R::label(ListingField::icon, Store::iPad); },
                 "Icône"},
        TextCase{"placesTwo", en,
                 [] {
                     return R::places({"fr", "cn"});
                 },
                 "France and China"},
        TextCase{"placesTwoFr", fr,
                 [] {
                     return R::places({"fr", "cn"});
                 },
                 "France et Chine"},
        TextCase{"placesThree", en,
                 [] {
                     return R::places({"us", "fr", "de"});
                 },
                 "United States, France and Germany"},
        TextCase{"placesFourCounted", en,
                 [] {
                     return R::places({"us", "fr", "de", "it"});
                 },
                 "4 countries"},
        TextCase{"placesFourCountedFr", fr,
                 [] {
                     return R::places({"us", "fr", "de", "it"});
                 },
                 "4 pays"},
        TextCase{"placesUnknownCode", en, [] { return R::places({"q1"}); }, "Q1"},
        TextCase{"placesNone", en, [] { return R::places({}); }, ""},
        TextCase{"textAbsent", en, [] { return R::text(std::nullopt, ListingField::subtitle); },
                 "(empty)"},
        TextCase{"textEmptyFr", fr, [] { return R::text("", ListingField::subtitle); }, "(vide)"},
        TextCase{"textVersion", fr, [] { return R::text("2.1", ListingField::version); }, "2.1"},
        TextCase{"textQuoted", en, [] { return R::text("Plan it", ListingField::subtitle); },
                 "“Plan it”"},
        TextCase{"textQuotedFr", fr, [] { return R::text("Plan it", ListingField::subtitle); },
                 "« Plan it »"},
        TextCase{"withoutScreenshots", en,
                 [] { return owned(R::without(ListingField::screenshotsHash)); },
                 "New screenshots."},
        TextCase{"withoutIconFr", fr, [] { return owned(R::without(ListingField::icon)); },
                 "Une nouvelle icône."},
        TextCase{"withoutDescriptionFr", fr,
                 [] { return owned(R::without(ListingField::descriptionHash)); },
                 "Réécrite : le store ne montre que le nouveau texte."}),
    testing::textCaseName);

INSTANTIATE_TEST_SUITE_P(
    History, RivalChangeTexts,
    ::testing::Values(TextCase{"eyebrowIPad", fr, [] { return R::historyEyebrow(Store::iPad); },
                               "Historique de la fiche · App Store · iPad"},
                      TextCase{"eyebrowMac", en, [] { return R::historyEyebrow(Store::mac); },
                               "Listing History · Mac App Store"},
                      TextCase{"reading", en,
                               [] {
                                   return R::reading(Day{2026, 3, 5}, {"fr", "us"});
                               },
                               "Read every day since 5 March (France and United States)."},
                      TextCase{"readingFr", fr,
                               [] {
                                   return R::reading(Day{2026, 3, 5}, {"fr"});
                               },
                               "Lue chaque jour depuis le 5 mars (France)."},
                      TextCase{"readingNoCountry", en,
                               [] {
                                   return R::reading(Day{2026, 3, 5}, {});
                               },
                               "Read every day since 5 March."},
                      TextCase{"nothingSinceFr", fr,
                               [] {
                                   return R::nothingSince(Day{2026, 12, 1});
                               },
                               "Aucun changement vu depuis le 1 décembre."}),
    testing::textCaseName);

INSTANTIATE_TEST_SUITE_P(
    Alerts, RivalChangeTexts,
    ::testing::Values(
        TextCase{"itsNamePlay", en,
                 [] { return owned(R::its(ListingField::name, Store::googlePlay)); }, "its title"},
        TextCase{"itsNameApple", fr,
                 [] { return owned(R::its(ListingField::name, Store::appStore)); }, "son nom"},
        TextCase{"itsShortDescriptionFr", fr,
                 [] { return owned(R::its(ListingField::shortDescription, Store::googlePlay)); },
                 "sa description courte"},
        TextCase{"itsIcon", en, [] { return owned(R::its(ListingField::icon, Store::mac)); },
                 "its listing"},
        TextCase{"oneChange", en,
                 [] {
                     return R::alert(
                         "Acme", Store::appStore,
                         {change(ListingField::subtitle, std::nullopt, "Plan it", {"fr", "cn"})});
                 },
                 "Acme changed its subtitle on the App Store (France and China): (empty) → "
                 "“Plan it”."},
        TextCase{"oneChangeFr", fr,
                 [] {
                     return R::alert("Acme", Store::mac,
                                     {change(ListingField::version, "2.0", "2.1", {"fr"})});
                 },
                 "Acme a changé sa fiche sur le Mac App Store (France) : 2.0 → 2.1."},
        TextCase{"oneNameChangePlay", en,
                 [] {
                     return R::alert("Acme", Store::googlePlay,
                                     {change(ListingField::name, "Old", "New", {"us"})});
                 },
                 "Acme changed its title on Google Play (United States): “Old” → “New”."},
        TextCase{"severalChanges", en,
                 [] {
                     return R::alert("Acme", Store::googlePlay,
                                     {change(ListingField::name, "Old", "New", {"us"}),
                                      change(ListingField::promotionalText, "", "Sale",
                                             {"us", "fr", "de", "it"})});
                 },
                 "Acme changed its listing on Google Play: title “Old” → “New” (United States); "
                 "promotional text (empty) → “Sale” (4 countries)."},
        TextCase{"severalChangesFr", fr,
                 [] {
                     return R::alert("Acme", Store::appStore,
                                     {change(ListingField::name, "A", "B", {"fr"}),
                                      change(ListingField::version, "1", "2", {"fr"})});
                 },
                 "Acme a changé sa fiche sur l'App Store : nom « A » → « B » (France) ; version "
                 "1 → 2 (France)."}),
    testing::textCaseName);

TEST(RivalChangeTexts, doneIsOneText)
{
    EXPECT_EQ(&Strings::LocalWords::done, &Strings::Guide::done);
}

} // namespace
} // namespace tallisk
