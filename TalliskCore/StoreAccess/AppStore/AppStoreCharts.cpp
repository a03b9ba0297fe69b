/*
 * Builds the requests for the App Store's chart feeds and turns the answers into ranked entries,
 * and reads app categories from a lookup answer. A chart goes through request(), is fetched by the
 * caller, and comes back through parse(), which checks the JSON's outer shape and reads the
 * entries one by one. Both parsers start from the same decoding step and report an unusable answer
 * by throwing. Optional details that can't be read are left empty instead. Nothing is kept between
 * calls.
 */
#include "StoreAccess/AppStore/AppStoreCharts.h"

#include "Records/AppFace.h"
#include "Records/ParseError.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace tallisk {
namespace AppStoreCharts {
namespace {

using JSONFields::member;
using nlohmann::json;

// Any store other than the iPad gets the iPhone chart, so request() has to turn the other stores
// away first. The last return is reached only by a value outside the listed kinds.
std::string_view chartPath(ChartKind kind, Store store)
{
    const bool iPad = store == Store::iPad;
    switch (kind) {
    case ChartKind::topFree:
        return iPad ? "topfreeipadapplications" : "topfreeapplications";
    case ChartKind::topPaid:
        return iPad ? "toppaidipadapplications" : "toppaidapplications";
    case ChartKind::topGrossing:
        return iPad ? "topgrossingipadapplications" : "topgrossingapplications";
    }
    return "topfreeapplications";
}

// The elements of an array that holds objects only; nothing for anything else.
const json* objects(const json* value)
{
    const json* list = JSONFields::array(value);
    // An empty array passes this test and is returned as a list without elements, not as nullptr.
    if (!list || !std::all_of(list->begin(), list->end(),
                              [](const json& element) { return element.is_object(); }))
        return nullptr;
    return list;
}

// A label that is a non-empty text.
std::optional<std::string> label(const json& entry, std::string_view key)
{
    auto text = JSONFields::text(member(member(&entry, key), "label"));
    if (!text || text->empty()) return std::nullopt;
    return text;
}

// A decimal integer text, with an optional sign; nothing for anything else, or beyond 64 bits.
std::optional<std::int64_t> decimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches the empty text and also a lone sign, which has just been removed.
    if (text.empty()) return std::nullopt;
    // Accumulated as a negative number, whose range reaches one further than the positive one.
    std::int64_t value = 0;
    constexpr auto kLowest = std::numeric_limits<std::int64_t>::min();
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Checks before multiplying, since signed overflow is undefined. The division truncates
        // towards zero, which gives the lowest value that can still take this digit. At
        // -922337203685477580 a next digit 8 passes and reaches exactly the minimum, while a 9
        // gives the limit -922337203685477579 and is refused.
        if (value < (kLowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart: "-9223372036854775808" is accepted, but the
        // same digits without the minus are not.
        if (value == kLowest) return std::nullopt;
        value = -value;
    }
    return value;
}

// The largest image of an entry (the earliest among equal heights), made the 128-pixel icon.
std::optional<std::string> artwork(const json& entry)
{
    const json* images = objects(member(&entry, "im:image"));
    if (!images) return std::nullopt;
    std::optional<std::string> best;
    std::int64_t bestHeight = 0;
    for (const auto& image : *images) {
        auto address = JSONFields::text(member(&image, "label"));
        if (!address) continue;
        const auto heightText = JSONFields::text(member(member(&image, "attributes"), "height"));
        // A missing or unreadable height counts as 0, so such an image is still used when no other
        // has a greater height.
        const std::int64_t height = heightText ? decimal(*heightText).value_or(0) : 0;
        // The test for an empty best takes the first image with an address whatever its height.
        // Heights 53, 75 and 100 end with the third.
        if (!best || height > bestHeight) {
            best = std::move(address);
            bestHeight = height;
        }
    }
    if (!best) return std::nullopt;
    // Only the chosen image is tried. When no icon can be derived from it, its own address is used
    // if it is a valid one; smaller images are not tried instead.
    if (auto icon = AppFace::appStoreIcon(*best)) return icon;
    if (detail::isAddress(*best)) return best;
    return std::nullopt;
}

Entry readEntry(const json& entry, int position)
{
    auto id = JSONFields::text(member(member(member(&entry, "id"), "attributes"), "im:id"));
    if (!id || id->empty()) throw ParseError::missing("entry.id.attributes.im:id");
    Entry out;
    out.id = std::move(*id);
    out.name = label(entry, "im:name").value_or("");
    out.artwork = artwork(entry);
    out.position = position;
    out.developer = label(entry, "im:artist");
    return out;
}

// Separates two failures: text that is not JSON is malformed, while valid JSON of another type,
// such as [], is reported as a missing root.
json decodeObject(std::string_view body)
{
    auto root = JSONFields::decode(body);
    if (!root) throw ParseError::malformed("not JSON");
    if (!root->is_object()) throw ParseError::missing("root");
    return std::move(*root);
}

} // namespace

std::vector<std::string> Reading::ids() const
{
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& entry : entries)
        out.push_back(entry.id);
    return out;
}

