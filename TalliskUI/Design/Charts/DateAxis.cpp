/*
 * Picks a tick unit from the length of a period, then walks its days and labels those that fit the
 * unit.
 */
#include "Charts/DateAxis.h"

#include "Strings/TextHelpers.h"

#include <chrono>

namespace tallisk::DateAxis {

namespace {

bool isMonday(const Day& day)
{
    using namespace std::chrono;
    const sys_days date{year{int(day.year)} / month{unsigned(day.month)} / int(day.day)};
    return weekday{date} == Monday;
}

// Each unit begins at a length sure to hold a tick: 15 days include a Monday, 36 a first of the
// month, 401 a first of January.
bool carriesTick(Unit unit, const Day& day)
{
    switch (unit) {
    case Unit::day:
        return true;
    case Unit::week:
        return isMonday(day);
    case Unit::month:
        return day.day == 1;
    case Unit::year:
        return day.day == 1 && day.month == 1;
    }
    return false;
}

} // namespace

Unit unit(Day first, Day last)
{
    // Both ends count: the 1st through the 14th is 14 days.
    const auto shown = std::int64_t(first.through(last).size());
    if (shown <= kDaysUpTo) return Unit::day;
    if (shown <= kWeeksUpTo) return Unit::week;
    if (shown <= kMonthsUpTo) return Unit::month;
    return Unit::year;
}

std::vector<Tick> ticks(Day first, Day last)
{
    const Unit chosen = unit(first, last);
    std::vector<Tick> out;
    for (const Day& day : first.through(last)) {
        if (!carriesTick(chosen, day)) continue;
        out.push_back(
            {day, chosen == Unit::year ? Strings::format(day, "y") : Strings::shortDay(day)});
    }
    return out;
}

} // namespace tallisk::DateAxis
