#pragma once

#include "Records/Day.h"

#include <map>
#include <string>
#include <string_view>

namespace tallisk {

class HealthMarks;

// The days on which measuring failed on this computer, with the reason, kept for 90 days in the
// health mark "health.failedDays" as a JSON object from day text to reason. Closing past days
// reads it to say why a day has no measurement.
namespace FailedDays {

// Empty when nothing, or nothing readable, is stored.
std::map<std::string, std::string> read(const HealthMarks& marks);
// Records the day's reason (replacing an earlier one of the same day) and drops the entries more
// than 90 days before `day` and those whose key is not a day. One step under the marks' lock, so
// the agent and the window noting at once never lose a day.
void note(Day day, std::string_view why, HealthMarks& marks);

} // namespace FailedDays

} // namespace tallisk
