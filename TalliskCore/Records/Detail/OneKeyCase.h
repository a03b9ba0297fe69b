#pragma once

#include "Records/DecodingError.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <utility>

namespace tallisk::detail {

// The one case an object of the one-key coding names, with its payload: exactly one of the case
// names must be a key (any other key is ignored), else the object is a type mismatch.
// The name function is a plain pointer so that an overloaded `caseName` resolves by its case type.
template <typename Case, typename Cases>
std::pair<Case, const nlohmann::json*> oneKeyCase(const nlohmann::json& json, const Cases& cases,
                                                  std::string_view (*caseName)(Case))
{
    const nlohmann::json* payload = nullptr;
    Case found{};
    int count = 0;
    for (const Case candidate : cases) {
        const auto member = json.find(caseName(candidate));
        if (member == json.end()) continue;
        ++count;
        payload = &*member;
        found = candidate;
    }
    if (count != 1)
        throw DecodingError::typeMismatch("Invalid number of keys found, expected one.");
    return {found, payload};
}

} // namespace tallisk::detail
