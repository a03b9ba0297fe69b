#include "Strings/Market.h"
#include "Strings/Plan.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace M = Strings::Market;

using testing::en;
using testing::fr;

class MarketTexts : public testing::TextTable {};

TEST_P(MarketTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarketTexts,
    ::testing::Values(
        TextCase{"detailOne", en, [] { return M::detail(1); }, "1 keyword · best rank first"},
        TextCase{"detailOneFr", fr, [] { return M::detail(1); }, "1 mot · meilleur rang d'abord"},
        TextCase{"detailZero", en, [] { return M::detail(0); }, "0 keywords · best rank first"},
        TextCase{"detailZeroFr", fr, [] { return M::detail(0); }, "0 mots · meilleur rang d'abord"},
        TextCase{"eyebrowMac", en, [] { return M::eyebrow("Mac App Store"); },
                 "By Country · Mac App Store"},
        TextCase{"eyebrowFr", fr, [] { return M::eyebrow("Google Play"); },
                 "Par pays · Google Play"},
        TextCase{"partly", en, [] { return M::partly("planner"); }, "partly: “planner” is missing"},
        TextCase{"partlyFr", fr, [] { return M::partly("planner"); },
                 "en partie : il manque « planner »"}),
    testing::textCaseName);

TEST(MarketTexts, sharedFormsAreOneText)
{
    namespace S = Strings;
    EXPECT_EQ(&M::keywords, &S::Keywords::title);
    EXPECT_EQ(&M::rank, &S::Keyword::chartRank);
    EXPECT_EQ(&M::sevenDays, &S::Keywords::change);
    EXPECT_EQ(&M::competition, &S::Keywords::difficulty);
    EXPECT_EQ(&S::Plan::inTheName, &M::inName);
    EXPECT_EQ(&S::Plan::inTheSubtitle, &M::inSubtitle);
    EXPECT_EQ(&S::Plan::inTheShortDescription, &M::inShortDescription);
}

} // namespace
} // namespace tallisk
