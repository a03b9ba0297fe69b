/*
 * Builds, names, codes and hashes measurement outcomes. The variant's active alternative decides
 * everything: its index gives the case, the case gives the JSON key, and the payload type selects
 * the fields to write or hash. Decoding runs the other way, from the key found to the case and
 * then through the matching factory. Skip reasons are coded as plain text and nested in the
 * payload of a skipped status.
 */
#include "Records/ObservationStatus.h"

#include "Records/DecodingError.h"
#include "Records/Detail/Hashing.h"
#include "Records/Detail/OneKeyCase.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

namespace {

using ObservationCase = ObservationStatus::Case;

// The cases offered to the key lookup when decoding; a new case must be added here as well as to
// caseName() and the switch below.
constexpr std::array kObservationCases{ObservationCase::measured,  ObservationCase::notRanked,
                                       ObservationCase::corrected, ObservationCase::suspect,
                                       ObservationCase::failed,    ObservationCase::skipped};

// Reads the payload by the rules of the case already found. Fields of other cases are not looked
// at, and the optional bounds and ranks come back as none when absent.
ObservationStatus decodeObservationCase(ObservationStatus::Case statusCase,
                                        const nlohmann::json& payload)
{
    objectValue(payload, caseName(statusCase));
    switch (statusCase) {
    case ObservationCase::measured:
        return ObservationStatus::measured(requiredInteger(payload, "rank"),
                                           optionalInteger(payload, "min"),
                                           optionalInteger(payload, "max"));
    case ObservationCase::notRanked:
        return ObservationStatus::notRanked(requiredInteger(payload, "cap"));
    case ObservationCase::corrected:
        return ObservationStatus::corrected(requiredString(payload, "to"),
                                            optionalInteger(payload, "rank"));
    case ObservationCase::suspect:
        return ObservationStatus::suspect(requiredString(payload, "reason"),
                                          optionalInteger(payload, "rank"));
    case ObservationCase::failed:
        // The reason has no field name of its own in the JSON; it sits under "_0" and is decoded
        // by the from_json of its type.
        return ObservationStatus::failed(requiredMember(payload, "_0").get<FailureReason>());
    case ObservationCase::skipped:
        return ObservationStatus::skipped(requiredMember(payload, "_0").get<SkipReason>());
    }
    // The switch returns for each of the six cases, so this is met only by a value outside the
    // enumeration.
    throw DecodingError::dataCorrupted("unknown observation status");
}

} // namespace

std::string_view rawValue(SkipReason reason)
{
    switch (reason) {
    case SkipReason::noRunThatDay:
        return "noRunThatDay";
    case SkipReason::notTrackedYet:
        return "notTrackedYet";
    case SkipReason::marketDisabled:
        return "marketDisabled";
    }
    return "noRunThatDay";
}

std::optional<SkipReason> skipReasonFromRaw(std::string_view raw)
{
    // Goes through rawValue() so that reading accepts exactly what writing produces; a text that
    // differs in case alone gives none.
    for (const auto reason : kAllSkipReasons)
        if (rawValue(reason) == raw) return reason;
    return std::nullopt;
}

void to_json(nlohmann::json& json, SkipReason reason)
{
    json = rawValue(reason);
}

// Stricter than skipReasonFromRaw(): an unknown text throws instead of giving none, and `reason`
// is assigned only once a match is found.
void from_json(const nlohmann::json& json, SkipReason& reason)
{
    const auto raw = stringValue(json, "skip reason");
    const auto found = skipReasonFromRaw(raw);
    if (!found)
        throw DecodingError::dataCorrupted(
            "Cannot initialize SkipReason from invalid String value " + raw);
    reason = *found;
}

ObservationStatus ObservationStatus::measured(std::int64_t rank, std::optional<std::int64_t> min,
                                              std::optional<std::int64_t> max)
{
    // The payload's type picks the variant alternative here and in the other factories, so no case
    // has to be set separately. The numbers are stored as given; neither the rank nor the order of
    // the bounds is checked.
    return {Measured{rank, min, max}};
}

ObservationStatus ObservationStatus::notRanked(std::int64_t cap)
{
    return {NotRanked{cap}};
}

ObservationStatus ObservationStatus::corrected(std::string to, std::optional<std::int64_t> rank)
{
    return {Corrected{std::move(to), rank}};
}

ObservationStatus ObservationStatus::suspect(std::string reason, std::optional<std::int64_t> rank)
{
    return {Suspect{std::move(reason), rank}};
}

