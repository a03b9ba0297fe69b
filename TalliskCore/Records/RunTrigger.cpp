/*
 * Maps run triggers to their stored texts and back, for plain strings and for JSON. The switch in
 * rawValue is the one place the texts are written down; the reverse lookup and both JSON functions
 * go through it, so reading and writing cannot drift apart.
 */
#include "Records/RunTrigger.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tallisk {

std::string_view rawValue(RunTrigger trigger)
{
    switch (trigger) {
    case RunTrigger::schedule:
        return "schedule";
    case RunTrigger::login:
        return "login";
    case RunTrigger::interval:
        return "interval";
    case RunTrigger::manual:
        return "manual";
    }
    // Reached only by a value outside the enum's cases, since each case returns above.
    return "schedule";
}

std::optional<RunTrigger> runTriggerFromRaw(std::string_view raw)
{
    // A new case must also join kAllRunTriggers, or its text would be written but not recognised
    // when read.
    for (const auto trigger : kAllRunTriggers)
        if (rawValue(trigger) == raw) return trigger;
    return std::nullopt;
}

void to_json(nlohmann::json& json, RunTrigger trigger)
{
    json = rawValue(trigger);
}

void from_json(const nlohmann::json& json, RunTrigger& trigger)
{
    const auto raw = stringValue(json, "run trigger");
    const auto found = runTriggerFromRaw(raw);
    // "server" ends here too, as it is not a case; the caller's trigger stays unchanged.
    if (!found)
        throw DecodingError::dataCorrupted(
            "Cannot initialize RunTrigger from invalid String value " + raw);
    trigger = *found;
}

} // namespace tallisk
