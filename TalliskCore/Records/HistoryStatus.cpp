/*
 * Codes history sources as fixed texts and history statuses as JSON objects keyed by case. Writing
 * builds the payload first, then files it under the case name; reading finds the single case key
 * and rebuilds the status from its payload through the factories. Both directions take the key
 * from caseName, so changing a text there cuts off JSON already stored.
 */
#include "Records/HistoryStatus.h"

#include "Records/DecodingError.h"
#include "Records/Detail/OneKeyCase.h"
#include "Records/JSONCoding.h"

namespace tallisk {

namespace {

using HistoryCase = HistoryStatus::Case;

// The payload's shape is checked before the switch, so this covers the cases that carry nothing
// too. A day may be absent for ready, but failed needs its text.
HistoryStatus decodeHistoryCase(HistoryCase found, const nlohmann::json& payload)
{
    objectValue(payload, caseName(found));
    switch (found) {
    case HistoryCase::ready:
        return HistoryStatus::ready(optionalString(payload, "lastDay"));
    case HistoryCase::failed:
        return HistoryStatus::failed(requiredString(payload, "_0"));
    default:
        return HistoryStatus::of(found);
    }
}

} // namespace

std::string_view rawValue(HistorySource source)
{
    switch (source) {
    case HistorySource::appStoreSearch:
        return "apple-search";
    case HistorySource::playListing:
        return "play-listing";
    case HistorySource::archive:
        return "archive";
    }
    return "archive";
}

std::optional<HistorySource> historySourceFromRaw(std::string_view raw)
{
    for (const auto source : kAllHistorySources)
        if (rawValue(source) == raw) return source;
    return std::nullopt;
}

std::string_view caseName(HistoryStatus::Case statusCase)
{
    switch (statusCase) {
    case HistoryCase::notConnected:
        return "notConnected";
    case HistoryCase::preparing:
        return "preparing";
    case HistoryCase::roleMissing:
        return "roleMissing";
    case HistoryCase::permissionMissing:
        return "permissionMissing";
    case HistoryCase::ready:
        return "ready";
    case HistoryCase::reading:
        return "reading";
    case HistoryCase::noCaptures:
        return "noCaptures";
    case HistoryCase::failed:
        return "failed";
    }
    return "notConnected";
}

void to_json(nlohmann::json& json, const HistoryStatus& status)
{
    // Starts as an explicit object because a default JSON value is null, which would give
    // {"reading":null} instead of {"reading":{}}.
    auto payload = nlohmann::json::object();
    // An absent day is left out, never written as null.
    if (status.statusCase == HistoryCase::ready && status.lastDay)
        payload["lastDay"] = *status.lastDay;
    // Written even when the text is empty, since the reader requires this member.
    if (status.statusCase == HistoryCase::failed) payload["_0"] = status.failure;
    json = nlohmann::json::object();
    json[std::string(caseName(status.statusCase))] = std::move(payload);
}

void from_json(const nlohmann::json& json, HistoryStatus& status)
{
    objectValue(json, "history status");
    // The payload pointer refers into json and is not null here, because oneKeyCase throws unless
    // exactly one case key was found.
    const auto [found, payload] =
        detail::oneKeyCase<HistoryCase>(json, kAllHistoryStatusCases, caseName);
    status = decodeHistoryCase(found, *payload);
}

} // namespace tallisk
