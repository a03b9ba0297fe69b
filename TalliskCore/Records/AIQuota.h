#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tallisk {

// What the maker's AI service says is left of the user's proposals: it reports the count with
// every answer and with the refusal that says it is used up. The pages show it until the next
// answer (AIQuotaMemory keeps it); a count whose reset time has come no longer applies.
struct AIQuota {
    using TimePoint = std::chrono::system_clock::time_point;

    // The period the count belongs to; the service counts by month only.
    enum class Period { month };

    std::int64_t remaining = 0; // never below 0
    Period period = Period::month;
    std::optional<TimePoint> resetsAt; // none when the service did not say

    // Whether the count still applies at `at`: always without a reset time, else strictly
    // before it.
    bool isCurrent(TimePoint at) const;

    bool operator==(const AIQuota&) const = default;
};

// "month".
std::string_view rawValue(AIQuota::Period period);
std::optional<AIQuota::Period> aiQuotaPeriodFromRaw(std::string_view raw);

// JSON: {"remaining":4,"period":"month","resetsAt":<seconds since 2001>}, "resetsAt" left out when
// absent. Reading requires "remaining" and "period" (a period other than "month" fails) and takes
// the keys in any order.
void to_json(nlohmann::json& json, const AIQuota& quota);
void from_json(const nlohmann::json& json, AIQuota& quota);

} // namespace tallisk