// For a reading from parse() this equals the position of the first matching entry. With ids a, b,
// a, the rank of a is 1 and that of c is nothing.
std::optional<int> Reading::rank(std::string_view id) const
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == id) return static_cast<int>(i) + 1;
    return std::nullopt;
}

std::optional<HTTPRequest> request(ChartKind kind, std::int64_t genre, std::string_view country,
                                   Store store)
{
    if (store != Store::appStore && store != Store::iPad) return std::nullopt;
    std::string url = "https://";
    url += StoreHosts::kITunesRSS;
    url += '/';
    // Lowercased before encoding, so the hex digits of any percent escapes are not changed
    // afterwards.
    url += percentEncoded(lowercased(country));
    url += "/rss/";
    url += chartPath(kind, store);
    url += "/limit=200/genre=" + std::to_string(genre) + "/json";
    return HTTPRequest(std::move(url), "GET",
                       {{"User-Agent", std::string(StoreConstants::safariUA)}});
}

std::array<ChartKind, 2> charts(bool paid)
{
    return {paid ? ChartKind::topPaid : ChartKind::topFree, ChartKind::topGrossing};
}

Reading parse(std::string_view body)
{
    const json root = decodeObject(body);
    // feed and entry point into root, which must therefore stay alive until the reading is
    // complete.
    const json* feed = JSONFields::object(member(&root, "feed"));
    if (!feed) throw ParseError::missing("feed");

    Reading reading;
    const json* entry = member(feed, "entry");
    // A feed without an entry member is an empty chart, not an error.
    if (!entry) return reading;
    // A single entry may stand as a plain object instead of an array of one; it gets position 1.
    if (entry->is_object()) {
        reading.entries.push_back(readEntry(*entry, 1));
    } else if (entry->is_array()) {
        reading.entries.reserve(entry->size());
        int position = 0;
        for (const auto& element : *entry)
            reading.entries.push_back(readEntry(element, ++position));
    } else {
        throw ParseError::malformed("feed.entry");
    }
    return reading;
}

std::map<std::string, AppCategory> categories(std::string_view lookup)
{
    const json root = decodeObject(lookup);
    const json* results = JSONFields::array(member(&root, "results"));
    if (!results) throw ParseError::missing("results");

    std::map<std::string, AppCategory> out;
    for (const auto& result : *results) {
        const auto id = JSONFields::integer(member(&result, "trackId"));
        const auto genre = JSONFields::integer(member(&result, "primaryGenreId"));
        // One unusable record is skipped and the rest are still read, unlike in parse(), where a
        // bad entry fails the whole chart.
        if (!id || !genre) continue;
        const auto price = JSONFields::number(member(&result, "price"));
        // When an id occurs twice, the later record wins. A missing price counts as 0 and so as
        // not paid; 0.99 counts as paid.
        out.insert_or_assign(std::to_string(*id),
                             AppCategory{*genre,
                                         JSONFields::text(member(&result, "primaryGenreName")),
                                         price.value_or(0) > 0});
    }
    return out;
}

} // namespace AppStoreCharts
} // namespace tallisk

// Mixes in the same fields that Entry's equality compares, so equal entries hash equally. A field
// added to Entry may be left out here without breaking that, but a value that equality ignores
// must not be added.
std::size_t std::hash<tallisk::AppStoreCharts::Entry>::operator()(
    const tallisk::AppStoreCharts::Entry& entry) const noexcept
{
    std::size_t seed = 0;
    const auto combine = [&seed](std::size_t value) {
        // The shifted seed makes the result depend on the order of the fields, so swapping two
        // texts normally changes the hash.
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    const std::hash<std::string> text;
    combine(text(entry.id));
    combine(text(entry.name));
    // An absent text contributes 0. The added 1 keeps a present text whose own hash is 0 distinct
    // from that.
    combine(entry.artwork ? text(*entry.artwork) + 1 : 0);
    combine(std::hash<int>{}(entry.position));
    combine(entry.developer ? text(*entry.developer) + 1 : 0);
    return seed;
}
