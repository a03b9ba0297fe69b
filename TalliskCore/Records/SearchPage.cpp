/*
 * Codes search entries as JSON, hashes them, and decides what one result page says about one app.
 * An entry is decoded into a local value first, so a failed read leaves the caller's entry alone.
 */
#include "Records/SearchPage.h"

#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tallisk {

void to_json(nlohmann::json& json, const SearchEntry& entry)
{
    json = nlohmann::json{{"id", entry.id}, {"name", entry.name}};
    if (entry.subtitle) json["subtitle"] = *entry.subtitle;
}

void from_json(const nlohmann::json& json, SearchEntry& entry)
{
    objectValue(json, "entry");
    SearchEntry decoded;
    decoded.id = requiredString(json, "id");
    decoded.name = requiredString(json, "name");
    decoded.subtitle = optionalString(json, "subtitle");
    entry = std::move(decoded);
}

ObservationStatus statusOnPage(const SearchPage& page, std::string_view storeID, std::int64_t cap)
{
    const auto found = std::find(page.ids.begin(), page.ids.end(), storeID);
    std::optional<std::int64_t> rank;
    // Index to rank: an id found at index 4 has rank 5. If an id is listed twice, its first and
    // better place counts.
    if (found != page.ids.end()) rank = (found - page.ids.begin()) + 1;
    // Must come before the plain rank: on a corrected page the place belongs to the other term,
    // and returning measured would credit it to the phrase asked.
    if (page.spellCorrection) return ObservationStatus::corrected(*page.spellCorrection, rank);
    if (rank) return ObservationStatus::measured(*rank);
    return ObservationStatus::notRanked(cap);
}

} // namespace tallisk

std::size_t
std::hash<tallisk::SearchEntry>::operator()(const tallisk::SearchEntry& entry) const noexcept
{
    std::size_t seed = 0;
    // The same three fields that equality compares, so equal entries get equal hashes, as
    // unordered containers require.
    tallisk::detail::hashCombine(seed, entry.id);
    tallisk::detail::hashCombine(seed, entry.name);
    tallisk::detail::hashCombine(seed, entry.subtitle);
    return seed;
}
