#pragma once

#include "Records/ObservationStatus.h"
#include "Records/SearchPage.h"

#include <cstdint>
#include <string_view>

namespace tallisk {

// The status of one app in one read search page: the store's correction with the app's place in
// those results, else its place (no range: one sample has none), else not ranked within `cap`.
ObservationStatus sampleStatus(const SearchPage& page, std::string_view storeID, std::int64_t cap);

} // namespace tallisk
