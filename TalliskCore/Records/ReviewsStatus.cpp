/*
 * Writes a reviews status as a single JSON key with its payload, and reads it back. `caseName`
 * ties the two directions together: the writer takes its key from it and the reader matches keys
 * through it, so changing a name there cuts off statuses already stored. The case comes from the
 * index of the variant, so its alternatives and the `Case` enum must keep the same order.
 */
#include "Records/ReviewsStatus.h"

#include "Records/DecodingError.h"
#include "Records/Detail/OneKeyCase.h"
#include "Records/JSONCoding.h"

#include <array>

namespace tallisk {

namespace {

using ReviewsCase = ReviewsStatus::Case;

// The cases the decoder looks for; a new case must be added here too, or its key is not
// recognised.
constexpr std::array kReviewsCases{ReviewsCase::notConnected, ReviewsCase::roleMissing,
                                   ReviewsCase::permissionMissing, ReviewsCase::read,
                                   ReviewsCase::failed};

ReviewsStatus decodeReviewsCase(ReviewsCase found, const nlohmann::json& payload)
{
    const std::string what(caseName(found));
    // Done before the switch, so it covers the cases that carry no value as well.
    objectValue(payload, what);
    switch (found) {
    case ReviewsCase::notConnected:
        return ReviewsStatus::notConnected();
    case ReviewsCase::roleMissing:
        return ReviewsStatus::roleMissing();
    case ReviewsCase::permissionMissing:
        return ReviewsStatus::permissionMissing();
    case ReviewsCase::read:
        return ReviewsStatus::read(instantValue(requiredMember(payload, "_0"), "_0"));
    case ReviewsCase::failed:
        return ReviewsStatus::failed(requiredString(payload, "_0"));
    }
    return ReviewsStatus::notConnected();
}

} // namespace

std::string_view caseName(ReviewsStatus::Case statusCase)
{
    switch (statusCase) {
    case ReviewsCase::notConnected:
        return "notConnected";
    case ReviewsCase::roleMissing:
        return "roleMissing";
    case ReviewsCase::permissionMissing:
        return "permissionMissing";
    case ReviewsCase::read:
        return "read";
    case ReviewsCase::failed:
        return "failed";
    }
    return "notConnected";
}

void to_json(nlohmann::json& json, const ReviewsStatus& status)
{
    auto payload = nlohmann::json::object();
    // The variant holds one alternative, so at most one of these two lines fills the payload; the
    // other cases keep the empty object.
    if (const auto* read = status.as<ReviewsStatus::Read>()) payload["_0"] = jsonInstant(read->at);
    if (const auto* failed = status.as<ReviewsStatus::Failed>()) payload["_0"] = failed->code;
    json = nlohmann::json::object();
    json[std::string(caseName(status.statusCase()))] = std::move(payload);
}

void from_json(const nlohmann::json& json, ReviewsStatus& status)
{
    objectValue(json, "reviews status");
    const auto [found, payload] = detail::oneKeyCase<ReviewsCase>(json, kReviewsCases, caseName);
    // Assigned only once decoding has succeeded, so a throw leaves the caller's status unchanged.
    status = decodeReviewsCase(found, *payload);
}

} // namespace tallisk
