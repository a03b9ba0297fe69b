/*
 * Keeps a map from day to reason inside one health mark: both operations decode the stored text in
 * the same forgiving way, and noting a day rewrites the whole map within a single modify call.
 */
#include "Platform/FailedDays.h"

#include "Base/TalliskError.h"
#include "Platform/HealthMarks.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

namespace {

constexpr std::string_view kKey = "health.failedDays";

std::map<std::string, std::string> decoded(const std::optional<std::string>& text)
{
    std::map<std::string, std::string> days;
    if (!text) return days;
    try {
        const auto json = parseJSON(*text);
        if (!json.is_object()) return {};
        for (const auto& [key, value] : json.items()) {
            // One value that is not text discards the whole map, including the entries already
            // read; the next note then starts from an empty one.
            if (!value.is_string()) return {};
            days.emplace(key, value.get<std::string>());
        }
    } catch (const TalliskError&) {
        return {};
    }
    return days;
}

} // namespace

std::map<std::string, std::string> FailedDays::read(const HealthMarks& marks)
{
    return decoded(marks.string(kKey));
}

void FailedDays::note(Day day, std::string_view why, HealthMarks& marks)
{
    marks.modify(kKey, [&](std::optional<std::string> current) -> std::optional<std::string> {
        auto days = decoded(current);
        days[day.string()] = std::string(why);
        // Counted from the noted day, not from today: an entry 90 days before it stays, one 91
        // days before it goes, and later days stay.
        const auto cutoff = day.adding(-90);
        nlohmann::json kept = nlohmann::json::object();
        for (const auto& [key, reason] : days) {
            const auto parsed = Day::parse(key);
            if (parsed && *parsed >= cutoff) kept[key] = reason;
        }
        return compactJSON(kept);
    });
}

} // namespace tallisk
