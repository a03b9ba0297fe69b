/*
 * Writes a weekly popularity row as a JSON object and reads it back. Both directions spell the
 * same keys, so a key renamed in one must be renamed in the other.
 */
#include "Records/PopularityRow.h"

#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

void to_json(nlohmann::json& json, const PopularityRow& row)
{
    json = nlohmann::json{{"term", row.term},
                          {"country", row.country},
                          {"week", row.week},
                          {"popularity", row.popularity}};
    // An absent optional leaves its key out rather than writing null.
    if (row.inGenre) json["inGenre"] = *row.inGenre;
    if (row.rankInGenre) json["rankInGenre"] = *row.rankInGenre;
    if (row.tier) json["tier"] = *row.tier;
}

void from_json(const nlohmann::json& json, PopularityRow& row)
{
    objectValue(json, "popularity row");
    // Filled aside and moved over at the end, so a throw midway leaves the caller's row as it was.
    PopularityRow decoded;
    decoded.term = requiredString(json, "term");
    decoded.country = requiredString(json, "country");
    decoded.week = requiredString(json, "week");
    decoded.popularity = requiredInteger(json, "popularity");
    decoded.inGenre = optionalInteger(json, "inGenre");
    decoded.rankInGenre = optionalInteger(json, "rankInGenre");
    decoded.tier = optionalInteger(json, "tier");
    row = std::move(decoded);
}

} // namespace tallisk
