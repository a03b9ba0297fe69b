/*
 * Checks the exact wording of the texts composed around a proposal: what is found wrong in a
 * draft, what the page says about it, and what the report states on its cost and its kept words.
 * One parameterised test serves three groups of cases, each holding a language, a builder and the
 * sentence expected. The builders take plain numbers, names and text already formatted, so the
 * cases need no proposal, store or network behind them.
 */
#include "Strings/Fiche.h"
#include "Strings/Finding.h"
#include "Strings/Keep.h"
#include "Strings/ProposalText.h"
#include "Strings/Proposer.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;

// The proposer's page and column texts, its findings' sentences and the proposal report.
class ProposerTexts : public testing::TextTable {};

// Runs once per case of the three groups below. GoogleTest puts the group's name in front of the
// test's, so inDescriptionZero can stand in both Page and Report, but two cases of one group may
// not share a name.
TEST_P(ProposerTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

namespace P = Strings::Proposer;
namespace F = Strings::Finding;
namespace R = Strings::ProposalText;
namespace Keep = Strings::Keep;

// The counts are handed over ready made and have to agree with each other: 34 characters for 30
// allowed are 4 too many, and 1000 of 2000 leave 1000 unused. They are printed without grouping.
// French needs care around names: "de" stands unchanged before Google Play but contracts to "du"
// before Mac App Store, and "que" is never elided before the product name. An empty field gets no
// colon, since nothing follows it.
INSTANTIATE_TEST_SUITE_P(
    Findings, ProposerTexts,
    ::testing::Values(
        TextCase{"tooLong", en, [] { return F::tooLong("Subtitle", 34, 30, 4); },
                 "Subtitle: 34/30 characters, 4 too many"},
        TextCase{"tooLongByOneFr", fr, [] { return F::tooLong("Sous-titre", 31, 30, 1); },
                 "Sous-titre : 31/30 caractères, 1 de trop"},
        TextCase{"ungrouped", en, [] { return F::underFilled("Keywords", 1000, 2000, 1000); },
                 "Keywords: 1000/2000 characters, 1000 unused"},
        TextCase{"emptyHasNoColon", fr, [] { return F::empty("Titre"); }, "Titre vide"},
        TextCase{"unknownFactFr", fr, [] { return F::unknownFact(12); },
                 "Un mot visé renvoie à une mesure qui n'existe pas (n° 12)"},
        TextCase{"targetMissing", en, [] { return F::targetMissing("scan"); },
                 "“scan” is targeted but doesn’t appear in the proposed text"},
        TextCase{"removedNoElisionFr", fr,
                 [] { return F::removedWithoutReason("Mots-clés", "pdf"); },
                 "Mots-clés : « pdf » est retiré sans mesure qui le justifie (un mot que "
                 "Ranquill ne mesure pas est inconnu, pas inutile)"},
        TextCase{"notAFieldFr", fr,
                 [] { return F::notAField("subtitle", Store::googlePlay, "title, short"); },
                 "« subtitle » n'est pas un champ de Google Play : title, short"},
        TextCase{"notAFieldContractsBeforeTheMacAppStoreFr", fr,
                 [] { return F::notAField("title", Store::mac, "name"); },
                 "« title » n'est pas un champ du Mac App Store : name"}),
    testing::textCaseName);

// Arguments go in exactly as given, with no trimming around an empty one: an empty name leaves two
// spaces in "No proposal in  yet.", and an empty detail leaves the space that ends "Prepared on 3
// Jun. ". A count of zero has a wording of its own, "not in the description", where 3 gives "×3".
// The help variant begins with its own separator, " · ", so that it can be appended to another
// text.
INSTANTIATE_TEST_SUITE_P(
    Page, ProposerTexts,
    ::testing::Values(
        TextCase{"noProposalEmptyName", en, [] { return P::noProposalYet(""); },
                 "No proposal in  yet."},
        TextCase{"noProposalEmptyNameFr", fr, [] { return P::noProposalYet(""); },
                 "Pas encore de proposition en ."},
        TextCase{"preparedOnEmptyDetail", en, [] { return P::preparedOn("3 Jun", ""); },
                 "Prepared on 3 Jun. "},
        TextCase{"notKeptOnThisComputerFr", fr, [] { return P::notKept("disque plein"); },
                 "Cette proposition n'a pas pu être gardée sur cet ordinateur (disque plein) : "
                 "copie ce qu'il te faut avant de quitter cette page."},
        TextCase{"prepareQuestionFr", fr, [] { return P::prepareQuestion("2.1"); },
                 "Préparer la version 2.1 dans App Store Connect ?"},
        TextCase{"readFailed", en, [] { return P::readFailed("disk full"); },
                 "Couldn’t read: disk full"},
        TextCase{"propose", fr, [] { return owned(P::propose()); }, "Proposer une fiche"},
        TextCase{"notMeasuredFr", fr, [] { return owned(P::notMeasured()); },
                 "Mot que Ranquill ne mesure pas encore."},
        TextCase{"charactersFr", fr, [] { return P::characters(34, 30); },
                 "34 caractères sur les 30 permis."},
        TextCase{"chipHelpFr", fr, [] { return P::chipHelp("pdf", "3e"); }, "pdf : 3e"},
        TextCase{"inDescriptionZero", en, [] { return P::inDescription(0); },
                 "not in the description"},
        TextCase{"inDescriptionThreeFr", fr, [] { return P::inDescription(3); }, "description ×3"},
        TextCase{"inDescriptionHelpOne", en, [] { return P::inDescriptionHelp(1); },
                 " · 1 times in the live long description"},
        TextCase{"inDescriptionHelpZeroFr", fr, [] { return P::inDescriptionHelp(0); },
                 " · absent de la description longue en ligne"},
        TextCase{"popularityShort", en, [] { return P::popularityShort(1200); }, "pop. 1200"},
        TextCase{"readOnFr", fr, [] { return P::readOn("3 juin"); }, "lue le 3 juin"},
        TextCase{"over", en, [] { return Strings::Fiche::over(30); },
                 "Longer than the 30 characters allowed."}),
    testing::textCaseName);

// Counts choose the wording here: 1 gives "1 call", while 0 and 2 give the plural. For a shared
// listing, 2 countries read "pour les deux" and 3 read "all of them", so the number has to match
// the names listed in the first argument. In the header a store label may hold the " · " separator
// itself. The keyring message is nested in the longer French sentence, and the joined text must
// show one full stop after the error number.
INSTANTIATE_TEST_SUITE_P(
    Report, ProposerTexts,
    ::testing::Values(
        TextCase{"inDescriptionZero", en, [] { return R::inDescription(0); },
                 "absent from the long description"},
        TextCase{"inDescriptionThree", en, [] { return R::inDescription(3); },
                 "long description ×3"},
        TextCase{"oneCall", en, [] { return R::calls(1); }, "1 call"},
        TextCase{"oneCallFr", fr, [] { return R::calls(1); }, "1 appel"},
        TextCase{"twoCalls", en, [] { return R::calls(2); }, "2 calls"},
        TextCase{"noCalls", en, [] { return R::calls(0); }, "0 calls"},
        TextCase{"sharedByTwoFr", fr, [] { return R::shared("France et Belgique", "fr-FR", 2); },
                 "Sur Google Play, France et Belgique montrent la même fiche (fr-FR) : une "
                 "seule proposition pour les deux."},
        TextCase{"sharedByThree", en, [] { return R::shared("a, b and c", "fr-FR", 3); },
                 "On Google Play, a, b and c show the same listing (fr-FR): one proposal for all "
                 "of them."},
        TextCase{"repairedCost", en,
                 [] {
                     // The cost line is plain concatenation, so any space or punctuation at a
                     // joint has to come from the pieces themselves. The note on the other model
                     // sits between the count and the colon; the French case leaves it out and
                     // must still read "appel : ". The token counts arrive as formatted strings,
                     // which is why "1,200" is passed here and the French case passes its own
                     // grouped form.
                     return R::proposedIn(R::calls(2)) + std::string(R::otherModel()) +
                            R::usage("1,200", "3", "4", "50");
                 },
                 "Proposed in 2 calls (another model answered): 1,200 tokens sent (3 cached, 4 "
                 "read from the cache) · 50 tokens written"},
        TextCase{"usageFr", fr,
                 [] { return R::proposedIn(R::calls(1)) + R::usage("1\u202F200", "3", "4", "50"); },
                 "Proposée en 1 appel : 1\u202F200 jetons envoyés (3 mis en cache, 4 relus du "
                 "cache) · 50 jetons écrits"},
        TextCase{"header", en,
                 [] { return R::header("Lens", "App Store · iPad", "France", "fr-FR", "3 Jun"); },
                 "Lens · App Store · iPad · France (fr-FR) · measurements of 3 Jun"},
        TextCase{"kept", en, [] { return Keep::kept("blue, sky"); },
                 "Kept for the custom product pages: blue, sky"},
        TextCase{"keyringFailedFr", fr, [] { return Keep::failed(Keep::keychain(-25300)); },
                 "Mots des pages produit personnalisées : inconnus — App Store Connect : "
                 "Trousseau illisible (erreur -25300). « Préparer » les relira et refusera d'en "
                 "retirer."},
        TextCase{"keyring", en, [] { return Keep::keychain(-25300); },
                 "Keyring unreadable (error -25300)."}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
