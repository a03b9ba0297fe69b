/*
 * Converts a SampleReading to and from JSON. The keys written by to_json are the ones from_json
 * looks for, so both must change together. Reading builds the new value before assigning it, so a
 * throw leaves the target as it was.
 */
#include "StoreAccess/Search/SampleReading.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

void to_json(nlohmann::json& json, const SampleReading& reading)
{
    // Drops whatever the target held, as a leftover case key beside the new one would make
    // from_json throw.
    json = nlohmann::json::object();
    if (const auto* ranked = std::get_if<SampleReading::Ranked>(&reading.value)) {
        json["ranked"] = {{"_0", ranked->rank}};
    } else if (const auto* corrected = std::get_if<SampleReading::Corrected>(&reading.value)) {
        nlohmann::json payload = {{"to", corrected->to}};
        if (corrected->rank) payload["rank"] = *corrected->rank;
        json["corrected"] = std::move(payload);
    } else {
        json["absent"] = nlohmann::json::object();
    }
}

void from_json(const nlohmann::json& json, SampleReading& reading)
{
    objectValue(json, "sample reading");
    const bool ranked = json.contains("ranked");
    const bool corrected = json.contains("corrected");
    const bool absent = json.contains("absent");
    // Counts just the three known keys: an empty object throws, as does one with both "ranked" and
    // "absent", while an unknown extra key is passed over.
    if (int(ranked) + int(corrected) + int(absent) != 1)
        throw DecodingError::typeMismatch("Invalid number of keys found, expected one.");
    if (ranked) {
        const auto& payload = objectValue(json.at("ranked"), "ranked");
        reading = SampleReading::ranked(requiredInteger(payload, "_0"));
    } else if (corrected) {
        const auto& payload = objectValue(json.at("corrected"), "corrected");
        reading = SampleReading::corrected(requiredString(payload, "to"),
                                           optionalInteger(payload, "rank"));
    } else {
        objectValue(json.at("absent"), "absent");
        reading = SampleReading::absent();
    }
}

} // namespace tallisk
