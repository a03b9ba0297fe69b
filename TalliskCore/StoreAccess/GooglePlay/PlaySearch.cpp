#include "StoreAccess/GooglePlay/PlaySearch.h"

#include "Records/AppFace.h"
#include "Records/ParseError.h"
#include "Records/Store.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/Detail/StoreRating.h"
#include "StoreAccess/GooglePlay/JSON.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "StoreAccess/GooglePlay/PlayPage.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/ASCIIText.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <vector>

namespace tallisk::PlaySearch {
namespace {

using nlohmann::json;

constexpr std::string_view kRangePrefix = "search_results_cluster_apps_range";
constexpr std::string_view kSimilarApps = "similar_apps";

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::optional<std::string> sectionName(const json& section)
{
    return JSONFields::text(JSON::at(&section, {3, 1, 0, 0}));
}

bool isKindOneMessage(const json& message)
{
    return JSONFields::integer(JSON::at(&message, {2})) == 1;
}

// A decimal integer, an optional "+" before its digits; nothing for any other text.
std::optional<std::int64_t> decimal(std::string_view digits)
{
    if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Percent-decoding of one query name or value; nothing for a broken escape.
std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out += text[at];
            continue;
        }
        if (at + 2 >= text.size()) return std::nullopt;
        const auto high = hexDigitValue(text[at + 1]);
        const auto low = hexDigitValue(text[at + 2]);
        if (!high || !low) return std::nullopt;
        out += char(*high * 16 + *low);
        at += 2;
    }
    return out;
}

// The value of the first "q" item of a link's query; nothing when it has none or no value.
std::optional<std::string> queryValue(std::string_view link)
{
    auto query = link.substr(std::min(link.find('?'), link.size()));
    if (query.empty()) return std::nullopt;
    query.remove_prefix(1);
    query = query.substr(0, query.find('#'));
    while (true) {
        const auto amp = query.find('&');
        const auto item = query.substr(0, amp);
        const auto equals = item.find('=');
        if (percentDecoded(item.substr(0, equals)) == "q") {
            if (equals == std::string_view::npos) return std::nullopt;
            return percentDecoded(item.substr(equals + 1));
        }
        if (amp == std::string_view::npos) return std::nullopt;
        query.remove_prefix(amp + 1);
    }
}

// A page read as something other than the search page of the term fails here. A Google error page
// can arrive with status 200 and a title of its own; it is a server fault, not a page of another
// term, so it is recognised before the title is compared.
void checkIsSearchPageOf(std::string_view page, std::string_view expectedTerm)
{
    if (const auto status = PlayPage::errorPageStatus("ds:4", page))
        throw ParseError::serverError(*status);
    const auto title = HTMLText::title(page);
    if (!title) throw ParseError::missing("title");
    if (!PlayPage::titleMatches(*title, expectedTerm))
        throw ParseError::termMismatch(std::string(expectedTerm),
                                       PlayPage::searchedTerm(page).value_or(""));
}

// What one pass over the sections finds: the featured cards with their faces, and the result list.
struct SectionsRead {
    std::vector<SearchEntry> featured;
    std::map<std::string, AppFace> faces;
    const json* list = nullptr; // the list section; null when the page has none
    std::size_t listIndex = 0;  // its position, or the number of sections without one
    std::optional<std::string> rangeName;
};

void readFeaturedCard(const json& card, SectionsRead& read)
{
    auto package = PlayPage::firstDetailsPackage(&card);
    if (!package) throw ParseError::missing("featured card package");
    const auto name = JSONFields::text(JSON::at(&card, {16, 2, 0, 0}));
    if (!name) throw ParseError::missing("featured card title");
    read.featured.push_back({*package, HTMLText::decodeEntities(*name), std::nullopt});
    if (const json* record = JSONFields::array(JSON::at(&card, {16, 2})))
        read.faces[*package] = PlayDetails::face(record);
}

// The first section with entries is the list, unless a later one is named as the ranged result
// list while the chosen one is not.
void considerAsList(const json& section, std::size_t index, SectionsRead& read)
{
    if (JSONFields::array(JSON::at(&section, {22, 0})) == nullptr) return;
    const auto name = sectionName(section);
    const bool ranged = name && startsWith(*name, kRangePrefix);
    if (read.list != nullptr && (read.rangeName || !ranged)) return;
    read.list = &section;
    read.listIndex = index;
    if (ranged) read.rangeName = name;
}

SectionsRead readSections(const json& sections)
{
    SectionsRead read;
    read.listIndex = sections.size();
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const json& section = sections[index];
        if (!section.is_array()) continue;
        if (const json* card = JSON::at(&section, {23})) readFeaturedCard(*card, read);
        considerAsList(section, index, read);
    }
    return read;
}

// An app above the list in a section this reader does not read would shift every rank below it.
void checkNothingUnreadAbove(const json& sections, std::size_t listIndex)
{
    for (std::size_t index = 0; index < listIndex; ++index) {
        const json& section = sections[index];
        if (!section.is_array() || JSON::at(&section, {23}) != nullptr) continue;
        if (sectionName(section) == kSimilarApps) continue;
        if (const auto package = PlayPage::firstDetailsPackage(&section))
            throw ParseError::malformed("an unread section before the list holds " + *package);
    }
}

// A page without any app must say that the store found none; otherwise its results went unread.
void checkSaysNoResults(const json& sections)
{
    const bool says = std::any_of(sections.begin(), sections.end(),
                                  [](const json& section) { return saysNoResults(section); });
    if (!says) throw ParseError::missing("ds:4 result list");
}

