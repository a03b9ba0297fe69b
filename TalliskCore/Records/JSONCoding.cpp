/*
 * Parses JSON text under a depth limit and converts values to and from the forms records use.
 * parseBoundedJSON drives the library's event parser into BoundedBuilder; parseJSON and
 * parseShallowJSON call it and turn down a pruned or discarded result, one by throwing, the other
 * with none. The keyed readers work in two steps: requiredMember or optionalMember finds the
 * member, then a value reader checks its type and converts it, with the key as the name in errors.
 */
#include "Records/JSONCoding.h"

#include "Records/DecodingError.h"

#include <date/date.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace tallisk {

namespace {

using Clock = std::chrono::system_clock;

// 978307200 seconds after the clock's 1970 epoch; instantValue and referenceSeconds both shift by
// it.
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
    // Left for kinds that JSON text does not yield, such as binary or discarded values.
    return "an unknown value";
}

DecodingError mismatch(std::string_view expected, const nlohmann::json& value,
                       std::string_view what)
{
    return DecodingError::typeMismatch("Expected to decode " + std::string(expected) + " for \"" +
                                       std::string(what) + "\" but found " + foundType(value) +
                                       " instead.");
}

// Builds the value the parser reads, as the library's own builder does, except that an array or
// object opening deeper than kDeepestJSON is left out, with everything inside it. The library's
// pruning parse walks the whole parent again each time an object closes, so a wide line of small
// objects cost time in the square of its length; here each event costs the same.
class BoundedBuilder {
public:
    using JSON = nlohmann::json;

