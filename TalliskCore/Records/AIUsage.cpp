/*
 * Turns the four token counts into JSON and back, and folds them into one hash so that a usage can
 * serve as a key in unordered containers.
 */
#include "Records/AIUsage.h"

#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

void to_json(nlohmann::json& json, const AIUsage& usage)
{
    json = nlohmann::json{{"input", usage.input},
                          {"output", usage.output},
                          {"cacheWrite", usage.cacheWrite},
                          {"cacheRead", usage.cacheRead}};
}

void from_json(const nlohmann::json& json, AIUsage& usage)
{
    objectValue(json, "usage");
    // The four reads run before the assignment, so one that throws leaves the caller's usage as it
    // was.
    usage = AIUsage{requiredInteger(json, "input"), requiredInteger(json, "output"),
                    requiredInteger(json, "cacheWrite"), requiredInteger(json, "cacheRead")};
}

} // namespace tallisk

std::size_t std::hash<tallisk::AIUsage>::operator()(const tallisk::AIUsage& usage) const noexcept
{
    // Equality compares these same four fields, so equal usages hash alike.
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, usage.input);
    tallisk::detail::hashCombine(seed, usage.output);
    tallisk::detail::hashCombine(seed, usage.cacheWrite);
    tallisk::detail::hashCombine(seed, usage.cacheRead);
    return seed;
}
