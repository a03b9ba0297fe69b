/*
 * Converts chart kinds to and from their stored names, as plain text and as JSON, with rawValue as
 * the one place that spells them.
 */
#include "Records/ChartKind.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

std::string_view rawValue(ChartKind kind)
{
    switch (kind) {
    case ChartKind::topFree:
        return "free";
    case ChartKind::topPaid:
        return "paid";
    case ChartKind::topGrossing:
        return "grossing";
    }
    return "free";
}

std::optional<ChartKind> chartKindFromRaw(std::string_view raw)
{
    // A new chart must be in both the rawValue switch and kAllChartKinds to be read back.
    for (const auto kind : kAllChartKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

void to_json(nlohmann::json& json, ChartKind kind)
{
    json = rawValue(kind);
}

void from_json(const nlohmann::json& json, ChartKind& kind)
{
    const auto raw = stringValue(json, "kind");
    const auto found = chartKindFromRaw(raw);
    if (!found)
        throw DecodingError::dataCorrupted(
            "Cannot initialize ChartKind from invalid String value " + raw);
    // Assigned only after the lookup succeeded, so a throw leaves the caller's value unchanged.
    kind = *found;
}

} // namespace tallisk
