/*
 * Pins the exact English and French wording of the chart texts: category names, the sentence for
 * an app outside its charts, chart titles and the top-N note. Each table row holds a name, a
 * language, a lambda that composes the text and the text expected, and the parameterized test
 * hands one row at a time to the shared check. The reason given when a store has no charts is
 * tested apart, by comparing catalogue entries with each other rather than with literals.
 */
#include "Strings/Charts.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace ChartsStrings = Strings::Charts;

using testing::en;
using testing::fr;
using testing::owned;

// Adds nothing to its base; the name is what links the test body to its rows, so the class, TEST_P
// and the instantiation must keep the same one.
class ChartTexts : public testing::TextTable {};

TEST_P(ChartTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// A genre number with a name of its own wins over the fallback: 6014 with "Arcade" gives "Games".
// For 6019 or 0 the fallback comes back as passed, and without one the generic "Its category" or
// "Sa catégorie". A count of 1 drops the figure ("of your country"), while 0 takes the English
// plural ("your 0 countries").
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartTexts,
    ::testing::Values(
        TextCase{"gamesOverFallback", en, [] { return ChartsStrings::category(6014, "Arcade"); },
                 "Games"},
        TextCase{"gamesOverFallbackFr", fr, [] { return ChartsStrings::category(6014, "Arcade"); },
                 "Jeux"},
        TextCase{"firstGenreFr", fr, [] { return ChartsStrings::category(6000, std::nullopt); },
                 "Économie et entreprise"},
        TextCase{"lastGenre", en, [] { return ChartsStrings::category(6027, std::nullopt); },
                 "Graphics & Design"},
        TextCase{"missingGenreFallback", fr, [] { return ChartsStrings::category(6019, "Kids"); },
                 "Kids"},
        TextCase{"noGenreFallback", en, [] { return ChartsStrings::category(0, "Kids"); }, "Kids"},
        TextCase{"noGenreNoFallback", en, [] { return ChartsStrings::category(0, std::nullopt); },
                 "Its category"},
        TextCase{"missingGenreNoFallbackFr", fr,
                 [] { return ChartsStrings::category(6019, std::nullopt); }, "Sa catégorie"},
        TextCase{"notInChartsOne", en, [] { return ChartsStrings::notInCharts("Games", 1); },
                 "Not in the Games charts of your country."},
        TextCase{"notInChartsOneFr", fr, [] { return ChartsStrings::notInCharts("Jeux", 1); },
                 "Pas dans les classements Jeux de ton pays."},
        TextCase{"notInChartsZero", en, [] { return ChartsStrings::notInCharts("Games", 0); },
                 "Not in the Games charts of your 0 countries."},
        TextCase{"notInChartsThreeFr", fr, [] { return ChartsStrings::notInCharts("Jeux", 3); },
                 "Pas dans les classements Jeux de tes 3 pays."},
        TextCase{"chartFree", en, [] { return owned(ChartsStrings::chart(ChartKind::topFree)); },
                 "Top Free"},
        TextCase{"chartFreeFr", fr, [] { return owned(ChartsStrings::chart(ChartKind::topFree)); },
                 "Top gratuit"},
        TextCase{"chartPaidFr", fr, [] { return owned(ChartsStrings::chart(ChartKind::topPaid)); },
                 "Top payant"},
        TextCase{"chartGrossing", en,
                 [] { return owned(ChartsStrings::chart(ChartKind::topGrossing)); },
                 "Top Grossing"},
        TextCase{"notIn", en, [] { return ChartsStrings::notIn(100); }, "Not in top 100"},
        TextCase{"notInFr", fr, [] { return ChartsStrings::notIn(100); }, "Hors top 100"}),
    testing::textCaseName);

TEST(ChartTexts, onlyTheMacStoreHasItsOwnReasonForNoCharts)
{
    // Both sides are read in the same language, so the comparison needs none set. The App Store
    // and the iPad share the Google Play text; a new store is checked only once it is listed in
    // the loop.
    EXPECT_EQ(ChartsStrings::noCharts(Store::mac), ChartsStrings::mac());
    for (Store store : {Store::appStore, Store::iPad, Store::googlePlay})
        EXPECT_EQ(ChartsStrings::noCharts(store), ChartsStrings::googlePlay());
}

} // namespace
} // namespace tallisk
