/*
 * Turns a moment into wall-clock text in the calendar's zone.
 */
#include "Strings/ClockTime.h"

#include "Records/Calendar.h"

#include <date/date.h>
#include <date/tz.h>

namespace tallisk::Strings {

std::string clockTime(std::chrono::system_clock::time_point moment, const Calendar& calendar)
{
    // Flooring drops the seconds instead of rounding: 09:05:59 stays 09:05.
    const auto local =
        date::make_zoned(calendar.zone(), std::chrono::floor<std::chrono::minutes>(moment));
    return date::format("%H:%M", local);
}

} // namespace tallisk::Strings
