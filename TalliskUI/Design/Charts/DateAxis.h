#pragma once

#include "Records/Day.h"

#include <string>
#include <vector>

namespace tallisk {

// The date axis of the time charts: which days carry a tick and what they read, chosen from the
// number of days shown alone, so that every chart of the same period reads alike.
namespace DateAxis {

// Every day up to two weeks, Mondays up to 35 days, the first of each month up to 400 days, then
// the first of January.
enum class Unit { day, week, month, year };

inline constexpr std::int64_t kDaysUpTo = 14;
inline constexpr std::int64_t kWeeksUpTo = 35;
inline constexpr std::int64_t kMonthsUpTo = 400;

struct Tick {
    Day day;
    std::string label; // the short day; the year alone for year ticks
    bool operator==(const Tick&) const = default;
};

// The unit for the days `first` through `last`, both shown.
Unit unit(Day first, Day last);
// The ticks among the days `first` through `last`, in order; none when `last` is earlier.
std::vector<Tick> ticks(Day first, Day last);

} // namespace DateAxis

} // namespace tallisk
