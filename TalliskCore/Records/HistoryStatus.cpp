#include "Records/HistoryStatus.h"

#include "Records/DecodingError.h"
#include "Records/Detail/OneKeyCase.h"
#include "Records/JSONCoding.h"

namespace tallisk {

namespace {

using Case = HistoryStatus::Case;

HistoryStatus decodeCase(Case found, const nlohmann::json& payload)
{
    objectValue(payload, caseName(found));
    switch (found) {
    case Case::ready:
        return HistoryStatus::ready(optionalString(payload, "lastDay"));
    case Case::failed:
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
    case Case::notConnected:
        return "notConnected";
    case Case::preparing:
        return "preparing";
    case Case::roleMissing:
        return "roleMissing";
    case Case::permissionMissing:
        return "permissionMissing";
    case Case::ready:
        return "ready";
    case Case::reading:
        return "reading";
    case Case::noCaptures:
        return "noCaptures";
    case Case::failed:
        return "failed";
    }
    return "notConnected";
}

void to_json(nlohmann::json& json, const HistoryStatus& status)
{
    auto payload = nlohmann::json::object();
    // An absent day is left out, never written as null.
    if (status.statusCase == Case::ready && status.lastDay) payload["lastDay"] = *status.lastDay;
    if (status.statusCase == Case::failed) payload["_0"] = status.failure;
    json = nlohmann::json::object();
    json[std::string(caseName(status.statusCase))] = std::move(payload);
}

void from_json(const nlohmann::json& json, HistoryStatus& status)
{
    objectValue(json, "history status");
    const auto [found, payload] = detail::oneKeyCase<Case>(json, kAllHistoryStatusCases, caseName);
    status = decodeCase(found, *payload);
}

} // namespace tallisk
