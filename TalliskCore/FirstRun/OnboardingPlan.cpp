/*
 * Works out the daily cost of a first-run choice from the markets that its stores and countries
 * yield. The counts all start from `markets`, so a country without a market on a store adds
 * nothing, and `minutesPerDay` builds on the per-store `searches`.
 */
#include "FirstRun/OnboardingPlan.h"

#include "Countries/OnboardingCountries.h"
#include "Measurement/DailyPlan.h"

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

// Each keyword is sampled as often as the daily run does.
constexpr int kPlanSamples = static_cast<int>(DailyPlan::samplesPerDay);
constexpr double kPlanSecondsPerSearch = 1.2;

} // namespace

std::vector<Market> OnboardingPlan::markets() const
{
    std::vector<Market> out;
    for (const auto store : stores) {
        for (const auto& country : countries) {
            if (auto market = OnboardingCountries::market(country, store))
                out.push_back(std::move(*market));
        }
    }
    return out;
}

int OnboardingPlan::searchesPerDay() const
{
    return keywords * static_cast<int>(markets().size()) * kPlanSamples;
}

int OnboardingPlan::checksPerDay() const
{
    const auto all = markets();
    const auto crossChecked = std::count_if(all.begin(), all.end(), [](const Market& market) {
        return market.store == Store::appStore;
    });
    // App Store markets count twice: two of them and one on another store make 3 + 2 = 5.
    return static_cast<int>(all.size() + static_cast<std::size_t>(crossChecked));
}

int OnboardingPlan::searches(Store store) const
{
    const auto all = markets();
    const auto count = static_cast<int>(std::count_if(
        all.begin(), all.end(), [&](const Market& market) { return market.store == store; }));
    // The added `count` is one name search per market.
    return keywords * count * kPlanSamples + count;
}

int OnboardingPlan::minutesPerDay() const
{
    int busiest = 0;
    for (const auto store : kAllStores)
        busiest = std::max(busiest, searches(store));
    // With 10 keywords, 2 markets and 3 samples, 62 searches take 74.4 seconds, shown as 2
    // minutes.
    return static_cast<int>(std::ceil(busiest * kPlanSecondsPerSearch / 60.0));
}

} // namespace tallisk