    // Writes straight into the caller's result, which must outlive the builder.
    explicit BoundedBuilder(BoundedJSON& read) : m_read(read) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(JSON::number_integer_t value) { return put(value); }
    bool number_unsigned(JSON::number_unsigned_t value) { return put(value); }
    bool number_float(JSON::number_float_t value, const JSON::string_t&) { return put(value); }
    bool string(JSON::string_t& value) { return put(std::move(value)); }
    bool binary(JSON::binary_t& value) { return put(JSON::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(JSON::value_t::object); }
    bool start_array(std::size_t) { return open(JSON::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(JSON::string_t& name)
    {
        // Held until the member's value arrives and place() moves it out. Names inside a left-out
        // container are dropped along with their values.
        if (m_leftOut == 0) m_key = std::move(name);
        return true;
    }
    // Returning false stops the parser and makes sax_parse report failure.
    bool parse_error(std::size_t, const std::string&, const JSON::exception&) { return false; }

private:
    bool put(JSON&& value)
    {
        // Only containers count toward the depth, so a number directly inside the 128th level is
        // kept, while one inside a left-out container is dropped.
        if (m_leftOut == 0) place(std::move(value));
        return true;
    }

    // The open containers stay where they are: a parent gains no other member while its last
    // one is still open.
    JSON* place(JSON&& value)
    {
        // With nothing open, the value is the root of the text.
        if (m_open.empty()) {
            m_read.value = std::move(value);
            return &m_read.value;
        }
        JSON& parent = *m_open.back();
        if (parent.is_array()) {
            parent.get_ref<JSON::array_t&>().push_back(std::move(value));
            return &parent.get_ref<JSON::array_t&>().back();
        }
        // A repeated name finds the member already there and the assignment replaces it, so the
        // last one wins: {"a":1,"a":2} reads as a = 2.
        JSON& member = parent.get_ref<JSON::object_t&>()[std::move(m_key)];
        member = std::move(value);
        return &member;
    }

    bool open(JSON::value_t kind)
    {
        // With 128 containers open, the 129th raises m_leftOut to 1 and one inside it to 2; after
        // both close it is 0 and values are placed again. No placeholder is left: an array comes
        // out shorter, an object without that member.
        if (m_leftOut > 0 || m_open.size() >= static_cast<std::size_t>(kDeepestJSON)) {
            ++m_leftOut;
            m_read.pruned = true;
        } else {
            m_open.push_back(place(JSON(kind)));
        }
        return true;
    }

    bool close()
    {
        // Left-out levels are the innermost ones, so they close first; m_open shrinks only once
        // none remain. The parser reports an end only for a container it has opened, so the stack
        // is not empty here.
        if (m_leftOut > 0)
            --m_leftOut;
        else
            m_open.pop_back();
        return true;
    }

    BoundedJSON& m_read;
    // The kept containers now open, outermost first, as pointers into the tree under m_read.value;
    // they own nothing.
    std::vector<JSON*> m_open;
    std::size_t m_leftOut = 0; // levels open inside the first one left out
    JSON::string_t m_key;
};

} // namespace

std::string compactJSON(const nlohmann::json& value)
{
    // An indent of -1 puts everything on one line. Bytes that are not valid UTF-8 become the
    // replacement character, where the library's default would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json parseJSON(std::string_view text)
{
    auto read = parseBoundedJSON(text);
    if (read.pruned || read.value.is_discarded())
        throw DecodingError::dataCorrupted("The given data was not valid JSON.");
    // The value is a member of a local, which a plain return would copy with its whole tree; hence
    // the move.
    return std::move(read.value);
}

BoundedJSON parseBoundedJSON(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos) return {nlohmann::json::value_t::discarded};
    BoundedJSON read;
    BoundedBuilder builder(read);
    // A failed parse gives a fresh discarded value, so nothing built before the error gets out,
    // and pruned is false even if something had been left out by then.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder))
        return {nlohmann::json::value_t::discarded};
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
    // 4.0 becomes the integer 4 and -0.0 becomes 0, while 4.5 stays a double. Whole values from
    // 2^53 up stay doubles too, as the cast could overflow for large ones. NaN and the infinities
    // also pass through, and the library writes them as null.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kExactWholeLimit)
        return static_cast<std::int64_t>(value);
    return value;
}

double referenceSeconds(Clock::time_point instant)
{
    // Instants before 2001 come out negative; fractions of a second are kept as far as a double
    // holds them.
    return std::chrono::duration<double>(instant - Clock::time_point{kReferenceDate}).count();
}

nlohmann::json jsonInstant(Clock::time_point instant)
{
    // An instant on a whole second is written as an integer: 2001-01-02 00:00:00 UTC becomes
    // 86400.
    return jsonNumber(referenceSeconds(instant));
}

// Gives back the very value passed in, so the reference lasts only as long as the argument does;
// arrayValue does the same.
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
    // The library counts unsigned numbers as integers too, and parsed numbers without a minus sign
    // arrive unsigned. They are kept for the range check below: 9223372036854775808 is one too
    // large and ends in the error at the bottom.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(number);
    } else if (value.is_number_float()) {
        // A whole number written with a fraction ("3.0") still reads as that number.
        const double number = value.get<double>();
        // 3.0 gives 3, while 3.5 and 1e16 fall through to the does-not-fit error.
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
    // Turning doubles away first leaves integerValue with only its range check to do.
    if (!value.is_number_integer()) throw mismatch("a whole number", value, what);
    return integerValue(value, what);
}

double doubleValue(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_number()) throw mismatch("a number", value, what);
    // Integers are accepted as well; beyond 2^53 one may be rounded to a nearby double.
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
    // Moved to the 1970 epoch for the check because the clock's limits lie around that year. The
    // bound is about 285 years, inside the clock's 292, so the sum below cannot overflow.
    const double sinceEpoch =
        seconds + std::chrono::duration<double>(kReferenceDate.time_since_epoch()).count();
    if (std::fabs(sinceEpoch) > kReachSeconds)
        throw DecodingError::dataCorrupted("Time for \"" + std::string(what) +
                                           "\" is out of range.");
    // Rounds to the nearest tick, since a double lying just under the intended fraction would lose
    // a tick if truncated.
    return Clock::time_point{kReferenceDate} +
           std::chrono::round<Clock::duration>(std::chrono::duration<double>(seconds));
}

const nlohmann::json& requiredMember(const nlohmann::json& object, std::string_view key)
{
    // The library's find gives the end for a value that is not an object, so an array here reports
    // a missing key, not a wrong type. Callers that need the difference call objectValue first.
    const auto found = object.find(key);
    if (found == object.end()) throw DecodingError::keyNotFound(std::string(key));
    if (found->is_null())
        throw DecodingError::valueNotFound("Expected a value for \"" + std::string(key) +
                                           "\" but found null instead.");
    return *found;
}

// The pointer leads into the object passed in and is valid only while that object lives unchanged.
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

// Only an absent or null member gives none; a member of another type still throws, as in the other
// optional readers.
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

// A member written 3.0 throws here, where optionalInteger would give 3.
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
