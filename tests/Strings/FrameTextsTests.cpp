/*
 * Pins the wording of short interface texts in English and French: toolbar messages, progress
 * labels, list buttons and quotation marks. Each row of the table pairs a language with a lambda,
 * and the parameterised test hands the row to a shared helper that checks the composed text. A
 * separate test checks that some texts are shared objects, not equal copies.
 */
#include "Strings/Lists.h"
#include "Strings/Niche.h"
#include "Strings/Quoted.h"
#include "Strings/Settings.h"
#include "Strings/Toolbar.h"
#include "Strings/Work.h"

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

class FrameTexts : public testing::TextTable {};

TEST_P(FrameTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The rows are built when GoogleTest registers the tests, before a test body runs, so each text
// sits in a lambda and is composed only when that lambda is called. A language can change more
// than the words: 12 gives "Show All 12" in English but "Tout afficher (12)" in French. Empty
// input still gets its frame: quoted("") is two bare marks in English, and in French the spaces
// inside the marks stay too.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTexts,
    ::testing::Values(
        TextCase{"measureFailed", en, [] { return S::Toolbar::measureFailed("no connection"); },
                 "The measurement stopped: no connection"},
        TextCase{"measureFailedEmpty", en, [] { return S::Toolbar::measureFailed(""); },
                 "The measurement stopped: "},
        TextCase{"measureFailedFr", fr, [] { return S::Toolbar::measureFailed("x"); },
                 "La mesure s'est arrêtée : x"},
        TextCase{"notTrackedMac", en, [] { return S::Toolbar::notTracked("Mac"); },
                 "Mac: not tracked for this app"},
        TextCase{"notTrackedMacFr", fr, [] { return S::Toolbar::notTracked("Mac"); },
                 "Mac : pas suivi pour cette app"},
        TextCase{"adding", en, [] { return owned(S::Work::adding()); }, "Adding…"},
        TextCase{"addingFr", fr, [] { return owned(S::Work::adding()); }, "Ajout…"},
        TextCase{"measuringFr", fr, [] { return owned(S::Work::measuring()); }, "Mesure…"},
        TextCase{"addingProgress", en, [] { return S::Work::adding(3, 10); }, "Adding 3 of 10…"},
        TextCase{"addingProgressFr", fr, [] { return S::Work::adding(3, 10); }, "Ajout 3 sur 10…"},
        TextCase{"measuringProgress", en, [] { return S::Work::measuring(1, 2); },
                 "Measuring 1 of 2…"},
        TextCase{"measuringProgressFr", fr, [] { return S::Work::measuring(1, 2); },
                 "Mesure 1 sur 2…"},
        TextCase{"showAll", en, [] { return S::Lists::showAll(12); }, "Show All 12"},
        TextCase{"showAllFr", fr, [] { return S::Lists::showAll(12); }, "Tout afficher (12)"},
        TextCase{"showAllZero", en, [] { return S::Lists::showAll(0); }, "Show All 0"},
        // A plain decimal integer, with no grouping separator in either language.
        TextCase{"showAllUngrouped", en, [] { return S::Lists::showAll(2160); }, "Show All 2160"},
        TextCase{"showAllUngroupedFr", fr, [] { return S::Lists::showAll(2160); },
                 "Tout afficher (2160)"},
        TextCase{"quoted", en, [] { return S::quoted("photo editor"); }, "“photo editor”"},
        TextCase{"quotedFr", fr, [] { return S::quoted("photo editor"); }, "« photo editor »"},
        TextCase{"quotedEmpty", en, [] { return S::quoted(""); }, "“”"},
        TextCase{"quotedEmptyFr", fr, [] { return S::quoted(""); }, "«  »"}),
    testing::textCaseName);

TEST(FrameTexts, sharedTextsAreOneText)
{
    // Comparing addresses, not contents, means that a second definition with identical wording
    // would fail; both names must refer to one object.
    EXPECT_EQ(&S::Niche::stop, &S::Work::stop);
    EXPECT_EQ(&S::Settings::appearanceSystem, &S::Settings::languageSystem);
}

} // namespace
} // namespace tallisk
