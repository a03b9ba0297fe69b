/*
 * Turns RFC 3339 text and other outside times into clock instants, and instants back into text.
 * The reader moves one position through the text; digitsAt and literalAt advance it only on
 * success, so alternatives can be tried at the same place. The parts are summed in microseconds,
 * whose range is far wider than the clock's, and clockInstant then narrows the sum or gives none.
 */
#include "Records/InternetDate.h"

#include "Text/ASCIIText.h"

#include <date/date.h>

#include <cstdint>

namespace tallisk {

namespace {

// Reads exactly `count` ASCII digits at `at`, moving past them.
std::optional<int> digitsAt(std::string_view text, std::size_t& at, std::size_t count)
{
    // The width is fixed: "3:" fails where two digits are due. Callers ask for at most four
    // digits, which an int holds.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (!isASCIIDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

bool literalAt(std::string_view text, std::size_t& at, char expected)
{
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

// yyyy-MM-ddTHH:mm:ss, then the fraction when `fractional` (one digit or more, kept to the
// microsecond), then "Z" or "±hh:mm", and nothing after.
std::optional<std::chrono::system_clock::time_point> readInternetDate(std::string_view text,
                                                                      bool fractional)
{
    using namespace std::chrono;
    std::size_t at = 0;
    const auto year = digitsAt(text, at, 4);
    if (!year || !literalAt(text, at, '-')) return std::nullopt;
    const auto month = digitsAt(text, at, 2);
    if (!month || !literalAt(text, at, '-')) return std::nullopt;
    const auto day = digitsAt(text, at, 2);
    if (!day || (!literalAt(text, at, 'T') && !literalAt(text, at, 't'))) return std::nullopt;
    const auto hour = digitsAt(text, at, 2);
    if (!hour || !literalAt(text, at, ':')) return std::nullopt;
    const auto minute = digitsAt(text, at, 2);
    if (!minute || !literalAt(text, at, ':')) return std::nullopt;
    const auto second = digitsAt(text, at, 2);
    if (!second) return std::nullopt;

    microseconds fraction{0};
    if (fractional) {
        if (!literalAt(text, at, '.')) return std::nullopt;
        const std::size_t start = at;
        std::int64_t micros = 0;
        while (at < text.size() && isASCIIDigit(text[at])) {
            // Digits past the sixth are passed over without rounding: ".1234567" gives 123456
            // microseconds.
            if (at - start < 6) micros = micros * 10 + (text[at] - '0');
            ++at;
        }
        if (at == start) return std::nullopt;
        // Scales a short fraction up to six digits: ".25" is read as 25, and four more steps make
        // it 250000.
        for (std::size_t digits = std::min<std::size_t>(at - start, 6); digits < 6; ++digits)
            micros *= 10;
        fraction = microseconds{micros};
    }

    minutes offset{0};
    if (literalAt(text, at, 'Z') || literalAt(text, at, 'z')) {
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at++] == '-' ? -1 : 1;
        const auto offsetHours = digitsAt(text, at, 2);
        if (!offsetHours || !literalAt(text, at, ':')) return std::nullopt;
        const auto offsetMinutes = digitsAt(text, at, 2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
        // The sign covers hours and minutes together: "-05:30" is -330 minutes, and subtracting
        // that below puts the UTC time 330 minutes after the written one.
        offset = minutes{sign * (*offsetHours * 60 + *offsetMinutes)};
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;

    const date::year_month_day ymd{date::year{*year}, date::month{static_cast<unsigned>(*month)},
                                   date::day{static_cast<unsigned>(*day)}};
    // The date must be a real one before sys_days converts it, so February 30 ends here. Second 60
    // is let through for leap seconds and rolls over in the sum: 23:59:60 becomes 00:00:00 of the
    // next day.
    if (!ymd.ok() || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
    const auto local = date::sys_days{ymd} + hours{*hour} + minutes{*minute} + seconds{*second};
    return clockInstant(local + fraction - offset);
}

// A day short of the clock's ends, so that a zone or a day added later cannot overflow either.
constexpr auto kReach = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::duration::max()) -
                        std::chrono::hours{24};

} // namespace

std::string internetDateTime(std::chrono::system_clock::time_point instant)
{
    // Flooring goes to the earlier second before 1970 too: half a second before the epoch is
    // written as 1969-12-31T23:59:59Z. It also keeps %T from writing a fraction.
    return date::format("%FT%TZ", std::chrono::floor<std::chrono::seconds>(instant));
}

std::optional<std::chrono::system_clock::time_point> instantFromInternetDate(std::string_view text)
{
    // At most one of the two passes can succeed: the first demands a point after the seconds, the
    // second a zone.
    if (auto instant = readInternetDate(text, true)) return instant;
    return readInternetDate(text, false);
}

std::optional<std::chrono::system_clock::time_point>
clockInstant(std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds> instant)
{
    // Compared while still in microseconds, because the cast to a finer tick multiplies and would
    // overflow before any later check.
    if (instant.time_since_epoch() > kReach || instant.time_since_epoch() < -kReach)
        return std::nullopt;
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(instant);
}

std::optional<std::chrono::system_clock::time_point> clockInstantFromSeconds(double seconds)
{
    // Compared as doubles first: NaN fails both sides, and nothing past the reach is converted.
    constexpr double kReachSeconds = std::chrono::duration<double>(kReach).count();
    if (!(seconds >= -kReachSeconds && seconds <= kReachSeconds)) return std::nullopt;
    // The cast drops whatever is finer than a clock tick, toward zero.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds)));
}

} // namespace tallisk
