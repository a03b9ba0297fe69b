#include "Records/ReviewsStatus.h"

#include "Records/DecodingError.h"
#include "Records/Detail/OneKeyCase.h"
#include "Records/JSONCoding.h"

#include <array>

namespace tallisk {

namespace {

using Case = ReviewsStatus::Case;

constexpr std::array kAllCases{Case::notConnected, Case::roleMissing, Case::permissionMissing,
                               Case::read, Case::failed};

ReviewsStatus decodeCase(Case found, const nlohmann::json& payload)
{
    const std::string what(caseName(found));
    objectValue(payload, what);
    switch (found) {
    case Case::notConnected:
        return ReviewsStatus::notConnected();
    case Case::roleMissing:
        return ReviewsStatus::roleMissing();
    case Case::permissionMissing:
        return ReviewsStatus::permissionMissing();
    case Case::read:
        return ReviewsStatus::read(instantValue(requiredMember(payload, "_0"), "_0"));
    case Case::failed:
        return ReviewsStatus::failed(requiredString(payload, "_0"));
    }
    return ReviewsStatus::notConnected();
}

} // namespace

std::string_view caseName(ReviewsStatus::Case statusCase)
{
    switch (statusCase) {
    case Case::notConnected:
        return "notConnected";
    case Case::roleMissing:
        return "roleMissing";
    case Case::permissionMissing:
        return "permissionMissing";
    case Case::read:
        return "read";
    case Case::failed:
        return "failed";
    }
    return "notConnected";
}

void to_json(nlohmann::json& json, const ReviewsStatus& status)
{
    auto payload = nlohmann::json::object();
    if (const auto* read = status.as<ReviewsStatus::Read>()) payload["_0"] = jsonInstant(read->at);
    if (const auto* failed = status.as<ReviewsStatus::Failed>()) payload["_0"] = failed->code;
    json = nlohmann::json::object();
    json[std::string(caseName(status.statusCase()))] = std::move(payload);
}

void from_json(const nlohmann::json& json, ReviewsStatus& status)
{
    objectValue(json, "reviews status");
    const auto [found, payload] = detail::oneKeyCase<Case>(json, kAllCases, caseName);
    status = decodeCase(found, *payload);
}

} // namespace tallisk
