#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Lenient reading of decoded store JSON: a part that is absent, null or of another kind reads as
// nothing, so optional parts of an answer never make it unreadable. Pointers point into the tree.
namespace tallisk::JSONFields {

// The value under `key` when `value` is an object that has it; else nothing.
const nlohmann::json* member(const nlohmann::json* value, std::string_view key);

// `value` itself when it is an object, respectively an array; else nothing.
const nlohmann::json* object(const nlohmann::json* value);
const nlohmann::json* array(const nlohmann::json* value);

std::optional<std::string> text(const nlohmann::json* value);
// Any JSON number as a floating-point number.
std::optional<double> number(const nlohmann::json* value);
// A JSON number that is a whole number within 64 bits (1.0 counts, 1.5 does not).
std::optional<std::int64_t> integer(const nlohmann::json* value);

// Decodes JSON text, a bare scalar at the top level included; nothing when it is not JSON.
std::optional<nlohmann::json> decode(std::string_view text);

} // namespace tallisk::JSONFields
