/*
 * Reads nested JSON arrays by position, reporting a gap either as null or as a thrown parse error.
 */
#include "StoreAccess/GooglePlay/JSON.h"

#include "Records/ParseError.h"

#include <string>

namespace tallisk::JSON {

const nlohmann::json* at(const nlohmann::json* value, std::span<const int> path)
{
    for (const int index : path) {
        // The order matters: null is ruled out before the dereference, and a negative index before
        // the cast would make it huge.
        if (!value || !value->is_array() || index < 0 ||
            static_cast<std::size_t>(index) >= value->size())
            return nullptr;
        value = &(*value)[static_cast<std::size_t>(index)];
    }
    // An empty path arrives here with the starting value itself.
    return value && !value->is_null() ? value : nullptr;
}

const nlohmann::json* at(const nlohmann::json* value, std::initializer_list<int> path)
{
    return at(value, std::span<const int>(path.begin(), path.size()));
}

const nlohmann::json& array(const nlohmann::json* value, std::string_view what)
{
    if (!value || !value->is_array()) throw ParseError::missing(std::string(what));
    return *value;
}

} // namespace tallisk::JSON
