/*
 * Typed reads filter what the virtual value() returns, and plain writes end in the virtual
 * modify(), so they share its one-step guarantee against other writers.
 */
#include "Platform/Preferences.h"

namespace tallisk {

void Preferences::setValue(std::string_view key, std::optional<Value> value)
{
    modify(key, [&](const std::optional<Value>&) { return value; });
}

std::optional<std::string> Preferences::string(std::string_view key) const
{
    auto stored = value(key);
    // Checked before get, which throws on another JSON type: a stored true reads as no string.
    if (!stored || !stored->is_string()) return std::nullopt;
    return stored->get<std::string>();
}

std::optional<bool> Preferences::boolean(std::string_view key) const
{
    auto stored = value(key);
    if (!stored || !stored->is_boolean()) return std::nullopt;
    return stored->get<bool>();
}

void Preferences::setString(std::string_view key, std::optional<std::string_view> value)
{
    if (!value) return remove(key);
    setValue(key, Value(std::string(*value)));
}

void Preferences::setBoolean(std::string_view key, bool value)
{
    setValue(key, Value(value));
}

} // namespace tallisk
