#pragma once

#include "Records/Market.h"
#include "Records/Store.h"

#include <string>
#include <vector>

namespace tallisk {

// What a first-run choice costs every day: the daily run searches each keyword three times in each
// market, and each market once more for the app's own name, with on the iPhone App Store a
// comparison of that answer with the store's website. The figures are worked out on every read.
struct OnboardingPlan {
    int keywords = 0;                   // keywords ticked
    std::vector<std::string> countries; // in the user's order
    std::vector<Store> stores;          // in the model's order

    // Each store's markets in the countries, grouped by store; a country without a market on a
    // store (China on Google Play) is left out.
    std::vector<Market> markets() const;
    // Keyword searches a day over every market.
    int searchesPerDay() const;
    // Store checks a day: one per market, two on the iPhone App Store.
    int checksPerDay() const;
    // Keyword searches and name checks a day on one store.
    int searches(Store store) const;
    // Minutes of searching a day, rounded up: the stores are searched side by side, so only the
    // busiest counts, at 1.2 seconds a search.
    int minutesPerDay() const;

    bool operator==(const OnboardingPlan&) const = default;
};

} // namespace tallisk
