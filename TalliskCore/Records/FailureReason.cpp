/*
 * Turns failure reasons into stored names and back, as plain text and as JSON. One switch holds
 * the spellings; the reverse lookup walks kAllFailureReasons and compares each entry with that
 * switch. The JSON reader builds on the lookup and turns its empty result into an exception.
 */
#include "Records/FailureReason.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

std::string_view rawValue(FailureReason reason)
{
    switch (reason) {
    case FailureReason::transient:
        return "transient";
    case FailureReason::blocked:
        return "blocked";
    case FailureReason::formatChanged:
        return "formatChanged";
    case FailureReason::invalidResponse:
        return "invalidResponse";
    case FailureReason::appNotFound:
        return "appNotFound";
    case FailureReason::offline:
        return "offline";
    case FailureReason::dayEnded:
        return "dayEnded";
    case FailureReason::runFailed:
        return "runFailed";
    }
    return "transient";
}

std::optional<FailureReason> failureReasonFromRaw(std::string_view raw)
{
    // A reason missing from kAllFailureReasons would still be written but never found here.
    for (const auto reason : kAllFailureReasons)
        if (rawValue(reason) == raw) return reason;
    return std::nullopt;
}

void to_json(nlohmann::json& json, FailureReason reason)
{
    json = rawValue(reason);
}

void from_json(const nlohmann::json& json, FailureReason& reason)
{
    const auto raw = stringValue(json, "failure reason");
    const auto found = failureReasonFromRaw(raw);
    // Throws before the assignment, so an unknown name leaves the caller's reason untouched.
    if (!found)
        throw DecodingError::dataCorrupted(
            "Cannot initialize FailureReason from invalid String value " + raw);
    reason = *found;
}

} // namespace tallisk
