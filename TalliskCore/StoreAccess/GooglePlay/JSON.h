#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <span>
#include <string_view>

namespace tallisk::JSON {

// Walks a path of array indices into decoded JSON: nothing when a step meets an absent value, a
// non-array or an index out of range; objects are never entered. A null at the end counts as
// absent. The result points into `value`'s tree.
const nlohmann::json* at(const nlohmann::json* value, std::span<const int> path);
const nlohmann::json* at(const nlohmann::json* value, std::initializer_list<int> path);

// The value as an array; throws ParseError.missing(`what`) when it is absent, null or no array.
// `what` names the part of the store answer that was expected.
const nlohmann::json& array(const nlohmann::json* value, std::string_view what);

} // namespace tallisk::JSON
