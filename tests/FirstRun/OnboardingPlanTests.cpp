/*
 * Checks the daily workload that an onboarding plan announces for its keyword count, countries and
 * stores. A table of plans runs through one parameterised test that compares the figures, and a
 * separate test fixes the order of the markets behind them.
 */
#include "FirstRun/OnboardingPlan.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

// One plan with its expected figures. The rows are filled by position, so a new field has to be
// added to all of them in the same place.
struct PlanCase {
    const char* name;
    OnboardingPlan plan;
    std::size_t markets;
    int searchesPerDay;
    int checksPerDay;
    int onAppStore;
    int onGooglePlay;
    int minutesPerDay;
};

void PrintTo(const PlanCase& row, std::ostream* out)
{
    *out << row.name;
}

class PlanFigures : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanFigures, followTheDailyRunsSearchesAndChecks)
{
    const auto& row = GetParam();
    EXPECT_EQ(row.plan.markets().size(), row.markets);
    EXPECT_EQ(row.plan.searchesPerDay(), row.searchesPerDay);
    EXPECT_EQ(row.plan.checksPerDay(), row.checksPerDay);
    EXPECT_EQ(row.plan.searches(Store::appStore), row.onAppStore);
    EXPECT_EQ(row.plan.searches(Store::googlePlay), row.onGooglePlay);
    EXPECT_EQ(row.plan.minutesPerDay(), row.minutesPerDay);
}

const std::vector<std::string> kTenCountries{"us", "fr", "de", "gb", "it",
                                             "es", "jp", "br", "ca", "au"};

// Searches per day are keywords × markets × 3: 5 × 4 × 3 = 60 for two stores and two countries.
// Per store one more search per market is added, so the App Store has 5 × 2 × 3 + 2 = 32. Checks
// come to two per App Store market and one per Google Play market: 4 + 2 = 6. China has no Google
// Play market, which makes 3 + 2 = 5 markets. Row names become test names, so they must be unique
// and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanFigures,
    ::testing::Values(
        PlanCase{"nothingChosen", {5, {}, {Store::appStore}}, 0, 0, 0, 0, 0, 0},
        PlanCase{"noStore", {5, {"us"}, {}}, 0, 0, 0, 0, 0, 0},
        PlanCase{"nameCheckAlone", {0, {"us"}, {Store::appStore}}, 1, 0, 2, 1, 0, 1},
        PlanCase{"twoStoresTwoCountries",
                 {5, {"us", "fr"}, {Store::appStore, Store::googlePlay}},
                 4,
                 60,
                 6,
                 32,
                 32,
                 1},
        PlanCase{"tenCountries", {10, kTenCountries, {Store::appStore}}, 10, 300, 20, 310, 0, 7},
        PlanCase{"chinaOnTheAppStoreOnly",
                 {5, {"us", "fr", "cn"}, {Store::appStore, Store::googlePlay}},
                 5,
                 75,
                 8,
                 48,
                 32,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanMarkets, areGroupedByStoreInTheChosenOrder)
{
    // The stores form the outer loop and the countries the inner one; the language follows from
    // the country.
    const OnboardingPlan plan{5, {"us", "fr"}, {Store::appStore, Store::googlePlay}};
    const auto markets = plan.markets();
    ASSERT_EQ(markets.size(), 4U);
    EXPECT_EQ(markets[0], Market::appStore("us", "en"));
    EXPECT_EQ(markets[1], Market::appStore("fr", "fr"));
    EXPECT_EQ(markets[2], Market::googlePlay("us", "en"));
    EXPECT_EQ(markets[3], Market::googlePlay("fr", "fr"));
    // Equality respects the order of the countries. The extra parentheses keep the macro from
    // splitting the braces at their commas.
    EXPECT_NE(plan, (OnboardingPlan{5, {"fr", "us"}, {Store::appStore, Store::googlePlay}}));
}

} // namespace
} // namespace tallisk
