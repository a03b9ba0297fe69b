#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class Calendar;

// A calendar day with no time of day: the key under which readings are filed. Written
// "yyyy-MM-dd" ("%04d-%02d-%02d"), so text order is day order for years 1000 to 9999. Shifting
// works in UTC at noon, so daylight-saving changes never move a day.
struct Day {
    std::int64_t year = 1970;
    std::int64_t month = 1;
    std::int64_t day = 1;

    // The day on which `moment` falls in the calendar's time zone.
    static Day of(std::chrono::system_clock::time_point moment, const Calendar& calendar);
    // Exactly "yyyy-MM-dd" with ASCII digits and a real calendar day; none for anything else.
    static std::optional<Day> parse(std::string_view text);

    std::string string() const;
    std::string description() const { return string(); }

    // The day `days` later (earlier when negative). No calendar can change the result; the second
    // form exists for callers that hold one.
    Day adding(std::int64_t days) const;
    Day adding(std::int64_t days, const Calendar&) const { return adding(days); }
    // Every day from this one through `end`, both included, ascending; empty when `end` is
    // earlier.
    std::vector<Day> through(Day end) const;

    // The first moment of this day in the calendar's zone: midnight, or the first moment after a
    // skipped midnight.
    std::chrono::system_clock::time_point startDate(const Calendar& calendar) const;

    friend auto operator<=>(const Day&, const Day&) = default;
};

std::ostream& operator<<(std::ostream& out, const Day& day);

// JSON: the day's text. A string that is no day is a data-corruption error "not a day: <text>".
void to_json(nlohmann::json& json, const Day& day);
void from_json(const nlohmann::json& json, Day& day);

} // namespace tallisk

template <> struct std::hash<tallisk::Day> {
    std::size_t operator()(const tallisk::Day& day) const noexcept;
};
