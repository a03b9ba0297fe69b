/*
 * Checks the texts of the setup checklist and the navigation help, in English and French. Two
 * tables feed one parameterised test that compares composed sentences, mostly counts and store
 * names. A separate test makes sure that labels used in several places share one definition, so
 * that they can't drift apart.
 */
#include "Strings/Ideas.h"
#include "Strings/Nav.h"
#include "Strings/Onboarding.h"
#include "Strings/Reviews.h"
#include "Strings/Setup.h"
#include "Strings/SideNav.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace S = Strings;

using testing::en;
using testing::fr;
using testing::owned;

class SetupNavTexts : public testing::TextTable {};

// The language comes from the row and not from this body, so English and French rows can be mixed
// freely in a table.
TEST_P(SetupNavTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Mac and iPhone apps both lead to App Store Connect, while Google Play leads to the Play Console.
// firstWeekDetail inserts its date untouched, as "12 Mar" and "12/03" show, so the caller must
// format it for the language first.
INSTANTIATE_TEST_SUITE_P(
    Checklist, SetupNavTexts,
    ::testing::Values(
        TextCase{"progressNone", en, [] { return S::Setup::progress(0, 5); }, "0 of 5 done"},
        TextCase{"progressNoneFr", fr, [] { return S::Setup::progress(0, 5); }, "0 sur 5 faits"},
        TextCase{"progressAll", en, [] { return S::Setup::progress(5, 5); }, "5 of 5 done"},
        TextCase{"keywordsDetail", en, [] { return S::Setup::keywordsDetail(5); },
                 "5 or more, each in the countries you sell in: the more you track, the more "
                 "you see."},
        TextCase{"keywordsDetailFr", fr, [] { return S::Setup::keywordsDetail(5); },
                 "5 ou plus, chacun dans les pays où tu vends : plus tu en suis, plus tu en "
                 "vois."},
        TextCase{"connectMac", en, [] { return owned(S::Setup::storeConnection(Store::mac)); },
                 "Connect App Store Connect"},
        TextCase{"connectPlay", en,
                 [] { return owned(S::Setup::storeConnection(Store::googlePlay)); },
                 "Connect the Play Console"},
        TextCase{"connectPlayFr", fr,
                 [] { return owned(S::Setup::storeConnection(Store::googlePlay)); },
                 "Connecte la Play Console"},
        TextCase{"connectIPhoneFr", fr,
                 [] { return owned(S::Setup::storeConnection(Store::appStore)); },
                 "Connecte App Store Connect"},
        TextCase{"firstWeekDetail", en, [] { return S::Setup::firstWeekDetail("12 Mar"); },
                 "Each day is measured by itself. The week's changes show from 12 Mar."},
        TextCase{"firstWeekDetailFr", fr, [] { return S::Setup::firstWeekDetail("12/03"); },
                 "Chaque jour se mesure tout seul. Les évolutions sur 7 jours s'affichent dès le "
                 "12/03."}),
    testing::textCaseName);

// In French too, 0 takes the plural, "0 mots-clés suivis", and only 1 is singular. The participle
// has to agree along with the noun: "suivi" against "suivis", "suggéré" against "suggérés".
INSTANTIATE_TEST_SUITE_P(
    Navigation, SetupNavTexts,
    ::testing::Values(TextCase{"keywordsHelpOne", en, [] { return S::Nav::keywordsHelp(1); },
                               "1 keyword tracked"},
                      TextCase{"keywordsHelpOneFr", fr, [] { return S::Nav::keywordsHelp(1); },
                               "1 mot-clé suivi"},
                      TextCase{"keywordsHelpZero", en, [] { return S::Nav::keywordsHelp(0); },
                               "0 keywords tracked"},
                      TextCase{"keywordsHelpZeroFr", fr, [] { return S::Nav::keywordsHelp(0); },
                               "0 mots-clés suivis"},
                      TextCase{"keywordsHelpTwelve", en, [] { return S::Nav::keywordsHelp(12); },
                               "12 keywords tracked"},
                      TextCase{"toDoHelpThree", en, [] { return S::Nav::toDoHelp(3); },
                               "3 changes suggested by your measurements"},
                      TextCase{"toDoHelpThreeFr", fr, [] { return S::Nav::toDoHelp(3); },
                               "3 changements suggérés par tes mesures"},
                      TextCase{"toDoHelpOneFr", fr, [] { return S::Nav::toDoHelp(1); },
                               "1 changement suggéré par tes mesures"}),
    testing::textCaseName);

// Checks identity by address. Giving one of these names its own definition makes the test fail
// even if the words are equal, because a later change to one would leave the other behind.
TEST(SetupNavTexts, sharedFormsAreOneText)
{
    EXPECT_EQ(&S::Setup::keywordsAction, &S::Nav::findKeywords);
    // Together with the line before, this ties three names to one text: the checklist action, the
    // ideas title and the navigation entry. Rewording one rewords all three, so the new words must
    // fit both as a button and as a title.
    EXPECT_EQ(&S::Ideas::title, &S::Nav::findKeywords);
    EXPECT_EQ(&S::Reviews::openSettings, &S::Setup::connectAction);
    EXPECT_EQ(&S::SideNav::addOrRemoveApps, &S::Nav::addOrRemoveApps);
    EXPECT_EQ(&S::Nav::keywords, &S::Keywords::title);
}

} // namespace
} // namespace tallisk
