/*
 * Checks the wording of the lines that tell where a rank comes from: the search that was made, the
 * servers that answered with the spread of ranks seen, and the comparison with the public site.
 * Small pieces such as a count or a range are checked alone, then inside the longer lines that
 * join them. Much of the care goes to optional parts, since a missing part has to take its
 * separator with it, and a line with no parts at all is no line.
 */
#include "Strings/Provenance.h"

#include "CatalogueChecks.h"

#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace Provenance = Strings::Provenance;

using testing::en;
using testing::fr;

// Turns an optional line into text that a case can compare, so the absence of a line is tested
// like any wording: no names and no spread give "(no line)". The parameters are taken by value,
// which lets a case pass a braced list, a fresh spread or std::nullopt directly.
std::string serversLineOf(std::vector<std::string> names, std::optional<std::string> spread)
{
    const auto line = Provenance::serversLine(names, spread);
    return line ? *line : "(no line)";
}

// All three groups below use this one fixture. The names of the cases become part of test names,
// so they have to be unique within their group and keep to letters, digits and underscores, as
// GoogleTest requires.
class ProvenanceTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ProvenanceTexts, readAsGivenInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// A count of zero and a missing count are different things: resultsRead(0) still gives " · 0
// results read", while searchLine with std::nullopt leaves the part out. The Mac and iPad cases
// both expect "iPhone" in the line, so the store passed in is not echoed as the device. Both
// languages use the plural for 0 and the singular for 1.
INSTANTIATE_TEST_SUITE_P(
    SearchLine, ProvenanceTexts,
    ::testing::Values(
        TextCase{"appStore", en,
                 [] {
                     // The results part brings its own leading " · ", so passing an empty string,
                     // as the next case does, removes the separator along with the count.
                     return Provenance::appStore("France", " · 250 results read",
                                                 "3 searches at 14:05");
                 },
                 "App Store app search (iPhone, France) · 250 results read · 3 searches at 14:05"},
        TextCase{"appStoreNoResults", en,
                 [] { return Provenance::appStore("France", "", "3 searches at 14:05"); },
                 "App Store app search (iPhone, France) · 3 searches at 14:05"},
        TextCase{"appStoreFr", fr,
                 [] { return Provenance::appStore("France", "", "3 mesures à 14:05"); },
                 "Recherche de l'app App Store (iPhone, France) · 3 mesures à 14:05"},
        TextCase{"googlePlay", en,
                 [] { return Provenance::googlePlay("Japan", " · 30 results read", "w"); },
                 "Google Play search (web, Japan) · 30 results read · w"},
        TextCase{"googlePlayFr", fr, [] { return Provenance::googlePlay("Japon", "", "w"); },
                 "Recherche Google Play (web, Japon) · w"},
        TextCase{"resultsReadZero", en, [] { return Provenance::resultsRead(0); },
                 " · 0 results read"},
        TextCase{"resultsReadZeroFr", fr, [] { return Provenance::resultsRead(0); },
                 " · 0 résultats lus"},
        TextCase{"oneSearch", en, [] { return Provenance::searches(1, "09:12"); },
                 "1 search at 09:12"},
        TextCase{"oneSearchFr", fr, [] { return Provenance::searches(1, "09:12"); },
                 "1 mesure à 09:12"},
        TextCase{"noSearch", en, [] { return Provenance::searches(0, "09:12"); },
                 "0 searches at 09:12"},
        TextCase{"searchesFr", fr, [] { return Provenance::searches(3, "14:05"); },
                 "3 mesures à 14:05"},
        TextCase{"provisional", en, [] { return Provenance::provisional(2, 3, "11:40"); },
                 "search 2 of 3 at 11:40, provisional"},
        TextCase{"provisionalFr", fr, [] { return Provenance::provisional(2, 3, "11:40"); },
                 "mesure 2 sur 3 à 11:40, provisoire"},
        TextCase{"lineOnTheMac", en,
                 [] { return Provenance::searchLine(Store::mac, "France", 15, "w"); },
                 "App Store app search (iPhone, France) · 15 results read · w"},
        TextCase{"lineOnGooglePlayFr", fr,
                 [] { return Provenance::searchLine(Store::googlePlay, "France", 30, "w"); },
                 "Recherche Google Play (web, France) · 30 résultats lus · w"},
        TextCase{"lineWithoutACount", en,
                 [] { return Provenance::searchLine(Store::iPad, "Italy", std::nullopt, "w"); },
                 "App Store app search (iPhone, Italy) · w"}),
    testing::textCaseName);

