#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one way records are coded to and from JSON. Coded forms follow fixed rules that other
// programs and the database rely on: an optional member is written only when present and reads as
// none when absent or null; a time is a number of seconds since 2001-01-01 00:00:00 UTC; a whole
// number stays a JSON integer. Every decoding failure is a DecodingError.
namespace tallisk {

// Compact UTF-8 text; "/" and non-ASCII characters are written as they are.
std::string compactJSON(const nlohmann::json& value);
// Parses a JSON text; anything that is not JSON, or nests deeper than kDeepestJSON, is a
// data-corruption error.
nlohmann::json parseJSON(std::string_view text);

// How deep a JSON text from outside may nest. Copying, comparing and writing a value recurse once
// a level, so a far deeper one (a line of [[[[…) would overflow the stack long after it parsed.
inline constexpr int kDeepestJSON = 128;

// A JSON text read with every array or object nested deeper than kDeepestJSON left out of its
// place, in time linear in its length; `value` is discarded when the text is no JSON. A NUL byte
// anywhere makes it no JSON: the parser would otherwise take it for the end and answer for the text
// before it.
struct BoundedJSON {
    nlohmann::json value;
    bool pruned = false; // something nested too deep was left out
};
BoundedJSON parseBoundedJSON(std::string_view text);
// The JSON value of a text from outside; none when it is no JSON or nests deeper than
// kDeepestJSON.
std::optional<nlohmann::json> parseShallowJSON(std::string_view text);

// A double as a JSON number; a whole value is written without a fraction ("4", not "4.0").
nlohmann::json jsonNumber(double value);

double referenceSeconds(std::chrono::system_clock::time_point instant);
nlohmann::json jsonInstant(std::chrono::system_clock::time_point instant);

// `what` names the value in error texts (usually its key).
const nlohmann::json& objectValue(const nlohmann::json& value, std::string_view what);
const nlohmann::json& arrayValue(const nlohmann::json& value, std::string_view what);
std::string stringValue(const nlohmann::json& value, std::string_view what);
std::int64_t integerValue(const nlohmann::json& value, std::string_view what);
// Only a JSON integer: "3.0" is refused where a count or an identifier must be written whole.
std::int64_t exactIntegerValue(const nlohmann::json& value, std::string_view what);
double doubleValue(const nlohmann::json& value, std::string_view what);
bool boolValue(const nlohmann::json& value, std::string_view what);
std::chrono::system_clock::time_point instantValue(const nlohmann::json& value,
                                                   std::string_view what);

// A member that must be there: absent is a key-not-found error, null a value-not-found error.
const nlohmann::json& requiredMember(const nlohmann::json& object, std::string_view key);
// A member that may be missing: absent and null both give nullptr.
const nlohmann::json* optionalMember(const nlohmann::json& object, std::string_view key);

std::string requiredString(const nlohmann::json& object, std::string_view key);
std::int64_t requiredInteger(const nlohmann::json& object, std::string_view key);
std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key);
std::optional<std::int64_t> optionalInteger(const nlohmann::json& object, std::string_view key);
std::int64_t requiredExactInteger(const nlohmann::json& object, std::string_view key);
std::optional<std::int64_t> optionalExactInteger(const nlohmann::json& object,
                                                 std::string_view key);
std::optional<double> optionalDouble(const nlohmann::json& object, std::string_view key);

} // namespace tallisk
