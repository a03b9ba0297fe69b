/*
 * Builds the JSON schema of a proposal answer from the store's slots. One list of field names
 * feeds both the properties and the required list, so a field cannot be in one and absent from the
 * other.
 */
#include "Proposals/ProposerAnswer.h"

#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace tallisk::Proposer {

std::string schema(Store store, bool describes)
{
    using nlohmann::json;
    // Shared by the three keyword lists; its keys are the ones `ProposalTarget` is written and
    // read with.
    const json item = {
        {"type", "object"},
        {"properties",
         {{"word", {{"type", "string"}}},
          {"factId", {{"type", "integer"}}},
          {"why", {{"type", "string"}}}}},
        {"required", json::array({"word", "factId", "why"})},
        {"additionalProperties", false},
    };
    std::vector<std::string> names;
    for (ListingSlot slot : slots(store))
        names.emplace_back(rawValue(slot));
    if (describes) names.emplace_back("description");

    json properties = json::object();
    for (const std::string& name : names)
        properties[name] = {{"type", "string"}};
    for (const char* list : {"targets", "dropped", "removed"})
        properties[list] = {{"type", "array"}, {"items", item}};
    properties["why"] = {{"type", "array"}, {"items", {{"type", "string"}}}};

    // Arrays keep the order they are filled in, while nlohmann::json sorts object keys, so
    // swapping these loops would change the schema's bytes.
    json required = json::array();
    for (const std::string& name : names)
        required.push_back(name);
    for (const char* list : {"targets", "dropped", "removed", "why"})
        required.push_back(list);

    const json top = {{"type", "object"},
                      {"properties", std::move(properties)},
                      {"required", std::move(required)},
                      {"additionalProperties", false}};
    try {
        return compactJSON(top);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace tallisk::Proposer