// The spread takes the lowest rank, the highest rank and a cap, and the cap itself is still
// inside: 3 to 15 with a cap of 15 is printed as it stands, while a highest rank of 16 becomes
// "more than 15", showing the cap and not the 16. The server label takes the singular for 1 only,
// so 0 reads "Serveurs", and it ends with a colon and a space ready for the names.
INSTANTIATE_TEST_SUITE_P(
    ServersAndSpread, ProvenanceTexts,
    ::testing::Values(
        TextCase{"oneServer", en, [] { return std::string(Provenance::servers(1)); },
                 "Apple server: "},
        TextCase{"servers", en, [] { return std::string(Provenance::servers(3)); },
                 "Apple servers: "},
        TextCase{"noServerFr", fr, [] { return std::string(Provenance::servers(0)); },
                 "Serveurs Apple : "},
        TextCase{"oneServerFr", fr, [] { return std::string(Provenance::servers(1)); },
                 "Serveur Apple : "},
        TextCase{"range", en, [] { return Provenance::range(3, 7); },
                 "rank from 3 to 7 depending on the search"},
        TextCase{"rangeFr", fr, [] { return Provenance::range(3, 7); },
                 "rang de 3 à 7 selon la mesure"},
        TextCase{"rangeBeyond", en, [] { return Provenance::rangeBeyond(40, 250); },
                 "rank from 40 to more than 250 depending on the search"},
        TextCase{"rangeBeyondFr", fr, [] { return Provenance::rangeBeyond(40, 250); },
                 "rang de 40 à plus de 250 selon la mesure"},
        TextCase{"spreadWithinTheCap", en, [] { return Provenance::spread(3, 15, 15); },
                 "rank from 3 to 15 depending on the search"},
        TextCase{"spreadBeyondTheCap", en, [] { return Provenance::spread(3, 16, 15); },
                 "rank from 3 to more than 15 depending on the search"},
        TextCase{"serversAndSpread", en,
                 [] {
                     // Both parts are present here: the names are joined by a comma and the spread
                     // follows after " · ". The highest rank, 7, is under the cap of 250, so the
                     // range is plain. With no names the spread opens the line and is capitalised,
                     // "rang" becoming "Rang", as a later case expects.
                     return serversLineOf({"a1", "b2"}, Provenance::spread(3, 7, 250));
                 },
                 "Apple servers: a1, b2 · rank from 3 to 7 depending on the search"},
        TextCase{"oneServerNoSpreadFr", fr, [] { return serversLineOf({"a1"}, std::nullopt); },
                 "Serveur Apple : a1"},
        TextCase{"spreadAloneIsCapitalised", fr,
                 [] { return serversLineOf({}, Provenance::spread(3, 7, 250)); },
                 "Rang de 3 à 7 selon la mesure"},
        TextCase{"noLine", en, [] { return serversLineOf({}, std::nullopt); }, "(no line)"}),
    testing::textCaseName);

// The figure of 12 is part of the sentence, as sameOrder takes no argument; it has to follow the
// number of results really compared. An empty reason leaves "Check inconclusive: " with its final
// space, since nothing is trimmed.
INSTANTIATE_TEST_SUITE_P(
    Checks, ProvenanceTexts,
    ::testing::Values(
        TextCase{"sameOrder", en, [] { return Provenance::sameOrder(); },
                 "Same order as the apps.apple.com search for the first 12 ✓"},
        TextCase{"sameOrderFr", fr, [] { return Provenance::sameOrder(); },
                 "Même ordre que la recherche du site apps.apple.com sur les 12 premiers ✓"},
        TextCase{"differentOrder", en, [] { return Provenance::differentOrder(); },
                 "Different order from the apps.apple.com search ⚠"},
        TextCase{"differentOrderFr", fr, [] { return Provenance::differentOrder(); },
                 "Ordre différent de la recherche du site apps.apple.com ⚠"},
        TextCase{"noCrossCheck", en, [] { return Provenance::noCrossCheck(); },
                 "No check against apps.apple.com that day"},
        TextCase{"noCrossCheckFr", fr, [] { return Provenance::noCrossCheck(); },
                 "Contrôle avec le site apps.apple.com impossible ce jour-là"},
        TextCase{"inconclusiveEmpty", en, [] { return Provenance::inconclusive(""); },
                 "Check inconclusive: "},
        TextCase{"inconclusiveFr", fr, [] { return Provenance::inconclusive("pas de réponse"); },
                 "Contrôle non concluant : pas de réponse"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
