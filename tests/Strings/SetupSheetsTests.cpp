/*
 * Pins the exact English and French wording of the texts built by Strings::Catalogue, Devices,
 * Connections and Guide. A table row is a TextCase: a test name, a language, a lambda that
 * composes the text, and the string expected from it. GoogleTest hands the rows one at a time to
 * the single TEST_P, which passes them on to testing::expectComposedCase. Because the call sits in
 * a lambda, the text is composed when the lambda runs, not when the table is built. The Guide
 * texts are checked apart, by searching their en and fr members for phrases.
 */
#include "Strings/Catalogue.h"
#include "Strings/Connections.h"
#include "Strings/Devices.h"
#include "Strings/Guide.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;
namespace Catalogue = Strings::Catalogue;
namespace Connections = Strings::Connections;
namespace Devices = Strings::Devices;

// Adds nothing to testing::TextTable but a suite name. GoogleTest ties the TEST_P and the
// instantiations below to this class, so a further table given the same suite name runs through
// the same check.
class SetupSheetTexts : public testing::TextTable {};

TEST_P(SetupSheetTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Catalogue is here a prefix for the generated test names, not the namespace alias, and must
// differ from the suite's other prefixes. Zero takes the plural in French too: othersKept(0) gives
// “0 autres apps”, keep(1) “1 app”. In fromAccount and fromPage, Store::mac reads as the App
// Store. fromPage leaves the name out when it is empty, but two spaces count as a name and come
// through untrimmed.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, SetupSheetTexts,
    ::testing::Values(
        TextCase{"addNone", en, [] { return Catalogue::add(0); }, "Add 0 Apps"},
        TextCase{"keepOneLowerCaseFr", fr, [] { return Catalogue::keep(1); }, "Garder 1 app"},
        TextCase{"ipadAccountIsTheAppStore", en,
                 [] { return Catalogue::fromAccount(Store::iPad, 1); },
                 "From your App Store Connect account: its one app, out or not."},
        TextCase{"macAccountIsTheAppStoreFr", fr,
                 [] { return Catalogue::fromAccount(Store::mac, 3); },
                 "Depuis ton compte App Store Connect : les 3 apps, sorties ou non."},
        TextCase{"playAccountNone", en, [] { return Catalogue::fromAccount(Store::googlePlay, 0); },
                 "From your Play Console account: all 0 apps."},
        TextCase{"namedPageOnTheMacIsTheAppStore", en,
                 [] { return Catalogue::fromPage(Store::mac, "Acme", 1); },
                 "From Acme's page on the App Store: 1 app."},
        TextCase{"namedPageFr", fr,
                 [] { return Catalogue::fromPage(Store::googlePlay, "Acme", 7); },
                 "Depuis la page développeur « Acme » sur Google Play : 7 apps."},
        TextCase{"unnamedPage", fr, [] { return Catalogue::fromPage(Store::appStore, "", 2); },
                 "Depuis la page développeur sur l'App Store : 2 apps."},
        TextCase{"spacesAreAName", en, [] { return Catalogue::fromPage(Store::appStore, "  ", 2); },
                 "From   's page on the App Store: 2 apps."},
        TextCase{"partialForTheMac", en, [] { return Catalogue::partial(Store::mac); },
                 "Apple's page lists 200 apps at most and no Mac app: connect App Store Connect "
                 "in Settings to see them all."},
        TextCase{"partialForTheIPadFr", fr, [] { return Catalogue::partial(Store::iPad); },
                 "La page d'Apple liste 200 apps au plus et aucune app Mac : connecte App Store "
                 "Connect dans Réglages pour toutes les voir."},
        TextCase{"othersKeptNone", fr, [] { return Catalogue::othersKept(0); },
                 "0 autres apps arrivent au lancement de la mesure, sans mots-clés."},
        TextCase{"addedOne", en, [] { return Catalogue::added(1); },
                 "1 app added: its keywords are set up from its own page."}),
    testing::textCaseName);

