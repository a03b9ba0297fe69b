/*
 * Converts alert kinds to and from their stored names. The switch in rawValue is the one place
 * that spells the names; reading searches the list of all kinds through it, so the two directions
 * agree. An unknown name gives an empty result in the plain lookup but an error when it comes from
 * JSON.
 */
#include "Records/Alert.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

std::string_view rawValue(AlertKind kind)
{
    switch (kind) {
    case AlertKind::measureFailed:
        return "measureFailed";
    case AlertKind::formatChanged:
        return "formatChanged";
    case AlertKind::hostBlocked:
        return "hostBlocked";
    case AlertKind::canaryFailed:
        return "canaryFailed";
    case AlertKind::bigMove:
        return "bigMove";
    case AlertKind::overtaken:
        return "overtaken";
    case AlertKind::brandCorrected:
        return "brandCorrected";
    case AlertKind::appNotFound:
        return "appNotFound";
    case AlertKind::daysMissing:
        return "daysMissing";
    case AlertKind::measuringFailed:
        return "measuringFailed";
    case AlertKind::sourceFailing:
        return "sourceFailing";
    case AlertKind::sourceStopped:
        return "sourceStopped";
    case AlertKind::dataNotKept:
        return "dataNotKept";
    case AlertKind::competitorChanged:
        return "competitorChanged";
    case AlertKind::anotherAppOnName:
        return "anotherAppOnName";
    }
    // Reached only for a value that is no enumerator. With no default label above, compilers can
    // warn about a kind without a name.
    return "measureFailed";
}

std::optional<AlertKind> alertKindFromRaw(std::string_view raw)
{
    // A kind left out of kAllAlertKinds could be written but not read back.
    for (const auto kind : kAllAlertKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

void to_json(nlohmann::json& json, AlertKind kind)
{
    json = rawValue(kind);
}

void from_json(const nlohmann::json& json, AlertKind& kind)
{
    const auto raw = stringValue(json, "alert kind");
    const auto found = alertKindFromRaw(raw);
    if (!found)
        throw DecodingError::dataCorrupted(
            "Cannot initialize AlertKind from invalid String value " + raw);
    kind = *found;
}

} // namespace tallisk
