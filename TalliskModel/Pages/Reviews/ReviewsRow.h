#pragma once

#include "Navigation/PageDescriptor.h"

#include <cstdint>
#include <optional>

namespace tallisk {

class ReviewsModel;

// What the window model keeps for the reviews page: its page model and the app it holds.
class ReviewsSlots {
public:
    virtual ReviewsModel& reviews() = 0;
    // The reviews model once made; none before its first use.
    virtual const ReviewsModel* reviewsMade() const = 0;
    // The id of the app whose reviews the reviews model holds.
    virtual const std::optional<std::int64_t>& reviewsAppID() const = 0;

protected:
    ~ReviewsSlots() = default;
};

namespace PageRows {

PageDescriptor reviews();

} // namespace PageRows

} // namespace tallisk
