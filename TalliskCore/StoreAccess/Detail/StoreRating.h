#pragma once

#include <cstdint>
#include <optional>

// The one rule every store reader applies to the average rating an answer gives, so that the
// stores' placeholder for "nobody rated" never shows as a rating of 0.0.
namespace tallisk::StoreRating {

// The average rating an answer gives, or nothing when it stands for no rating. Stores rate from
// 1 to 5 stars, so an average of 0 (or below) is their mark for an app without a rating, whatever
// the count beside it says; and an average over a count of 0 rates nothing. A count that is
// absent leaves a positive average as it is. The count itself is never changed by this rule.
std::optional<double> average(std::optional<double> average, std::optional<std::int64_t> count);

} // namespace tallisk::StoreRating
