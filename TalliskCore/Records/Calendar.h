#pragma once

#include <optional>
#include <string_view>

namespace date {
class time_zone;
}

namespace tallisk {

// A Gregorian calendar in one time zone: what turns a moment into the user's day. Passed to the
// jobs that need "today", never found through a global. Zones come from the system's tz database
// and live for the whole process, so a Calendar is a cheap value.
class Calendar {
public:
    // `zone` must not be null.
    explicit Calendar(const date::time_zone* zone);

    static Calendar utc();
    // A zone by its tz database name ("Europe/Paris"); none when the database has no such zone.
    static std::optional<Calendar> named(std::string_view zoneName);
    // The machine's own zone; UTC when the system names none.
    static Calendar current();

    const date::time_zone* zone() const noexcept { return m_zone; }
    bool operator==(const Calendar&) const = default;

private:
    const date::time_zone* m_zone;
};

} // namespace tallisk
