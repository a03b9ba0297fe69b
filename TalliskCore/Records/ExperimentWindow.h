#pragma once

#include "Records/ListingField.h"

#include <array>
#include <cstdint>

// The rules that frame a listing experiment: which changes open one, and which days around the
// change count.
namespace tallisk::ExperimentWindow {

// Days before the change whose ranks form the "before" side.
inline constexpr std::int64_t beforeDays = 7;
// The "after" side starts this many days after the change; the days between belong to neither.
inline constexpr std::int64_t settleDays = 3;
// The verdict is due this many days after the change.
inline constexpr std::int64_t verdictDay = 28;
// The listing fields whose change opens an experiment; figures, version, promotional text,
// screenshots and icon open none.
inline constexpr std::array fields{ListingField::name, ListingField::subtitle,
                                   ListingField::keywords, ListingField::shortDescription,
                                   ListingField::descriptionHash};

} // namespace tallisk::ExperimentWindow
