/*
 * Checks the English and French texts around an import: the preview of what would be added, what
 * is left out, which lines were skipped and how it ended. Each row composes its text in a lambda,
 * and the parameterised test hands the row to the shared text check. Inputs are small literals, so
 * joining words, grouping and number agreement can be read straight from a row.
 */
#include "Strings/Import.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace ImportStrings = Strings::Import;
using ImportSkip = AstroImport::Skip::Reason;

// Builds a plan in which only two figures vary; the 4 keywords and 3 countries stay even when
// there are no searches. So planOf(12, 0) must read "12 searches to add: 4 keywords in 3
// countries", while with 0 searches those two figures drop out and alreadyTracked decides: 5 adds
// that everything is already tracked, 0 says just that there is nothing to add.
AstroImport::Plan planOf(std::int64_t searches, std::int64_t alreadyTracked)
{
    AstroImport::Plan plan;
    plan.searches = searches;
    plan.keywords = 4;
    plan.countries = 3;
    plan.alreadyTracked = alreadyTracked;
    return plan;
}

class ImportTexts : public testing::TextTable {};

TEST_P(ImportTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// searches() makes each of its three numbers agree separately, and a first argument of 0 replaces
// the whole sentence whatever the others are. It isn't given the already tracked count, so the
// shorter text for an import with nothing in it comes from summary(). In outside(), "CN" and "cn"
// both become the country's name, so the code's case doesn't matter there.
INSTANTIATE_TEST_SUITE_P(
    Preview, ImportTexts,
    ::testing::Values(
        TextCase{"eachPieceSingular", en, [] { return ImportStrings::searches(1, 1, 1); },
                 "1 search to add: 1 keyword in 1 country"},
        TextCase{"eachPiecePlural", en, [] { return ImportStrings::searches(12, 4, 3); },
                 "12 searches to add: 4 keywords in 3 countries"},
        TextCase{"eachPiecePluralFr", fr, [] { return ImportStrings::searches(12, 4, 3); },
                 "12 recherches à ajouter : 4 mots-clés dans 3 pays"},
        TextCase{"noSearchWhateverTheRest", fr, [] { return ImportStrings::searches(0, 4, 3); },
                 "Rien à ajouter : tout est déjà suivi."},
        TextCase{"summaryOfTrackedOnly", en, [] { return ImportStrings::summary(planOf(0, 5)); },
                 "Nothing to add: everything is already tracked."},
        TextCase{"summaryOfNothing", fr, [] { return ImportStrings::summary(planOf(0, 0)); },
                 "Rien à ajouter."},
        TextCase{"summaryOfSearches", en, [] { return ImportStrings::summary(planOf(12, 0)); },
                 "12 searches to add: 4 keywords in 3 countries"},
        TextCase{"newAppMarked", en,
                 [] {
                     // The flag marks an app as new, and the note follows just that app's name;
                     // "Alpha" stays bare.
                     return ImportStrings::apps({{"Alpha", false}, {"Beta", true}});
                 },
                 "2 apps: Alpha and Beta (new, added as yours)"},
        TextCase{"oneAppFr", fr,
                 [] {
                     return ImportStrings::apps({{"Alpha", true}});
                 },
                 "1 app : Alpha (nouvelle, ajoutée comme la tienne)"},
        TextCase{"alreadyTrackedNoneFr", fr, [] { return ImportStrings::alreadyTracked(0); },
                 "0 déjà suivies"},
        TextCase{"outsideChinaOnly", en, [] { return ImportStrings::outside({"CN"}); },
                 "Left out: China (not among the countries Ranquill measures)"},
        TextCase{"outsidePluralHeadFr", fr, [] { return ImportStrings::outside({"cn"}); },
                 "Laissés de côté : Chine (hors des pays que mesure Ranquill)"},
        TextCase{"unreleasedTwoFr", fr,
                 [] {
                     return ImportStrings::unreleased({"Alpha", "Beta"});
                 },
                 "Laissées de côté : Alpha et Beta, des apps qu'Astro garde avant leur sortie "
                 "(elles n'ont pas encore d'identifiant App Store)"},
        TextCase{"otherStoreByItsName", en,
                 [] {
                     return ImportStrings::otherStores({{"Gamma", "tvos"}});
                 },
                 "Left out: Gamma (Apple TV), an app on a store Ranquill doesn't measure"},
        TextCase{"otherStoreCaseKept", en,
                 [] {
                     // Store codes, unlike country codes, are matched with their case: "tvos"
                     // becomes "Apple TV", but "TVOS" isn't recognised and is shown as given, so
                     // the app is still reported.
                     return ImportStrings::otherStores({{"Gamma", "TVOS"}});
                 },
                 "Left out: Gamma (TVOS), an app on a store Ranquill doesn't measure"},
        TextCase{"otherStoresFr", fr,
                 [] {
                     return ImportStrings::otherStores({{"Gamma", "macos"}, {"Delta", "visionos"}});
                 },
                 "Laissées de côté : Gamma (Mac) et Delta (Apple Vision Pro), des apps de stores "
                 "que Ranquill ne mesure pas"}),
    testing::textCaseName);

INSTANTIATE_TEST_SUITE_P(
    SkippedAndDone, ImportTexts,
    ::testing::Values(
        TextCase{"eightLines", en,
                 [] {
                     // Five numbers are named and the rest are counted: 8 - 5 = 3. With exactly
                     // five, as in the next row, nothing is left over and the last number is
                     // joined with "and".
                     return ImportStrings::lineNumbers({1, 2, 3, 4, 5, 6, 7, 8});
                 },
                 "lines 1, 2, 3, 4, 5 and 3 more"},
        TextCase{"fiveLines", en,
                 [] {
                     return ImportStrings::lineNumbers({1, 2, 3, 4, 5});
                 },
                 "lines 1, 2, 3, 4 and 5"},
        TextCase{"oneLine", en, [] { return ImportStrings::lineNumbers({9}); }, "line 9"},
        TextCase{"oneSkipped", en,
                 [] {
                     return ImportStrings::skipped({{4, ImportSkip::noKeyword}});
                 },
                 "1 line skipped: without a keyword (line 4)"},
        TextCase{"groupsCountedInOrder", en,
                 [] {
                     // Lines with the same reason are gathered even when another lies between
                     // them: 2 and 5 form one group, 3 the other. With two groups each shows its
                     // own count, and these add up to the total, 2 + 1 = 3.
                     return ImportStrings::skipped({{2, ImportSkip::noApp},
                                                    {3, ImportSkip::noKeyword},
                                                    {5, ImportSkip::noApp}});
                 },
                 "3 lines skipped: 2 without an app id (lines 2 and 5), 1 without a keyword (line "
                 "3)"},
        TextCase{"groupsCountedInOrderFr", fr,
                 [] {
                     // The same three lines, with the one lacking a keyword first. The app id
                     // group still leads, so the groups don't simply follow the order of the
                     // input.
                     return ImportStrings::skipped({{3, ImportSkip::noKeyword},
                                                    {2, ImportSkip::noApp},
                                                    {5, ImportSkip::noApp}});
                 },
                 "3 lignes ignorées : 2 sans identifiant d'app (lignes 2 et 5), 1 sans mot-clé "
                 "(ligne 3)"},
        TextCase{"oneGroupUncountedFr", fr,
                 [] {
                     // With a single reason the total already says how many, so the group's own
                     // count is dropped.
                     return ImportStrings::skipped({{6, ImportSkip::unreadable},
                                                    {7, ImportSkip::unreadable},
                                                    {8, ImportSkip::unreadable}});
                 },
                 "3 lignes ignorées : illisibles (lignes 6, 7 et 8)"},
        TextCase{"doneOne", fr, [] { return ImportStrings::done(1, {"Alpha"}); },
                 "1 recherche ajoutée pour Alpha : mesurée dès la prochaine mesure."},
        TextCase{"doneMany", en,
                 [] {
                     // Zero takes the plural, and the app names are still listed.
                     return ImportStrings::done(0, {"Alpha", "Beta"});
                 },
                 "0 searches added for Alpha and Beta: measured from the next run."},
        TextCase{"failed", en, [] { return ImportStrings::failed("the disk is full"); },
                 "The import stopped: the disk is full. Nothing was imported."},
        TextCase{"viaAstro", fr, [] { return ImportStrings::viaAstro("5 mars"); },
                 "via Astro, 5 mars"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
