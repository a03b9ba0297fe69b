/*
 * Converts a snapshot's field map to and from JSON, using the stored field names as keys. Fields
 * absent from the map are not written and so come back absent, not empty.
 */
#include "Records/ListingSnapshot.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

void to_json(nlohmann::json& json, const ListingSnapshot& snapshot)
{
    auto fields = nlohmann::json::object();
    for (const auto& [field, text] : snapshot.fields)
        fields[std::string(rawValue(field))] = text;
    json = nlohmann::json{{"fields", std::move(fields)}};
}

void from_json(const nlohmann::json& json, ListingSnapshot& snapshot)
{
    objectValue(json, "snapshot");
    const auto& fields = objectValue(requiredMember(json, "fields"), "fields");
    // Filled apart from `snapshot`, so a throw on a later field leaves the caller's value whole.
    ListingSnapshot decoded;
    for (const auto& [key, value] : fields.items()) {
        const auto field = listingFieldFromRaw(key);
        if (!field) throw DecodingError::dataCorrupted("not a listing field: " + key);
        decoded.fields[*field] = stringValue(value, key);
    }
    snapshot = std::move(decoded);
}

} // namespace tallisk
