/*
 * Codes an idea to and from JSON and hashes it by the same three fields that equality compares.
 */
#include "Records/NicheIdeas.h"

#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"

namespace tallisk::NicheIdeas {

void to_json(nlohmann::json& json, const Idea& idea)
{
    json = nlohmann::json{{"title", idea.title}, {"phrases", idea.phrases}, {"why", idea.why}};
}

void from_json(const nlohmann::json& json, Idea& idea)
{
    // The idea is decoded into a local value, so one bad phrase that throws leaves the caller's
    // idea unchanged.
    objectValue(json, "idea");
    Idea decoded;
    decoded.title = requiredString(json, "title");
    for (const auto& phrase : arrayValue(requiredMember(json, "phrases"), "phrases"))
        decoded.phrases.push_back(stringValue(phrase, "phrases"));
    decoded.why = requiredString(json, "why");
    idea = std::move(decoded);
}

} // namespace tallisk::NicheIdeas

std::size_t std::hash<tallisk::NicheIdeas::Idea>::operator()(
    const tallisk::NicheIdeas::Idea& idea) const noexcept
{
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, idea.title);
    // No phrase count is needed: the title is fed first and `why` last, so everything between them
    // is a phrase.
    for (const auto& phrase : idea.phrases)
        tallisk::detail::hashCombine(seed, phrase);
    tallisk::detail::hashCombine(seed, idea.why);
    return seed;
}
