#include "Records/JSONCoding.h"

#include "Records/DecodingError.h"

#include <date/date.h>

#include <cmath>
#include <limits>

namespace tallisk {

namespace {

using Clock = std::chrono::system_clock;

constexpr date::sys_days kReferenceDate = date::sys_days{date::year{2001} / 1 / 1};

// 2^53: every whole double below it is an exact integer.
constexpr double kExactWholeLimit = 9007199254740992.0;

std::string foundType(const nlohmann::json& value)
{
    if (value.is_null()) return "a null value";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "an unknown value";
}

DecodingError mismatch(std::string_view expected, const nlohmann::json& value,
                       std::string_view what)
{
    return DecodingError::typeMismatch("Expected to decode " + std::string(expected) + " for \"" +
                                       std::string(what) + "\" but found " + foundType(value) +
                                       " instead.");
}

} // namespace

std::string compactJSON(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json parseJSON(std::string_view text)
{
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded())
        throw DecodingError::dataCorrupted("The given data was not valid JSON.");
    return value;
}

BoundedJSON parseBoundedJSON(std::string_view text)
{
    using Event = nlohmann::json::parse_event_t;
    if (text.find('\0') != std::string_view::npos) return {nlohmann::json::value_t::discarded};
    BoundedJSON read;
    // The parser itself keeps its levels on the heap; refusing a level here keeps it out of the
    // tree, and everything inside it with it.
    const auto keep = [&](int depth, Event event, const nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) &&
            depth >= kDeepestJSON) {
            read.pruned = true;
            return false;
        }
        return true;
    };
    read.value = nlohmann::json::parse(text.begin(), text.end(), keep, false);
    return read;
}

std::optional<nlohmann::json> parseShallowJSON(std::string_view text)
{
    auto read = parseBoundedJSON(text);
    if (read.pruned || read.value.is_discarded()) return std::nullopt;
    return std::move(read.value);
}

nlohmann::json jsonNumber(double value)
{
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kExactWholeLimit)
        return static_cast<std::int64_t>(value);
    return value;
}

double referenceSeconds(Clock::time_point instant)
{
    return std::chrono::duration<double>(instant - Clock::time_point{kReferenceDate}).count();
}

nlohmann::json jsonInstant(Clock::time_point instant)
{
    return jsonNumber(referenceSeconds(instant));
}

const nlohmann::json& objectValue(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_object()) throw mismatch("an object", value, what);
    return value;
}

const nlohmann::json& arrayValue(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_array()) throw mismatch("an array", value, what);
    return value;
}

std::string stringValue(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_string()) throw mismatch("a string", value, what);
    return value.get<std::string>();
}

std::int64_t integerValue(const nlohmann::json& value, std::string_view what)
{
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(number);
    } else if (value.is_number_float()) {
        // A whole number written with a fraction ("3.0") still reads as that number.
        const double number = value.get<double>();
        if (std::trunc(number) == number && std::fabs(number) < kExactWholeLimit)
            return static_cast<std::int64_t>(number);
    } else {
        throw mismatch("a whole number", value, what);
    }
    throw DecodingError::dataCorrupted("Parsed JSON number <" + value.dump() + "> for \"" +
                                       std::string(what) + "\" does not fit in Int.");
}

std::int64_t exactIntegerValue(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_number_integer()) throw mismatch("a whole number", value, what);
    return integerValue(value, what);
}

double doubleValue(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_number()) throw mismatch("a number", value, what);
    return value.get<double>();
}

bool boolValue(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_boolean()) throw mismatch("a boolean", value, what);
    return value.get<bool>();
}

Clock::time_point instantValue(const nlohmann::json& value, std::string_view what)
{
    const double seconds = doubleValue(value, what);
    // Clock::duration counts nanoseconds: about 292 years either side of 1970.
    constexpr double kReachSeconds = 9.0e9;
    const double sinceEpoch =
        seconds + std::chrono::duration<double>(kReferenceDate.time_since_epoch()).count();
    if (std::fabs(sinceEpoch) > kReachSeconds)
        throw DecodingError::dataCorrupted("Time for \"" + std::string(what) +
                                           "\" is out of range.");
    return Clock::time_point{kReferenceDate} +
           std::chrono::round<Clock::duration>(std::chrono::duration<double>(seconds));
}

const nlohmann::json& requiredMember(const nlohmann::json& object, std::string_view key)
{
    const auto found = object.find(key);
    if (found == object.end()) throw DecodingError::keyNotFound(std::string(key));
    if (found->is_null())
        throw DecodingError::valueNotFound("Expected a value for \"" + std::string(key) +
                                           "\" but found null instead.");
    return *found;
}

const nlohmann::json* optionalMember(const nlohmann::json& object, std::string_view key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

std::string requiredString(const nlohmann::json& object, std::string_view key)
{
    return stringValue(requiredMember(object, key), key);
}

std::int64_t requiredInteger(const nlohmann::json& object, std::string_view key)
{
    return integerValue(requiredMember(object, key), key);
}

std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key)
{
    if (const auto* member = optionalMember(object, key)) return stringValue(*member, key);
    return std::nullopt;
}

std::optional<std::int64_t> optionalInteger(const nlohmann::json& object, std::string_view key)
{
    if (const auto* member = optionalMember(object, key)) return integerValue(*member, key);
    return std::nullopt;
}

std::int64_t requiredExactInteger(const nlohmann::json& object, std::string_view key)
{
    return exactIntegerValue(requiredMember(object, key), key);
}

std::optional<std::int64_t> optionalExactInteger(const nlohmann::json& object, std::string_view key)
{
    if (const auto* member = optionalMember(object, key)) return exactIntegerValue(*member, key);
    return std::nullopt;
}

std::optional<double> optionalDouble(const nlohmann::json& object, std::string_view key)
{
    if (const auto* member = optionalMember(object, key)) return doubleValue(*member, key);
    return std::nullopt;
}

} // namespace tallisk
