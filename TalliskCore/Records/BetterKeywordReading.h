#pragma once

#include "Records/Day.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// Why a phrase beats the app's tracked keywords, one entry per market where it was judged better.
struct BetterKeywordReading {
    struct Market {
        std::string country;
        std::optional<std::int64_t> popularity;
        bool estimated = false; // the popularity is an estimate, not the store-ads figure
        std::optional<double> yourPopularity;
        std::optional<std::int64_t> difficulty;
        std::optional<double> yourDifficulty;
        std::optional<std::int64_t> rank;
        std::int64_t depth = 0;
        bool popularAndEasier = false;
        bool alreadyRanks = false;
        Day searchedOn;

        bool operator==(const Market&) const = default;
    };

    std::vector<Market> markets;

    // The market that heads the step: the first whose order key comes first; none without markets.
    std::optional<Market> lead() const;

    bool operator==(const BetterKeywordReading&) const = default;
};

} // namespace tallisk