// The list's range starts after the featured cards the store put above it; when it starts
// earlier, cards were read that the store does not count, and the ranks would be off.
void checkRangeLeavesRoom(const std::optional<std::string>& rangeName, std::size_t featured)
{
    if (!rangeName) return;
    const auto start = rangeStart(*rangeName);
    if (start && *start < std::int64_t(featured))
        throw ParseError::malformed("the list starts at position " + std::to_string(*start + 1) +
                                    " but " + std::to_string(featured) +
                                    " featured apps were read");
}

// Reads one list entry into the results; its face is kept unless a featured card gave one.
void readListEntry(const json& entry, std::vector<SearchEntry>& results,
                   std::map<std::string, AppFace>& faces)
{
    const auto package = JSONFields::text(JSON::at(&entry, {0, 0, 0}));
    if (!package) throw ParseError::missing("item package");
    if (!PlayPage::isPackage(*package)) throw ParseError::malformed("package " + *package);
    const auto link = JSONFields::text(JSON::at(&entry, {0, 10, 4, 2}));
    if (link && !link->ends_with("id=" + *package))
        throw ParseError::malformed("package " + *package + " links to " + *link);
    const auto name = JSONFields::text(JSON::at(&entry, {0, 3}));
    if (!name) throw ParseError::malformed("title of " + *package);
    results.push_back({*package, HTMLText::decodeEntities(*name), std::nullopt});
    if (faces.contains(*package)) return;
    AppFace face;
    if (const auto icon = JSONFields::text(JSON::at(&entry, {0, 1, 3, 2})))
        face.icon = AppFace::playIcon(*icon);
    face.rating =
        StoreRating::average(JSONFields::number(JSON::at(&entry, {0, 4, 1})), std::nullopt);
    faces[*package] = face;
}

// The ids of the results in order; an app ranked twice makes the ranking unreadable.
std::vector<std::string> distinctIDs(const std::vector<SearchEntry>& results)
{
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const auto& entry : results) {
        if (!seen.insert(entry.id).second) throw ParseError::malformed("duplicate results");
        ids.push_back(entry.id);
    }
    return ids;
}

std::optional<std::string> spellCorrection(const json& sections)
{
    for (const auto& section : sections) {
        if (!section.is_array()) continue;
        if (auto corrected = correction(section)) return corrected;
    }
    return std::nullopt;
}

} // namespace

HTTPRequest request(std::string_view term, std::string_view language, std::string_view country)
{
    // The query coding sends a "+" as %2B already, so the store never reads it as a space.
    const auto countryCode = uppercasedASCII(country);
    return HTTPRequest{
        storeAddress(kGooglePlayWebHost, "/store/search",
                     {{"q", term}, {"c", "apps"}, {"hl", language}, {"gl", countryCode}}),
        "GET",
        {{"User-Agent", std::string(StoreConstants::chromeUA)}}};
}

bool saysNoResults(const json& section)
{
    const json* messages = JSONFields::array(JSON::at(&section, {25, 0}));
    if (messages == nullptr) return false;
    for (const auto& message : *messages)
        if (isKindOneMessage(message) && JSON::at(&message, {3}) == nullptr) return true;
    return false;
}

std::optional<std::string> correction(const json& section)
{
    const json* messages = JSONFields::array(JSON::at(&section, {25, 0}));
    if (messages == nullptr) return std::nullopt;
    for (const auto& message : *messages) {
        if (!isKindOneMessage(message)) continue;
        const auto link = JSONFields::text(JSON::at(&message, {3, 4, 2}));
        if (!link) continue;
        auto value = queryValue(*link);
        if (!value) continue;
        for (auto& c : *value)
            if (c == '+') c = ' ';
        return value;
    }
    return std::nullopt;
}

std::optional<std::int64_t> rangeStart(std::string_view name)
{
    std::vector<std::string_view> pieces;
    while (!name.empty()) {
        const auto cut = name.find('_');
        const auto piece = name.substr(0, cut);
        if (!piece.empty()) pieces.push_back(piece);
        if (cut == std::string_view::npos) break;
        name.remove_prefix(cut + 1);
    }
    if (pieces.size() < 2) return std::nullopt;
    const auto last = decimal(pieces.back());
    if (!last) return std::nullopt;
    // "…_range_<first>_<end>": the start is the first of the two closing numbers.
    if (const auto first = decimal(pieces[pieces.size() - 2])) return first;
    return last;
}

SearchPage parse(std::string_view body, std::string_view expectedTerm)
{
    const auto page = HTMLText::decodeUTF8(body);
    checkIsSearchPageOf(page, expectedTerm);

    const json block = PlayPage::dataBlock("ds:4", page);
    const json* sections = JSONFields::array(JSON::at(&block, {0, 1}));
    if (sections == nullptr) throw ParseError::missing("ds:4[0][1]");

    SectionsRead read = readSections(*sections);
    checkNothingUnreadAbove(*sections, read.listIndex);
    if (read.list == nullptr && read.featured.empty()) checkSaysNoResults(*sections);
    checkRangeLeavesRoom(read.rangeName, read.featured.size());

    std::vector<SearchEntry> results = std::move(read.featured);
    if (read.list != nullptr)
        for (const auto& entry : *JSON::at(read.list, {22, 0}))
            readListEntry(entry, results, read.faces);

    results.resize(std::min(results.size(), std::size_t(searchCap(Store::googlePlay))));
    SearchPage result;
    result.ids = distinctIDs(results);
    result.totalCount = std::int64_t(result.ids.size());
    result.spellCorrection = spellCorrection(*sections);
    result.termEcho = std::string(expectedTerm);
    for (const auto& id : result.ids)
        if (const auto face = read.faces.find(id); face != read.faces.end())
            result.faces.insert(*face);
    result.top = std::move(results);
    return result;
}

} // namespace tallisk::PlaySearch
