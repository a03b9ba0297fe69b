#pragma once

#include <chrono>
#include <string>

namespace tallisk {
class Calendar;
}

namespace tallisk::Strings {

// The clock time of a moment in the calendar's zone, "HH:mm" on the 24-hour clock: "09:05". The
// same digits in both languages.
std::string clockTime(std::chrono::system_clock::time_point moment, const Calendar& calendar);

} // namespace tallisk::Strings
