#pragma once

#include "Records/Day.h"

#include <cstdint>
#include <optional>

namespace tallisk {

// One day's average star rating of an app in one country (table `rating_day`, one row per app,
// country and day).
struct RatingReading {
    Day day;                           // the day the rating was read
    double rating = 0;                 // above 0, at most 5
    std::optional<std::int64_t> count; // none when the store gave no number of ratings
    // True for the store's own numeric rating; false when read back from a listing's rating text,
    // which has one decimal.
    bool exact = false;

    bool operator==(const RatingReading&) const = default;
};

} // namespace tallisk
