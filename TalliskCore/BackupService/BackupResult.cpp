#include "BackupService/BackupResult.h"

#include "BackupService/BackupFailure.h"
#include "BackupService/BackupSearch.h"
#include "Records/JSONCoding.h"
#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <date/date.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace tallisk {

namespace {

constexpr std::int64_t kMaxTotal = 100'000;
constexpr std::size_t kMaxCorrected = 200;
constexpr std::size_t kMaxAppStoreID = 12;
constexpr std::size_t kMaxPlayID = 150;

bool isValidID(std::string_view store, std::string_view id)
{
    if (id.empty()) return false;
    if (store == kBackupAppStore)
        return id.size() <= kMaxAppStoreID && std::ranges::all_of(id, isASCIIDigit);
    return id.size() <= kMaxPlayID && std::ranges::all_of(id, [](char c) {
               return isASCIIAlphanumeric(c) || c == '.' || c == '_';
           });
}

// Reads exactly `count` ASCII digits at `at`, moving past them.
std::optional<int> digitsAt(std::string_view text, std::size_t& at, std::size_t count)
{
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
            if (at - start < 6) micros = micros * 10 + (text[at] - '0');
            ++at;
        }
        if (at == start) return std::nullopt;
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
        offset = minutes{sign * (*offsetHours * 60 + *offsetMinutes)};
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;

    const date::year_month_day ymd{date::year{*year}, date::month{static_cast<unsigned>(*month)},
                                   date::day{static_cast<unsigned>(*day)}};
    if (!ymd.ok() || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
    const auto local = date::sys_days{ymd} + hours{*hour} + minutes{*minute} + seconds{*second};
    return time_point_cast<system_clock::duration>(local + fraction - offset);
}

std::chrono::system_clock::time_point measuredAtValue(const nlohmann::json& object)
{
    const auto text = requiredString(object, "measuredAt");
    const auto instant = instantFromInternetDate(text);
    if (!instant) throw BackupFailure::unreadable();
    return *instant;
}

} // namespace

bool BackupResult::isWellFormed() const
{
    if (store != kBackupAppStore && store != kBackupGooglePlay) return false;
    if (sample < 0 || sample > 2) return false;
    const std::size_t cap = store == kBackupAppStore ? 250 : 30;
    if (ids.size() > cap) return false;
    std::unordered_set<std::string_view> seen;
    for (const auto& id : ids)
        if (!seen.insert(id).second) return false;
    if (total && (*total < 0 || *total > kMaxTotal)) return false;
    if (corrected && characterCount(*corrected) > kMaxCorrected) return false;
    return std::ranges::all_of(ids, [&](const std::string& id) { return isValidID(store, id); });
}

void to_json(nlohmann::json& json, const BackupResult& result)
{
    json = nlohmann::json{{"store", result.store},
                          {"term", result.term},
                          {"country", result.country},
                          {"language", result.language},
                          {"measuredAt", internetDateTime(result.measuredAt)},
                          {"sample", result.sample},
                          {"ids", result.ids}};
    if (result.total) json["total"] = *result.total;
    if (result.corrected) json["corrected"] = *result.corrected;
    if (result.origin) json["source"] = *result.origin;
}

void from_json(const nlohmann::json& json, BackupResult& result)
{
    objectValue(json, "result");
    result.store = requiredString(json, "store");
    result.term = requiredString(json, "term");
    result.country = requiredString(json, "country");
    result.language = requiredString(json, "language");
    result.measuredAt = measuredAtValue(json);
    result.sample = requiredInteger(json, "sample");
    const auto& ids = arrayValue(requiredMember(json, "ids"), "ids");
    result.ids.clear();
    result.ids.reserve(ids.size());
    for (const auto& id : ids)
        result.ids.push_back(stringValue(id, "ids"));
    result.total = optionalInteger(json, "total");
    result.corrected = optionalString(json, "corrected");
    result.origin = optionalString(json, "source");
}

std::string internetDateTime(std::chrono::system_clock::time_point instant)
{
    return date::format("%FT%TZ", std::chrono::floor<std::chrono::seconds>(instant));
}

std::optional<std::chrono::system_clock::time_point> instantFromInternetDate(std::string_view text)
{
    if (auto instant = readInternetDate(text, true)) return instant;
    return readInternetDate(text, false);
}

} // namespace tallisk
