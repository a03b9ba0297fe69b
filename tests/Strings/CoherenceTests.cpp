/*
 * Pins the wording of sentences built around an app's name: whose positions are shown and in which
 * store, whose competitor an app is, which work still under way makes the user wait, and a message
 * prefixed with the app it concerns. The rows carry a language, a lambda and the expected text,
 * and one parameterized test runs them all. The lambdas defer the composing until a row is
 * checked, so no text is built while the table is being registered.
 */
#include "Strings/Coherence.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace CoherenceStrings = Strings::Coherence;

using testing::en;
using testing::fr;

class CoherenceTexts : public testing::TextTable {};

TEST_P(CoherenceTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The iPad is named as the App Store plus a suffix, "App Store · iPad", whereas the iPhone case is
// plain "App Store" and the Mac has a store name of its own. App names go in untouched, so French
// keeps "de Acme" without elision. Progress reads done, then total: 2 and 5 give "2 of 5" or "2
// sur 5". An empty message still leaves the prefix with its trailing space, "Acme: " in English
// and "Acme : " in French, where the colon also takes a space before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoherenceTexts,
    ::testing::Values(
        TextCase{"positionsForIPad", en,
                 [] { return CoherenceStrings::positionsFor("Acme", Store::iPad); },
                 "Positions for Acme, App Store · iPad"},
        TextCase{"positionsForIPadFr", fr,
                 [] { return CoherenceStrings::positionsFor("Acme", Store::iPad); },
                 "Positions pour Acme, App Store · iPad"},
        TextCase{"positionsForIPhone", en,
                 [] { return CoherenceStrings::positionsFor("Acme", Store::appStore); },
                 "Positions for Acme, App Store"},
        TextCase{"positionsForMac", fr,
                 [] { return CoherenceStrings::positionsFor("Acme", Store::mac); },
                 "Positions pour Acme, Mac App Store"},
        TextCase{"positionsForPlay", en,
                 [] { return CoherenceStrings::positionsFor("Acme", Store::googlePlay); },
                 "Positions for Acme, Google Play"},
        TextCase{"competitorOfFr", fr, [] { return CoherenceStrings::competitorOf("Acme"); },
                 "concurrent de Acme"},
        TextCase{"followRunElsewhere", en,
                 [] { return CoherenceStrings::followRunElsewhere("Acme", 2, 5); },
                 "Still adding the competitors found for Acme: 2 of 5. Try again once it ends."},
        TextCase{"followRunElsewhereFr", fr,
                 [] { return CoherenceStrings::followRunElsewhere("Acme", 2, 5); },
                 "Les concurrents trouvés pour Acme sont encore en cours d'ajout : 2 sur 5. "
                 "Réessaie une fois fini."},
        TextCase{"archiveBusy", en, [] { return CoherenceStrings::archiveBusy("Acme"); },
                 "The Internet Archive is still being read for Acme: one app at a time, at its "
                 "pace. Try again once it ends."},
        TextCase{"proposalUnderWayFr", fr,
                 [] { return CoherenceStrings::proposalUnderWay("Acme"); },
                 "Une proposition pour Acme est en route : réessaie une fois qu'elle est là."},
        TextCase{"aboutAppEmpty", en, [] { return CoherenceStrings::aboutApp("Acme", ""); },
                 "Acme: "},
        TextCase{"aboutAppEmptyFr", fr, [] { return CoherenceStrings::aboutApp("Acme", ""); },
                 "Acme : "},
        TextCase{"aboutApp", en, [] { return CoherenceStrings::aboutApp("Acme", "no connection"); },
                 "Acme: no connection"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
