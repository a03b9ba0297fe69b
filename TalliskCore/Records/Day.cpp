/*
 * Implements a calendar date without a time of day: taken from a moment in a time zone, read from
 * and written to text and JSON, shifted, listed as a range and hashed. The helpers civil and
 * fromCivil bridge to the date library, which handles month lengths and leap years. JSON decoding
 * goes through parse, so it accepts exactly the same text.
 */
#include "Records/Day.h"

#include "Records/Calendar.h"
#include "Records/DecodingError.h"
#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"

#include <date/date.h>
#include <date/tz.h>
#include <nlohmann/json.hpp>

#include <cinttypes>
#include <cstdio>
#include <ostream>

namespace tallisk {

namespace {

// Does not check the date; parse calls ok() on the result for that.
date::year_month_day civil(const Day& day)
{
    return date::year{static_cast<int>(day.year)} / static_cast<int>(day.month) /
           static_cast<int>(day.day);
}

Day fromCivil(const date::year_month_day& ymd)
{
    return Day{static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
               static_cast<unsigned>(ymd.day())};
}

// Digits only: a sign or a blank makes the piece unreadable.
std::optional<std::int64_t> readDigits(std::string_view piece)
{
    std::int64_t value = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

Day Day::of(std::chrono::system_clock::time_point moment, const Calendar& calendar)
{
    // The zone's offset applies before rounding down to a day, so 23:30 UTC on March 9 is already
    // March 10 one hour ahead of UTC.
    const auto local = calendar.zone()->to_local(moment);
    return fromCivil(date::year_month_day{date::floor<date::days>(local)});
}

std::optional<Day> Day::parse(std::string_view text)
{
    // The fixed length keeps each substr below in range and each number to four digits at most, so
    // readDigits cannot overflow here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = readDigits(text.substr(0, 4));
    const auto month = readDigits(text.substr(5, 2));
    const auto day = readDigits(text.substr(8, 2));
    if (!year || !month || !day) return std::nullopt;
    // The calendar has no year 0: the year before 1 is 1 BC.
    if (*year < 1) return std::nullopt;
    const Day parsed{*year, *month, *day};
    // Catches dates whose digits are fine but which do not exist: 2026-02-29 fails, 2024-02-29
    // passes.
    if (!civil(parsed).ok()) return std::nullopt;
    return parsed;
}

std::string Day::string() const
{
    // Three 64-bit numbers of up to 20 characters, two dashes and the end mark need 63.
    char text[64];
    std::snprintf(text, sizeof text, "%04" PRId64 "-%02" PRId64 "-%02" PRId64, year, month, day);
    return text;
}

Day Day::adding(std::int64_t days) const
{
    // Counting in serial days carries over months and years: 2026-01-31 plus 1 is 2026-02-01. A
    // negative count goes back.
    const auto shifted = date::sys_days{civil(*this)} + date::days{days};
    return fromCivil(date::year_month_day{shifted});
}

std::vector<Day> Day::through(Day end) const
{
    std::vector<Day> days;
    // Without this, a negative length would turn into a huge size in reserve.
    if (end < *this) return days;
    const date::sys_days first{civil(*this)};
    const date::sys_days last{civil(end)};
    // Both ends belong to the range, hence the added 1; a day through itself gives one entry.
    days.reserve(static_cast<std::size_t>((last - first).count() + 1));
    for (auto current = first; current <= last; current += date::days{1})
        days.push_back(fromCivil(date::year_month_day{current}));
    return days;
}

std::chrono::system_clock::time_point Day::startDate(const Calendar& calendar) const
{
    const date::local_days midnight{civil(*this)};
    const auto info = calendar.zone()->get_info(midnight);
    switch (info.result) {
    case date::local_info::nonexistent:
        // Midnight was skipped: the day starts when the clocks jump.
        return info.second.begin;
    case date::local_info::ambiguous:
    case date::local_info::unique:
        break;
    }
    // Local time minus the offset is UTC, so midnight at one hour ahead is 23:00 UTC the day
    // before. When midnight occurs twice, first holds the offset before the change, which gives
    // the earlier of the two.
    return date::sys_seconds{midnight.time_since_epoch() - info.first.offset};
}

std::ostream& operator<<(std::ostream& out, const Day& day)
{
    return out << day.string();
}

void to_json(nlohmann::json& json, const Day& day)
{
    json = day.string();
}

void from_json(const nlohmann::json& json, Day& day)
{
    const auto text = stringValue(json, "day");
    const auto parsed = Day::parse(text);
    // Thrown before the assignment, so the caller's day keeps its value on bad text.
    if (!parsed) throw DecodingError::dataCorrupted("not a day: " + text);
    day = *parsed;
}

} // namespace tallisk

std::size_t std::hash<tallisk::Day>::operator()(const tallisk::Day& day) const noexcept
{
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, day.year);
    tallisk::detail::hashCombine(seed, day.month);
    tallisk::detail::hashCombine(seed, day.day);
    return seed;
}
