#pragma once

#include "Records/PopularityEstimate.h"

#include <cstdint>
#include <optional>

namespace tallisk {

// How often a phrase is searched, as the pages show it: the store-ads figure where the store has
// one, else the estimate from store suggestions. Exactly one of the two is present.
struct PopularityFigure {
    std::optional<std::int64_t> apple; // the store-ads popularity, 1 to 100
    std::optional<PopularityEstimate> estimate;

    static PopularityFigure ofApple(std::int64_t value) { return {value, std::nullopt}; }
    static PopularityFigure ofEstimate(PopularityEstimate estimate)
    {
        return {std::nullopt, std::move(estimate)};
    }

    bool operator==(const PopularityFigure&) const = default;
};

} // namespace tallisk
