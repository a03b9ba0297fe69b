/*
 * Narrows and orders the reviews of a list, and gathers the places that can be chosen as its
 * filter.
 */
#include "Records/ReviewFilter.h"

#include <algorithm>
#include <map>

namespace tallisk {

bool newerReview(const StoreReview& a, const StoreReview& b)
{
    if (a.date != b.date) return a.date > b.date;
    // The tie-break gives reviews of equal date a fixed order, whatever order they came in.
    return a.id > b.id;
}

std::vector<StoreReview> ReviewFilter::apply(const std::vector<StoreReview>& reviews) const
{
    std::vector<StoreReview> kept;
    for (const auto& review : reviews) {
        // A review without a place fails this test once a place is set.
        if (place && review.place() != place) continue;
        if (stars && review.rating != *stars) continue;
        if (unansweredOnly && review.reply) continue;
        kept.push_back(review);
    }
    std::stable_sort(kept.begin(), kept.end(), newerReview);
    return kept;
}

std::vector<std::string> ReviewFilter::places(const std::vector<StoreReview>& reviews)
{
    std::map<std::string, int> counts; // ascending text order
    for (const auto& review : reviews) {
        if (const auto place = review.place()) ++counts[*place];
    }
    std::vector<std::pair<std::string, int>> ordered(counts.begin(), counts.end());
    // Stable, so equal counts keep the map's text order: DE 2, FR 5, US 2 becomes FR, DE, US.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> places;
    for (auto& [place, count] : ordered)
        places.push_back(std::move(place));
    return places;
}

} // namespace tallisk
