// The tool catalogue the assistant reads, which is also the schema every call's arguments are
// checked against, and the readers of the values a schema cannot describe.

#include "Countries/OnboardingCountries.h"
#include "MCP/MCPServer.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tallisk {

namespace {

using JSON = nlohmann::json;

// Whole numbers are taken below this magnitude, where a double still holds every integer.
constexpr double kLargestWhole = 9e15;

JSON text(std::string_view description)
{
    return JSON{{"type", "string"}, {"description", description}};
}

JSON whole(std::string_view description)
{
    return JSON{{"type", "integer"}, {"description", description}};
}

// The enum written here is what check reads back, both to refuse other values and to name the
// allowed ones.
JSON oneOf(std::initializer_list<std::string_view> values, std::string_view description)
{
    JSON members = JSON::array();
    for (const auto value : values)
        members.push_back(value);
    return JSON{{"type", "string"}, {"enum", members}, {"description", description}};
}

// The defaults describe a tool that only reads and stays within the app's own data, so a tool that
// writes or reaches a store has to say so in its entry.
struct Hints {
    bool readOnly = true;
    bool openWorld = false;
};

// Builds one catalogue entry. Null properties become an empty object, because check gives up on a
// schema whose properties are not an object and would then let unknown arguments through. The
// destructive and idempotent hints are the same for every tool, so a tool that deletes, or adds
// something on each repeat, would need them made variable.
JSON tool(std::string_view name, std::string_view description, JSON properties,
          std::initializer_list<std::string_view> required, Hints hints)
{
    JSON requiredNames = JSON::array();
    for (const auto each : required)
        requiredNames.push_back(each);
    return JSON{{"name", name},
                {"description", description},
                {"inputSchema",
                 {{"type", "object"},
                  {"properties", properties.is_null() ? JSON::object() : std::move(properties)},
                  {"required", requiredNames},
                  {"additionalProperties", false}}},
                {"annotations",
                 {{"readOnlyHint", hints.readOnly},
                  {"destructiveHint", false},
                  {"idempotentHint", true},
                  {"openWorldHint", hints.openWorld}}}};
}

// Adds app_id and store to a tool's own properties. update overwrites, so an entry that describes
// either name itself loses its version.
JSON withApp(JSON properties)
{
    properties.update(MCPServer::appArguments());
    return properties;
}

std::string joined(const std::vector<std::string>& names, std::string_view separator)
{
    std::string out;
    for (const auto& name : names) {
        if (!out.empty()) out += separator;
        out += name;
    }
    return out;
}

} // namespace

// Shared by the tools that take either store; follow_competitor has a list of its own, as it tells
// iPhone, iPad and Mac results apart.
JSON MCPServer::storeArgument()
{
    return oneOf({"ios", "android"}, "default ios");
}

// These are the two arguments pick reads, so a tool that goes through pick should offer them.
JSON MCPServer::appArguments()
{
    return JSON{{"app_id", whole("an id from « apps »; default your first app")},
                {"store", storeArgument()}};
}

