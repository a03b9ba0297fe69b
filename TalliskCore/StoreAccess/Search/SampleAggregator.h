#pragma once

#include "Records/ObservationStatus.h"
#include "StoreAccess/Search/SampleReading.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tallisk::SampleAggregator {

// The one status a day keeps from the samples of one keyword and app, taken in this order: the
// store's correction when corrections are a strict majority, else the median place with its range
// when the app was found in a strict majority of the other samples, else not ranked within `cap`.
// An absent sample counts as place cap + 1. No samples give none.
std::optional<ObservationStatus> combine(const std::vector<SampleReading>& samples,
                                         std::int64_t cap);

} // namespace tallisk::SampleAggregator
