#pragma once

#include "Records/StoreReview.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The reviews page's filter: one place, one star count and, on request, only the reviews still
// without a reply (a reply waiting for publication counts as a reply).
struct ReviewFilter {
    std::optional<std::string> place; // StoreReview::place, compared exactly
    std::optional<int> stars;
    bool unansweredOnly = false;

    bool operator==(const ReviewFilter&) const = default;

    // The reviews kept, newest first; equal dates by id, the larger text first. The order given
    // does not matter.
    std::vector<StoreReview> apply(const std::vector<StoreReview>& reviews) const;

    // The distinct places of the reviews, the most reviewed first, equal counts in text order.
    static std::vector<std::string> places(const std::vector<StoreReview>& reviews);
};

// Newest first, equal dates by the larger id text first: the order of every reviews list.
bool newerReview(const StoreReview& a, const StoreReview& b);

} // namespace tallisk
