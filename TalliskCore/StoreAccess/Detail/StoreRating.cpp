/*
 * Drops averages that stand for no rating; an absent count doesn't equal 0 and passes.
 */
#include "StoreAccess/Detail/StoreRating.h"

namespace tallisk::StoreRating {

std::optional<double> average(std::optional<double> average, std::optional<std::int64_t> count)
{
    if (!average || *average <= 0 || count == 0) return std::nullopt;
    return average;
}

} // namespace tallisk::StoreRating
