/*
 * Reads decoded JSON through pointers that may be null, so lookups can be chained and one check at
 * the end is enough. member, object and array pass on a pointer into the caller's tree, which must
 * outlive it; text, number and integer return values of their own. A wrong kind gives nothing
 * instead of the exception the JSON library would throw.
 */
#include "StoreAccess/JSONFields.h"

#include "Records/JSONCoding.h"

#include <cmath>
#include <limits>

namespace tallisk::JSONFields {

const nlohmann::json* member(const nlohmann::json* value, std::string_view key)
{
    if (!value || !value->is_object()) return nullptr;
    const auto found = value->find(key);
    return found == value->end() ? nullptr : &*found;
}

const nlohmann::json* object(const nlohmann::json* value)
{
    return value && value->is_object() ? value : nullptr;
}

const nlohmann::json* array(const nlohmann::json* value)
{
    return value && value->is_array() ? value : nullptr;
}

std::optional<std::string> text(const nlohmann::json* value)
{
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<double> number(const nlohmann::json* value)
{
    if (!value || !value->is_number()) return std::nullopt;
    // Whole numbers beyond 2^53 can lose their last digits here; integer keeps them exact.
    return value->get<double>();
}

std::optional<std::int64_t> integer(const nlohmann::json* value)
{
    if (!value) return std::nullopt;
    // The library counts unsigned numbers as integers too, so they are kept out here and get their
    // own range check below.
    if (value->is_number_integer() && !value->is_number_unsigned())
        return value->get<std::int64_t>();
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<std::uint64_t>();
        // 9223372036854775808 is one too many for the signed type and gives nothing.
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // 2^63 is the first double beyond int64; anything not whole or not finite is no integer.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<nlohmann::json> decode(std::string_view text)
{
    return parseShallowJSON(text);
}

} // namespace tallisk::JSONFields
