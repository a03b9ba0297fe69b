/*
 * Converts the proposal quota to and from JSON and tells whether a count still applies at a given
 * time. Writing and reading share the raw period names, so rawValue and aiQuotaPeriodFromRaw must
 * stay inverses, or a written quota no longer reads back.
 */
#include "Records/AIQuota.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tallisk {

bool AIQuota::isCurrent(TimePoint at) const
{
    return !resetsAt || at < *resetsAt;
}

std::string_view rawValue(AIQuota::Period period)
{
    switch (period) {
    case AIQuota::Period::month:
        return "month";
    }
    return "month";
}

std::optional<AIQuota::Period> aiQuotaPeriodFromRaw(std::string_view raw)
{
    if (raw == "month") return AIQuota::Period::month;
    return std::nullopt;
}

void to_json(nlohmann::json& json, const AIQuota& quota)
{
    json = nlohmann::json{{"remaining", quota.remaining}, {"period", rawValue(quota.period)}};
    if (quota.resetsAt) json["resetsAt"] = jsonInstant(*quota.resetsAt);
}

void from_json(const nlohmann::json& json, AIQuota& quota)
{
    objectValue(json, "quota");
    // Decoded into a local and assigned to `quota` only at the end, so a throw on the way leaves
    // the caller's value as it was.
    AIQuota decoded;
    decoded.remaining = requiredInteger(json, "remaining");
    const auto period = requiredString(json, "period");
    const auto known = aiQuotaPeriodFromRaw(period);
    if (!known)
        throw DecodingError::dataCorrupted("Cannot initialize Period from invalid String value " +
                                           period);
    decoded.period = *known;
    if (const auto* resets = optionalMember(json, "resetsAt"))
        decoded.resetsAt = instantValue(*resets, "resetsAt");
    quota = decoded;
}

} // namespace tallisk
