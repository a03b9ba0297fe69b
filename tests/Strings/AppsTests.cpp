/*
 * Checks the texts that the apps, ideas and settings pages build, in English and in French. Each
 * row holds a language, a call and the exact text it must give, and the parameterised test hands
 * the row to expectComposedCase. That function puts the language in force before making the call,
 * which is why rows carry lambdas and not strings built beforehand. A separate plain test compares
 * addresses to keep words shared between pages in one definition.
 */
#include "Strings/Apps.h"
#include "Strings/Export.h"
#include "Strings/Ideas.h"
#include "Strings/Nav.h"
#include "Strings/Settings.h"
#include "Strings/Sidebar.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace S = Strings;

// The texts of the apps, keyword ideas and settings pages.
class PageTexts : public testing::TextTable {};

// A row can fail twice: for differing from its expected text and for breaking a typographic rule,
// so a mistake copied into the expected text is still caught.
TEST_P(PageTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Inside tallisk, plain testing means tallisk::testing, so GoogleTest's Values needs the leading
// ::. The French counts pin 1 as singular and 0 as plural. With no name, "Retirer  ?" keeps two
// spaces, one from before the name and one from before the question mark.
INSTANTIATE_TEST_SUITE_P(
    Apps, PageTexts,
    ::testing::Values(
        TextCase{"trackedOne", en, [] { return S::Apps::keywordsTracked(1); }, "1 keyword tracked"},
        TextCase{"trackedOneFr", fr, [] { return S::Apps::keywordsTracked(1); }, "1 mot suivi"},
        TextCase{"trackedNoneFr", fr, [] { return S::Apps::keywordsTracked(0); }, "0 mots suivis"},
        TextCase{"removeQuestion", en, [] { return S::Apps::removeQuestion("Notes"); },
                 "Remove Notes?"},
        // An empty name leaves the pieces around it whole.
        TextCase{"removeNoName", en, [] { return S::Apps::removeQuestion(""); }, "Remove ?"},
        TextCase{"removeNoNameFr", fr, [] { return S::Apps::removeQuestion(""); }, "Retirer  ?"}),
    testing::textCaseName);

INSTANTIATE_TEST_SUITE_P(
    Ideas, PageTexts,
    ::testing::Values(
        TextCase{"countOne", en, [] { return S::Ideas::count(1, "France"); }, "1 idea · France"},
        TextCase{"countNoneFr", fr, [] { return S::Ideas::count(0, "France"); },
                 "0 idées · France"},
        TextCase{"countTwo", en, [] { return S::Ideas::count(2, "Italy"); }, "2 ideas · Italy"},
        TextCase{"ideasFor", en, [] { return S::Ideas::ideasFor("light meter"); },
                 "Ideas for “light meter”"},
        TextCase{"ideasForFr", fr, [] { return S::Ideas::ideasFor("posemètre"); },
                 "Idées pour « posemètre »"},
        TextCase{"addsToDailyFr", fr, [] { return S::Ideas::addsToDaily("météo"); },
                 "Ajoute « météo » à la mesure de chaque jour."},
        TextCase{"eyebrow", en, [] { return S::Ideas::eyebrow("France"); },
                 "Find Keywords · France"}),
    testing::textCaseName);

// wakeBehind gets the same time twice and still writes its whole sentence, so telling equal times
// apart is left to the caller.
INSTANTIATE_TEST_SUITE_P(
    Settings, PageTexts,
    ::testing::Values(
        TextCase{"wakeFailedEmptyFr", fr, [] { return S::Settings::wakeFailed(""); },
                 "Le système a refusé : "},
        TextCase{"wakeBehindEqualTimes", en,
                 [] { return S::Settings::wakeBehind("09:00", "09:00"); },
                 "The computer still wakes at 09:00, but the measurement is now at 09:00."},
        TextCase{"systemFr", fr, [] { return testing::owned(S::Settings::appearanceSystem()); },
                 "Comme l'ordinateur"},
        TextCase{"applyingFr", fr, [] { return testing::owned(S::Settings::applying()); },
                 "Réglage en cours…"}),
    testing::textCaseName);

TEST(PageTexts, sharedWordsAreOneText)
{
    // Addresses are compared, not words: a second definition with identical wording would fail
    // here, since it could later be changed without the first.
    EXPECT_EQ(&S::Apps::addApp, &S::Sidebar::addApp);
    EXPECT_EQ(&S::Apps::country, &S::Export::country);
    EXPECT_EQ(&S::Ideas::country, &S::Export::country);
    EXPECT_EQ(&S::Ideas::track, &S::Steps::track);
    EXPECT_EQ(&S::Ideas::tracked, &S::Steps::tracked);
    EXPECT_EQ(&S::Ideas::title, &S::Nav::findKeywords);
    EXPECT_EQ(&S::Settings::title, &S::Sidebar::settings);
    EXPECT_EQ(&S::Nav::settings, &S::Sidebar::settings);
    EXPECT_EQ(&S::Settings::appearanceSystem, &S::Settings::languageSystem);
    EXPECT_EQ(&S::Settings::language, &S::Reviews::languageColumn);
    EXPECT_EQ(&S::Settings::copy, &S::Steps::copy);
}

} // namespace
} // namespace tallisk