ObservationStatus ObservationStatus::failed(FailureReason reason)
{
    return {Failed{reason}};
}

ObservationStatus ObservationStatus::skipped(SkipReason reason)
{
    return {Skipped{reason}};
}

// These names are the JSON keys, used for writing and for finding the case again; renaming one
// makes statuses already written under the old name unreadable.
std::string_view caseName(ObservationStatus::Case statusCase)
{
    switch (statusCase) {
    case ObservationCase::measured:
        return "measured";
    case ObservationCase::notRanked:
        return "notRanked";
    case ObservationCase::corrected:
        return "corrected";
    case ObservationCase::suspect:
        return "suspect";
    case ObservationCase::failed:
        return "failed";
    case ObservationCase::skipped:
        return "skipped";
    }
    return "measured";
}

void to_json(nlohmann::json& json, const ObservationStatus& status)
{
    auto payload = nlohmann::json::object();
    // Each payload type writes its own fields, leaving out optional ones that are none. A measured
    // status with rank 4, min 3 and max 6 becomes {"measured":{"max":6,"min":3,"rank":4}}.
    std::visit(
        [&payload](const auto& carried) {
            using Payload = std::decay_t<decltype(carried)>;
            if constexpr (std::is_same_v<Payload, ObservationStatus::Measured>) {
                payload["rank"] = carried.rank;
                if (carried.min) payload["min"] = *carried.min;
                if (carried.max) payload["max"] = *carried.max;
            } else if constexpr (std::is_same_v<Payload, ObservationStatus::NotRanked>) {
                payload["cap"] = carried.cap;
            } else if constexpr (std::is_same_v<Payload, ObservationStatus::Corrected>) {
                payload["to"] = carried.to;
                if (carried.rank) payload["rank"] = *carried.rank;
            } else if constexpr (std::is_same_v<Payload, ObservationStatus::Suspect>) {
                payload["reason"] = carried.reason;
                if (carried.rank) payload["rank"] = *carried.rank;
            } else {
                // Failed and Skipped share this branch because both carry just a `reason`. A new
                // payload type with a member of that name would also land here without a compile
                // error.
                payload["_0"] = carried.reason;
            }
        },
        status.value);
    // Starting from a fresh object drops whatever `json` held, which leaves the case name as its
    // one key.
    json = nlohmann::json::object();
    // statusCase() casts the variant index, so the alternatives and the Case enumerators must stay
    // in the same order; reordering one alone would file payloads under the wrong name.
    json[std::string(caseName(status.statusCase()))] = std::move(payload);
}

void from_json(const nlohmann::json& json, ObservationStatus& status)
{
    objectValue(json, "observation status");
    // Only the case names count; any other key is ignored.
    const auto [found, payload] =
        detail::oneKeyCase<ObservationStatus::Case>(json, kObservationCases, caseName);
    // Assigned only after the whole payload has been decoded, so a failure leaves the old status
    // in place.
    status = decodeObservationCase(found, *payload);
}

} // namespace tallisk

std::size_t std::hash<tallisk::ObservationStatus>::operator()(
    const tallisk::ObservationStatus& status) const noexcept
{
    using tallisk::ObservationStatus;
    using tallisk::detail::hashCombine;
    std::size_t seed = 0;
    // The index goes in first because different cases can carry equal values: corrected("x", 2)
    // and suspect("x", 2) differ only by it.
    hashCombine(seed, status.value.index());
    std::visit(
        [&seed](const auto& carried) {
            using Payload = std::decay_t<decltype(carried)>;
            if constexpr (std::is_same_v<Payload, ObservationStatus::Measured>) {
                hashCombine(seed, carried.rank);
                hashCombine(seed, carried.min);
                hashCombine(seed, carried.max);
            } else if constexpr (std::is_same_v<Payload, ObservationStatus::NotRanked>) {
                hashCombine(seed, carried.cap);
            } else if constexpr (std::is_same_v<Payload, ObservationStatus::Corrected>) {
                hashCombine(seed, carried.to);
                hashCombine(seed, carried.rank);
            } else if constexpr (std::is_same_v<Payload, ObservationStatus::Suspect>) {
                hashCombine(seed, carried.reason);
                hashCombine(seed, carried.rank);
            } else {
                // Reasons are hashed by their stored text, for failed and skipped statuses alike.
                hashCombine(seed, tallisk::rawValue(carried.reason));
            }
        },
        status.value);
    return seed;
}