// An empty name is not replaced: addedNotOut("") keeps the space that follows the name, hence the
// leading space in the expected text. Zero again goes with the plural, “ses 0 mots”.
INSTANTIATE_TEST_SUITE_P(
    Devices, SetupSheetTexts,
    ::testing::Values(
        TextCase{"alsoOnIPhone", en, [] { return Devices::alsoOn(Store::appStore); },
                 "Also on iPhone"},
        TextCase{"alsoOnTheMacStore", en, [] { return Devices::alsoOn(Store::mac); },
                 "Also on the Mac"},
        TextCase{"alsoOnMacFr", fr, [] { return Devices::alsoOn(Store::mac); }, "Aussi sur Mac"},
        TextCase{"playIsItsNameAlone", fr, [] { return Devices::alsoOn(Store::googlePlay); },
                 "Google Play"},
        TextCase{"nowAlsoOnPlayKeepsTheArticle", en,
                 [] { return Devices::nowAlsoOn("Alpha", Store::googlePlay, 1); },
                 "Alpha is measured on the Google Play too, its 1 keyword from today."},
        TextCase{"nowAlsoOnIPadFr", fr, [] { return Devices::nowAlsoOn("Alpha", Store::iPad, 0); },
                 "Alpha est aussi mesurée sur iPad, ses 0 mots dès aujourd'hui."},
        TextCase{"emptyNameKeepsTheRest", en, [] { return Devices::addedNotOut(""); },
                 " added, not out yet: track its keywords below."},
        TextCase{"linked", fr, [] { return Devices::linked("Alpha", "1234567"); },
                 "Alpha est maintenant 1234567 : ses mots-clés et son historique restent."},
        TextCase{"storeSameWord", fr, [] { return owned(Devices::store()); }, "Store"}),
    testing::textCaseName);

// The count comes from the list itself, and the last two names are joined by “and” or “et”. An
// empty list still gives the colon and the space after it, so that trailing space belongs to the
// expected text.
INSTANTIATE_TEST_SUITE_P(
    Connections, SetupSheetTexts,
    ::testing::Values(
        TextCase{"seesOne", en, [] { return Connections::sees({"Alpha"}); }, "Sees 1 app: Alpha"},
        TextCase{"seesThree", en,
                 [] {
                     return Connections::sees({"Alpha", "Beta", "Gamma"});
                 },
                 "Sees 3 apps: Alpha, Beta and Gamma"},
        TextCase{"seesThreeFr", fr,
                 [] {
                     return Connections::sees({"Alpha", "Beta", "Gamma"});
                 },
                 "Voit 3 apps : Alpha, Beta et Gamma"},
        TextCase{"seesNone", en, [] { return Connections::sees({}); }, "Sees 0 apps: "},
        TextCase{"removeQuestionFr", fr, [] { return Connections::removeQuestion("AB12"); },
                 "Retirer la clé AB12 ?"},
        TextCase{"keyRowUnquoted", en, [] { return Connections::keyRow("AB12"); }, "Key AB12"},
        TextCase{"testFailedFr", fr, [] { return Connections::testFailed("clé refusée"); },
                 "Le test a échoué : clé refusée"}),
    testing::textCaseName);

// The guide keeps the console's own words: the administrator's straight apostrophe in `ads4`,
// Apple Ads' menus and error message in English under the French interface, and one ellipsis
// character in `play5`.
TEST(GuideTexts, keepTheConsolesOwnWords)
{
    namespace Guide = Strings::Guide;
    // The en and fr members are read directly, whatever language is in force. find matches exact
    // characters, so a typographic apostrophe in the guide would give npos and fail here.
    EXPECT_NE(Guide::ads4.en.find("administrator's Account"), std::string_view::npos);
    EXPECT_NE(Guide::ads1.fr.find("Account Settings › User Management › Invite Users"),
              std::string_view::npos);
    EXPECT_NE(Guide::ads2.fr.find("« Your account cannot be created at this time »"),
              std::string_view::npos);
    // The closing parenthesis has to follow the ellipsis character at once; three separate dots
    // would not match.
    EXPECT_NE(Guide::play5.en.find("gs://pubsite_prod_…)"), std::string_view::npos);
    EXPECT_NE(Guide::asc4.en.find("then Save in Keyring."), std::string_view::npos);
}

} // namespace
} // namespace tallisk