// Built anew on each call and returned by value. Since check refuses any argument missing from an
// entry's properties, a new argument has to be described here before a tool can receive it.
JSON MCPServer::tools()
{
    const std::string appLink = "e.g. https://" + std::string(kAppStoreWebHost) +
                                "/us/app/…/id123456789, 123456789 or com.example.app";
    return JSON::array({
        tool("apps", "The tracked apps: id, store, store id, name, mine or watched.", nullptr, {},
             {}),
        tool("status",
             "Today's measurement seal and counts for each of your apps, and the day's alerts.",
             JSON{{"day", text("yyyy-MM-dd, default today")}}, {}, {}),
        tool("today",
             "The Today view: headline, seal, biggest 7-day moves, competitors that passed you, "
             "corrections, experiments.",
             appArguments(), {}, {}),
        tool("grid",
             "Every tracked concept × country with its day result (rank, >cap, correction, failure "
             "and its reason).",
             appArguments(), {}, {}),
        tool("keyword_history",
             "One phrase in one country: the day results over time, best rank, 7-day move, "
             "today's top 10, provenance.",
             withApp(JSON{{"phrase", text("the phrase as tracked, e.g. « light meter »")},
                          {"country", text("two letters, e.g. us")},
                          {"days", whole("how many days back, default 30")}}),
             {"phrase", "country"}, {}),
        tool("competitors",
             "The apps in the top 10 of your tracked keywords, from the latest measurement: on "
             "which keywords, where they stand above you, their best place, the countries, and "
             "whether you already follow them.",
             appArguments(), {}, {}),
        tool("keyword_ideas",
             "Keyword ideas from the store's own search suggestions for a seed word in one "
             "country, each marked when your app already tracks it. Reads the store once.",
             JSON{{"seed", text("the start of a search, e.g. « light »")},
                  {"country", text("two letters, default us")},
                  {"store", storeArgument()}},
             {"seed"}, {.readOnly = true, .openWorld = true}),
        tool("track_keyword",
             "Start measuring your app on a keyword in a country, from today. Its first rank "
             "comes with the next daily measurement. A keyword already tracked is left as it is.",
             withApp(
                 JSON{{"phrase", text("the search as people type it, e.g. « light meter »")},
                      {"country", text("two letters, e.g. us")},
                      {"concept", text("the meaning it groups under across countries, default the "
                                       "phrase")},
                      {"language", text("the store language, default the one already used in that "
                                        "country")}}),
             {"phrase", "country"}, {.readOnly = false, .openWorld = false}),
        tool("follow_competitor",
             "Follow a competitor: it is measured on every keyword your apps already track on its "
             "store, from the next daily measurement. Takes an App Store link or id, or a Google "
             "Play link or package name.",
             JSON{{"app", text(appLink)},
                  {"country", text("two letters, where to look the app up, default us")},
                  {"store", oneOf({"ios", "ipad", "mac"},
                                  "for an App Store app: the results it is followed in, default "
                                  "ios")}},
             {"app"}, {.readOnly = false, .openWorld = true}),
    });
}

// Answers from the catalogue itself, so there is no second list of names to maintain.
bool MCPServer::isTool(std::string_view name)
{
    for (const auto& each : tools())
        if (each["name"] == name) return true;
    return false;
}

// Throws a ToolError for the first argument that does not fit the tool's schema and returns
// quietly when all do. An unknown tool passes here without complaint; call is what rejects it.
void MCPServer::check(std::string_view name, const JSON& arguments)
{
    // schema points into this copy, which therefore has to live until the end of the method.
    const auto catalogue = tools();
    const JSON* schema = nullptr;
    for (const auto& each : catalogue)
        if (each["name"] == name) {
            schema = &each["inputSchema"];
            break;
        }
    if (!schema || !schema->is_object()) return;
    const auto properties = schema->find("properties");
    if (properties == schema->end() || !properties->is_object()) return;
    // A malformed property ends the check before any argument is looked at, so the lookups below
    // can count on objects.
    for (const auto& property : *properties)
        if (!property.is_object()) return;

    // Object members come in ascending key order, so one call reports the same problem every time.
    for (const auto& [key, value] : arguments.items()) {
        const auto property = properties->find(key);
        // The error names what the tool does take, so the assistant can correct itself: a day
        // given to « apps » is answered with "this tool takes none".
        if (property == properties->end()) {
            std::vector<std::string> names;
            for (const auto& [taken, ignored] : properties->items())
                names.push_back(taken);
            throw ToolError("unknown argument « " + key + " »" +
                            (names.empty() ? std::string(": this tool takes none")
                                           : "; this tool takes: " + joined(names, ", ")));
        }
        const auto type = property->find("type");
        // A property without a type is accepted with any value.
        if (type == property->end() || !type->is_string()) continue;
        if (*type == "string") {
            if (!value.is_string()) throw ToolError(key + " must be a string");
            const auto members = property->find("enum");
            if (members == property->end() || !members->is_array()) continue;
            std::vector<std::string> allowed;
            bool listed = false;
            for (const auto& member : *members) {
                if (member == value) listed = true;
                if (member.is_string()) allowed.push_back(member.get<std::string>());
            }
            // For « grid », a store of "web" gives "store must be one of: ios, android".
            if (!listed) throw ToolError(key + " must be one of: " + joined(allowed, ", "));
        } else if (*type == "integer") {
            // Takes 30 and 30.0, but not 30.5, the string "30" or null.
            if (!integer(&value)) throw ToolError(key + " must be a whole number");
        }
    }
    // Comes after the unknown names, so a misspelled argument is reported as such: "phrases" for
    // "phrase" gives the unknown argument and the accepted names, not "phrase is required".
    // Presence is enough here, as the types were checked above.
    if (const auto required = schema->find("required");
        required != schema->end() && required->is_array())
        for (const auto& each : *required)
            if (each.is_string() && !arguments.contains(each.get<std::string>()))
                throw ToolError(each.get<std::string>() + " is required");
}

