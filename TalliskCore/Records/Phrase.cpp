/*
 * Codes a phrase to and from JSON and hashes it; the market is coded by its own type's functions.
 */
#include "Records/Phrase.h"

#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

void to_json(nlohmann::json& json, const Phrase& phrase)
{
    json = nlohmann::json{
        {"conceptID", phrase.conceptID}, {"market", phrase.market}, {"text", phrase.text}};
    // A phrase not yet stored has no "id" key at all, rather than a null one.
    if (phrase.id) json["id"] = *phrase.id;
}

void from_json(const nlohmann::json& json, Phrase& phrase)
{
    objectValue(json, "phrase");
    Phrase decoded;
    decoded.id = optionalInteger(json, "id");
    decoded.conceptID = requiredInteger(json, "conceptID");
    decoded.market = requiredMember(json, "market").get<Market>();
    decoded.text = requiredString(json, "text");
    // Replaces the target only when all fields have been read.
    phrase = std::move(decoded);
}

} // namespace tallisk

std::size_t std::hash<tallisk::Phrase>::operator()(const tallisk::Phrase& phrase) const noexcept
{
    std::size_t seed = 0;
    // The row id counts, as it does in equality, so a stored phrase and its unstored twin are
    // different keys.
    tallisk::detail::hashCombine(seed, phrase.id);
    tallisk::detail::hashCombine(seed, phrase.conceptID);
    tallisk::detail::hashCombine(seed, phrase.market);
    tallisk::detail::hashCombine(seed, phrase.text);
    return seed;
}
