/*
 * Codes one day's breaker state as a flat JSON object and reads it back with defaults for missing
 * members.
 */
#include "Records/HostDayState.h"

#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

void to_json(nlohmann::json& json, const HostDayState& state)
{
    json = nlohmann::json::object();
    json["openings"] = state.openings;
    if (state.openUntil) json["openUntil"] = jsonInstant(*state.openUntil);
    if (state.stopped) json["stopped"] = *state.stopped;
    json["unreadable"] = state.unreadable;
}

void from_json(const nlohmann::json& json, HostDayState& state)
{
    objectValue(json, "host day state");
    // Decoding fills a fresh state that is assigned last, so a throw halfway leaves the caller's
    // state unchanged.
    HostDayState decoded;
    decoded.openings = optionalInteger(json, "openings").value_or(0);
    if (const auto* until = optionalMember(json, "openUntil"))
        decoded.openUntil = instantValue(*until, "openUntil");
    // Goes through FailureReason's own from_json, so an unknown name throws instead of reading as
    // none.
    if (const auto* stopped = optionalMember(json, "stopped"))
        decoded.stopped = stopped->get<FailureReason>();
    decoded.unreadable = optionalInteger(json, "unreadable").value_or(0);
    state = decoded;
}

} // namespace tallisk