// Reads a whole number however JSON wrote it, and gives none for a null pointer, another type, a
// fraction or a number too large. check and pick both use it, so they agree on what counts as an
// id.
std::optional<std::int64_t> MCPServer::integer(const JSON* value)
{
    if (!value || !value->is_number()) return std::nullopt;
    const double number = value->get<double>();
    // The bound also protects the cast at the end, since converting a double outside the range of
    // the integer type is undefined.
    if (!std::isfinite(number) || std::trunc(number) != number ||
        std::fabs(number) >= kLargestWhole)
        return std::nullopt;
    // is_number_integer is true for unsigned values too, hence the second test. Signed values are
    // read directly; unsigned and floating ones come from the double, which is exact below the
    // bound.
    if (value->is_number_integer() && !value->is_number_unsigned())
        return value->get<std::int64_t>();
    return static_cast<std::int64_t>(number);
}

// Missing, not a string and blank all give none, which leaves the default or the complaint to the
// caller; only a text that is too long throws.
std::optional<std::string> MCPServer::words(const JSON& arguments, std::string_view key,
                                            std::size_t limit)
{
    const auto found = arguments.find(key);
    if (found == arguments.end() || !found->is_string()) return std::nullopt;
    const auto trimmed = trimmedWhitespace(found->get_ref<const std::string&>());
    if (trimmed.empty()) return std::nullopt;
    // Measured after trimming and in characters, not bytes, so blanks around the text and the byte
    // length of accented letters do not use up the limit.
    if (characterCount(trimmed) > limit)
        throw ToolError(std::string(key) + " is longer than " + std::to_string(limit) +
                        " characters");
    return std::string(trimmed);
}

// Absent or blank gives none, so the caller can apply its default, while a code that is present
// but wrong throws. The result is in lower case: " US " comes back as "us".
std::optional<std::string> MCPServer::country(const JSON* value, Store store)
{
    if (!value || !value->is_string()) return std::nullopt;
    const auto trimmed = trimmedWhitespace(value->get_ref<const std::string&>());
    if (trimmed.empty()) return std::nullopt;
    const auto code = lowercased(trimmed);
    const bool letters =
        code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
    // The shape is tested first, so only two plain letters reach the market lookup. The answer
    // depends on the store, and a country one store sells in may be refused for the other.
    if (letters && OnboardingCountries::market(code, store)) return code;
    throw ToolError("« " + std::string(trimmed) + " » is not a country the " +
                    (store == Store::googlePlay ? "Google Play" : "App Store") +
                    " sells in: give its two letters, e.g. us");
}

// Like country, gives none for blank and throws for a bad code, but checks only the shape, not
// whether a store uses the language. Letter case is kept, so "pt-BR" comes back unchanged.
std::optional<std::string> MCPServer::language(const JSON* value)
{
    if (!value || !value->is_string()) return std::nullopt;
    const auto trimmed = trimmedWhitespace(value->get_ref<const std::string&>());
    if (trimmed.empty()) return std::nullopt;
    // "^[a-z]{2,3}(-[A-Za-z]{2,4})?$", written out.
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto letter = [&](char c) { return lower(c) || (c >= 'A' && c <= 'Z'); };
    const auto dash = trimmed.find('-');
    // Without a dash, find gives npos and substr takes the whole text, so "pt" is all base and the
    // region test is skipped.
    const auto base = trimmed.substr(0, dash);
    bool valid =
        base.size() >= 2 && base.size() <= 3 && std::all_of(base.begin(), base.end(), lower);
    if (valid && dash != std::string_view::npos) {
        const auto region = trimmed.substr(dash + 1);
        // "pt-" fails on its empty region. Only the first dash splits, so "zh-Hans-CN" leaves
        // "Hans-CN", which is too long and contains a dash. "PT" has already failed, as the base
        // must be in lower case.
        valid = region.size() >= 2 && region.size() <= 4 &&
                std::all_of(region.begin(), region.end(), letter);
    }
    if (!valid) throw ToolError("language must be a code like pt or pt-BR");
    return std::string(trimmed);
}

} // namespace tallisk
