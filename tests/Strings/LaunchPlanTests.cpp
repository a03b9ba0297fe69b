/*
 * Checks the wording of the launch plan: the page that follows an app before its release, and the
 * step for writing its store listing. Two tables of composed texts run through one parameterised
 * test, each row under its own language. Separate tests then check the texts that depend on the
 * store, where Google Play has its own wording and the App Store stores share theirs, and the
 * words borrowed from other catalogues, which must be the same objects.
 */
#include "Strings/Market.h"
#include "Strings/Plan.h"
#include "Strings/SideNav.h"
#include "Strings/TextHelpers.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace Plan = Strings::Plan;

// Holds no state, so rows can't affect one another through the fixture. Both tables below attach
// to it.
class LaunchPlanTexts : public testing::TextTable {};

TEST_P(LaunchPlanTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Counts choose the form. One keyword gives "1 keyword measured" in the header and three give
// "mots-clés mesurés"; keywordsMeasured sets only the country in the plural, so (1, 3) reads "1
// measured every day, in 3 countries." For smallApps, zero becomes a word in French, "aucune", not
// a digit. The flag of popularityHelp picks the source that is named: false gives Apple's
// popularity and true an estimated demand. Its rows use 0 and 100, the two ends of the scale it
// prints.
INSTANTIATE_TEST_SUITE_P(
    Page, LaunchPlanTexts,
    ::testing::Values(
        TextCase{"done", en, [] { return Plan::done(0, 4); }, "0 of 4 done"},
        TextCase{"doneFr", fr, [] { return Plan::done(0, 4); }, "0 sur 4 faites"},
        TextCase{"headerOne", en, [] { return Plan::header("Google Play", 1, "France"); },
                 "Google Play, 1 keyword measured before launch: France"},
        TextCase{"headerFr", fr,
                 [] { return Plan::header("App Store · iPad", 3, "France et Belgique"); },
                 "App Store · iPad, 3 mots-clés mesurés avant la sortie : France et Belgique"},
        TextCase{"headerNoKeyword", en, [] { return Plan::headerNoKeyword("Mac App Store"); },
                 "Mac App Store, no keyword measured yet"},
        TextCase{"oneInOne", en, [] { return Plan::keywordsMeasured(1, 1); },
                 "1 measured every day, in 1 country."},
        TextCase{"twelveInOneFr", fr, [] { return Plan::keywordsMeasured(12, 1); },
                 "12 mesurés chaque jour, dans 1 pays."},
        TextCase{"oneInThree", en, [] { return Plan::keywordsMeasured(1, 3); },
                 "1 measured every day, in 3 countries."},
        TextCase{"writtenInNotYet", en, [] { return Plan::writtenInNotYet("English", "French"); },
                 "Written in English. French not yet."},
        TextCase{"writtenInNotYetFr", fr,
                 [] { return Plan::writtenInNotYet("anglais", "français"); },
                 "Écrite en anglais. Pas encore en français."},
        TextCase{"notWrittenYet", en, [] { return Plan::notWrittenYet("English and German"); },
                 "Not written yet, in English and German."},
        TextCase{"smallAppsNoneFr", fr, [] { return Plan::smallApps(0); }, "aucune sous 100 notes"},
        TextCase{"smallAppsOne", en, [] { return Plan::smallApps(1); }, "1 under 100 ratings"},
        TextCase{"smallAppsThree", en, [] { return Plan::smallApps(3); }, "3 under 100 ratings"},
        TextCase{"smallAppsHelp", en, [] { return Plan::smallAppsHelp(2, 9); },
                 "Apps of its top 10 with fewer than 100 ratings: 2 of the 9 whose ratings are "
                 "known. Where small apps rank, a new one can too."},
        TextCase{"applesPopularity", en, [] { return Plan::popularityHelp(0, false); },
                 "Apple's popularity 0/100."},
        TextCase{"estimatedDemandFr", fr, [] { return Plan::popularityHelp(100, true); },
                 "Demande estimée 100/100, d'après les suggestions du store pendant la frappe."}),
    testing::textCaseName);

// Lengths are grouped by language: 4321 gives "4,321" in English, and in French the groups are
// parted by U+202F, a narrow no-break space. It is written as an escape because it would look like
// a plain space in the source. topIsIn and topIsMissing add the quote marks themselves, so they
// take the bare keyword; passing a quoted one would double the marks. chip and nothingYet likewise
// take a bare name.
INSTANTIATE_TEST_SUITE_P(
    WriteYourListing, LaunchPlanTexts,
    ::testing::Values(
        TextCase{"tooLongGrouped", en, [] { return Plan::descriptionTooLong(4321, 4000); },
                 "The description is 4,321 characters long: 4,000 at most."},
        TextCase{"tooLongGroupedFr", fr, [] { return Plan::descriptionTooLong(4321, 4000); },
                 "La description fait 4\u202F321 caractères : 4\u202F000 au plus."},
        TextCase{"cutShortDescription", en, [] { return Plan::cut(Plan::cutShortDescription()); },
                 "At a phone's width the store cuts the short description: what follows the dots "
                 "is not seen in search."},
        TextCase{"cutTwoFieldsFr", fr,
                 [] {
                     // The pieces are fetched inside the lambda, so the field names and the
                     // joining "et" come out in the same language as the sentence: "le nom" and
                     // "le sous-titre" become "le nom et le sous-titre".
                     return Plan::cut(Strings::list(
                         {std::string(Plan::cutName()), std::string(Plan::cutSubtitle())}));
                 },
                 "À la largeur d'un téléphone, le store coupe le nom et le sous-titre : ce qui "
                 "suit les points ne se voit pas dans la recherche."},
        TextCase{"topAcrossTheFields", en,
                 [] { return Plan::topIsIn("habit tracker", Plan::acrossTheFields()); },
                 "“habit tracker”, the most searched of your keywords, is spread across the "
                 "fields."},
        TextCase{"topIsMissingFr", fr, [] { return Plan::topIsMissing("suivi"); },
                 "« suivi », le plus cherché de tes mots-clés, n'est pas dans la fiche."},
        TextCase{"chip", en, [] { return Plan::chip("Habits"); }, "Habits, not out yet"},
        TextCase{"nothingYetFr", fr, [] { return Plan::nothingYet("allemand"); },
                 "Rien d'écrit pour l'instant en allemand."}),
    testing::textCaseName);

// One test: is the store Google Play. The three App Store stores share every form.
TEST(LaunchPlanTexts, storeFormsSplitGooglePlayFromTheAppStores)
{
    // Stays open to the end of the test, since the two exact sentences at the bottom are the
    // English ones.
    const Strings::ScopedLanguage english(UILanguage::en);
    using Form = std::string_view (*)(Store);
    // Naming the pointer type lets forms with different names share one loop, and makes each of
    // them take a Store and return a view. A new form that depends on the store belongs in this
    // list.
    for (const Form form : {Form{Plan::intro}, Form{Plan::fitsWhole}, Form{Plan::checkOnce},
                            Form{Plan::prepareNeedsTheApp}, Form{Plan::prepareLater}}) {
        // Views compare by their characters, so this holds whether or not the stores return the
        // same constant.
        EXPECT_EQ(form(Store::appStore), form(Store::iPad));
        EXPECT_EQ(form(Store::appStore), form(Store::mac));
        // Without this check, a form that ignored its store would pass the two above.
        EXPECT_NE(form(Store::appStore), form(Store::googlePlay));
    }
    // The loop only shows that the wordings differ. These two sentences show that each one went to
    // the right store, which swapped branches would break.
    EXPECT_EQ(Plan::checkOnce(Store::googlePlay),
              "Each word appears once across the title and short description.");
    EXPECT_EQ(Plan::prepareLater(Store::mac),
              "Once the app exists in App Store Connect, Prepare puts this into its next version "
              "without submitting it.");
}

TEST(LaunchPlanTexts, sharedWordsAreOneText)
{
    // Same address, so the navigation and the page can't name the plan differently after an edit
    // to one of them. The entries below follow the same rule for the market and proposal words.
    EXPECT_EQ(&Plan::launchPlan, &Strings::SideNav::launchPlan);
    EXPECT_EQ(&Plan::stepKeywords, &Strings::Market::keywords);
    EXPECT_EQ(&Plan::inTheName, &Strings::Market::inName);
    EXPECT_EQ(&Plan::notMeasuredYet, &Strings::ProposalText::notMeasuredYet);
}

} // namespace
} // namespace tallisk
