/*
 * Pins the wording of the Market texts in English and French. A table of cases pairs a language
 * and a lambda that builds a text with the words expected, and one parameterised test hands every
 * case to the shared expectComposedCase helper. A separate test compares addresses, so that
 * wording used in several namespaces stays a single object.
 */
#include "Strings/Market.h"
#include "Strings/Plan.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace MarketStrings = Strings::Market;

using testing::en;
using testing::fr;

class MarketTexts : public testing::TextTable {};

TEST_P(MarketTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The lambdas delay composing until the test runs, so no text is built while the suite is being
// registered. The counts 1 and 0 mark the edge of the plural: 1 gives "1 keyword" and "1 mot",
// while 0 takes the plural in both languages, "0 keywords" and "0 mots".
INSTANTIATE_TEST_SUITE_P(
    Cases, MarketTexts,
    ::testing::Values(TextCase{"detailOne", en, [] { return MarketStrings::detail(1); },
                               "1 keyword · best rank first"},
                      TextCase{"detailOneFr", fr, [] { return MarketStrings::detail(1); },
                               "1 mot · meilleur rang d'abord"},
                      TextCase{"detailZero", en, [] { return MarketStrings::detail(0); },
                               "0 keywords · best rank first"},
                      TextCase{"detailZeroFr", fr, [] { return MarketStrings::detail(0); },
                               "0 mots · meilleur rang d'abord"},
                      TextCase{"eyebrowMac", en,
                               [] { return MarketStrings::eyebrow("Mac App Store"); },
                               "By Country · Mac App Store"},
                      TextCase{"eyebrowFr", fr,
                               [] { return MarketStrings::eyebrow("Google Play"); },
                               "Par pays · Google Play"},
                      TextCase{"partly", en, [] { return MarketStrings::partly("planner"); },
                               "partly: “planner” is missing"},
                      TextCase{"partlyFr", fr, [] { return MarketStrings::partly("planner"); },
                               "en partie : il manque « planner »"}),
    testing::textCaseName);

TEST(MarketTexts, sharedFormsAreOneText)
{
    namespace S = Strings;
    // Addresses are compared, not words: a second definition with identical wording would still
    // fail here.
    EXPECT_EQ(&MarketStrings::keywords, &S::Keywords::title);
    EXPECT_EQ(&MarketStrings::rank, &S::Keyword::chartRank);
    EXPECT_EQ(&MarketStrings::sevenDays, &S::Keywords::change);
    EXPECT_EQ(&MarketStrings::competition, &S::Keywords::difficulty);
    EXPECT_EQ(&S::Plan::inTheName, &MarketStrings::inName);
    EXPECT_EQ(&S::Plan::inTheSubtitle, &MarketStrings::inSubtitle);
    EXPECT_EQ(&S::Plan::inTheShortDescription, &MarketStrings::inShortDescription);
}

} // namespace
} // namespace tallisk
