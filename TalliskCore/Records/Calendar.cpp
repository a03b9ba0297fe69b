/*
 * Builds Calendar values from the tz database, turning a failed lookup by name into an empty
 * result and a failed lookup of the machine's zone into UTC.
 */
#include "Records/Calendar.h"

#include <date/tz.h>

#include <cassert>
#include <stdexcept>
#include <string>

namespace tallisk {

Calendar::Calendar(const date::time_zone* zone) : m_zone(zone)
{
    assert(zone != nullptr);
}

Calendar Calendar::utc()
{
    // Looked up once, on the first call, and reused afterwards.
    static const date::time_zone* const zone = date::locate_zone("UTC");
    return Calendar{zone};
}

std::optional<Calendar> Calendar::named(std::string_view zoneName)
{
    try {
        return Calendar{date::locate_zone(std::string(zoneName))};
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

Calendar Calendar::current()
{
    try {
        return Calendar{date::current_zone()};
    } catch (const std::runtime_error&) {
        return utc();
    }
}

} // namespace tallisk
