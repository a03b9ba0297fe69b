#pragma once

#include "Records/Day.h"
#include "Records/RatingReading.h"

#include <optional>

namespace tallisk {

struct AppFace;
struct ListingSnapshot;

// The day's rating reading of what the listing collector read: the store's own figures when the
// face has a rating and a count other than 0, else the listing's rating texts; none when neither
// holds an average of stars, or when the listing counts 0 ratings.
std::optional<RatingReading> ratingReadingFrom(Day day, const std::optional<AppFace>& face,
                                               const std::optional<ListingSnapshot>& snapshot);
// Whether a number can stand as an average of stars: finite, above 0, at most 5.
bool isStarAverage(double rating);

} // namespace tallisk
