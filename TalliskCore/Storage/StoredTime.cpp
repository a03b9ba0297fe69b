/*
 * Converts between instants and the fixed-width text kept in the database. Reading goes by
 * character position: length and separators first, then digits, then calendar and clock ranges,
 * and a failure at any step gives none.
 */
#include "Storage/StoredTime.h"

#include "Records/InternetDate.h"

#include <date/date.h>

#include <charconv>

namespace tallisk {

std::string storedInstant(Instant instant)
{
    // A plain cast would round toward zero; floor puts 0.4 ms before 1970 at 23:59:59.999 of the
    // previous day. Millisecond precision also makes %S print three decimals.
    const auto millis = date::floor<std::chrono::milliseconds>(instant);
    return date::format("%Y-%m-%d %H:%M:%S", millis);
}

namespace {

bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& out)
{
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Written only once every digit has passed, so a failed read leaves `out` unchanged.
    out = value;
    return true;
}

} // namespace

std::optional<Instant> instantFromStored(std::string_view text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    // This check also keeps the fixed indexes below within the text.
    if (text.size() != 19 && text.size() != 23) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) ||
        !readDigits(text, 8, 2, day) || !readDigits(text, 11, 2, hour) ||
        !readDigits(text, 14, 2, minute) || !readDigits(text, 17, 2, second))
        return std::nullopt;
    if (text.size() == 23 && (text[19] != '.' || !readDigits(text, 20, 3, millis)))
        return std::nullopt;
    const date::year_month_day ymd{date::year{year}, date::month(static_cast<unsigned>(month)),
                                   date::day(static_cast<unsigned>(day))};
    // Second 60 is accepted and carries over in the sum: 23:59:60 becomes 00:00:00 of the next
    // day.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    return clockInstant(date::sys_days{ymd} + std::chrono::hours{hour} +
                        std::chrono::minutes{minute} + std::chrono::seconds{second} +
                        std::chrono::milliseconds{millis});
}

} // namespace tallisk
