/*
 * Converts a Concept to and from JSON and hashes it for use as a key.
 */
#include "Records/Concept.h"

#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

void to_json(nlohmann::json& json, const Concept& keyword)
{
    json = nlohmann::json{{"label", keyword.label}};
    if (keyword.id) json["id"] = *keyword.id;
}

void from_json(const nlohmann::json& json, Concept& keyword)
{
    objectValue(json, "keyword");
    // Filled aside and moved in last, so a failed read leaves the caller's keyword unchanged.
    Concept decoded;
    decoded.id = optionalInteger(json, "id");
    decoded.label = requiredString(json, "label");
    keyword = std::move(decoded);
}

} // namespace tallisk

std::size_t std::hash<tallisk::Concept>::operator()(const tallisk::Concept& keyword) const noexcept
{
    // Mixes the same two fields that equality compares, so equal keywords hash alike.
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, keyword.id);
    tallisk::detail::hashCombine(seed, keyword.label);
    return seed;
}
